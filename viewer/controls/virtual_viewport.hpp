// The geometry of a view that shows a rectangle of world coordinates (y growing upwards) on a
// canvas of pixels that may be larger than the window: the plot rectangle inside the margins,
// the fit of the world (keeping its aspect or not), zoom, the scroll position and the scroll
// bars, pixel and world conversions, and pan and zoom drags that keep the grabbed point under
// the mouse. The window that shows it (and draws) applies the scroll bars and repaints.
#pragma once

#include <functional>

#include "common/controls/selection_frame.hpp"

namespace viewer::controls {

using common::PixelRect;

struct WorldRect {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const WorldRect&) const = default;
};

struct ScrollBarState {
  int minimum = 0, maximum = 0, page = 0, position = 0;
  bool operator==(const ScrollBarState&) const = default;
};

// What was reported last by the viewports that share this record: the views of one program
// report against each other's last values (its application object owns the record).
struct ViewportReport {
  PixelRect plot{};
  WorldRect world{};
  bool world_set = false;
};

// Scroll-bar requests.
enum class ScrollRequest { line_back, line_forward, page_back, page_forward, thumb_position, thumb_track, to_start, to_end, end_scroll };

class CVirtualViewport {
 public:
  // Told when the plot rectangle or the visible world changed from the values last reported by
  // any viewport sharing its record (none shared: by itself).
  std::function<void(bool rect_changed, const PixelRect& plot, bool world_changed, const WorldRect& world)>
      on_viewport_changed;
  // Reports against `shared` from now on, which outlives the viewport.
  void ShareReports(ViewportReport& shared) { shared_report_ = &shared; }

  void SetClient(const PixelRect& client);  // the window resized: the scroll position stays
  void SetWorld(bool valid, const WorldRect& world);
  void SetMargins(const PixelRect& margins);  // left, top, right, bottom
  void SetMinPlotSize(int width, int height);
  void SetKeepAspect(bool on);
  void SetFreePan(bool on);
  void SetAlignment(int horizontal, int vertical);  // 0 left/top, 1 centre, 2 right/bottom
  void ResetViewport();

  bool PixelToWorld(int px, int py, double& x, double& y) const;
  void WorldToPixel(double x, double y, int& px, int& py) const;
  void ScrollIntoView(double x, double y, int margin);
  void Scroll(bool horizontal, ScrollRequest request, int track_position = 0);

  // Drags: pan keeps the grabbed canvas point under the mouse; zoom doubles per 50 pixels right
  // or up, centred on the point where the drag began.
  void BeginPan(int px, int py);
  void MovePan(int px, int py);
  void BeginZoom(int px, int py);
  void MoveZoom(int px, int py);

  void UpdateLayout(bool keep_centre);
  void ScrollTo(int x, int y);

  const PixelRect& Plot() const { return plot_; }
  const WorldRect& Visible() const { return visible_; }
  int CanvasWidth() const { return canvas_w_; }
  int CanvasHeight() const { return canvas_h_; }
  int ScrollX() const { return scroll_x_; }
  int ScrollY() const { return scroll_y_; }
  double ZoomX() const { return zoom_x_; }
  double ZoomY() const { return zoom_y_; }
  double MinZoomX() const { return min_zoom_x_; }
  bool WorldSet() const { return world_set_; }
  bool Positioned() const { return positioned_; }
  const ScrollBarState& HorizontalBar() const { return hbar_; }
  const ScrollBarState& VerticalBar() const { return vbar_; }

 private:
  PixelRect ScrollRange() const;
  void ComputeVisibleWorld();
  void NotifyIfChanged();
  ViewportReport& LastReport() { return shared_report_ != nullptr ? *shared_report_ : own_report_; }
  void ScrollToFraction(int px, int py, double fx, double fy);

  PixelRect client_{};
  bool world_set_ = false, positioned_ = false;
  PixelRect plot_{};
  WorldRect visible_{};
  int canvas_w_ = 0, canvas_h_ = 0;
  int scroll_x_ = 0, scroll_y_ = 0;
  bool tracking_ = false;
  PixelRect tracking_range_{};
  double zoom_x_ = 1, zoom_y_ = 1, min_zoom_x_ = 1, min_zoom_y_ = 1;
  bool free_pan_ = false, keep_aspect_ = true;
  PixelRect margins_{10, 10, 10, 10};
  int min_w_ = 25, min_h_ = 25;
  WorldRect world_{};
  int align_h_ = 1, align_v_ = 1;
  ScrollBarState hbar_, vbar_;
  // A drag's start: the point, the zooms and the canvas fraction under it.
  int drag_x_ = 0, drag_y_ = 0;
  double drag_zoom_x_ = 1, drag_zoom_y_ = 1, drag_fx_ = 0, drag_fy_ = 0;
  ViewportReport own_report_;
  ViewportReport* shared_report_ = nullptr;
};

}  // namespace viewer::controls
