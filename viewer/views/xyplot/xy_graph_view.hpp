// The XY graph view: the current plot on the scrolling view (pan and zoom drags), redrawn when
// the document's plots change; and its picture saved as an image file.
#pragma once

#include <string>

#include "controls/virtual_view.hpp"
#include "views/xyplot/xy_graph_painter.hpp"

namespace viewer {

class CXyPlotViewPlot : public controls::CVirtualView {
 public:
  explicit CXyPlotViewPlot(wxWindow* parent);
  // The plot shown (none: an empty plot area); the world follows its axes' ranges.
  void ShowPlot(const CXyPlot* plot, const XyGraphLook& look);
  const CXyPlot* Plot() const { return plot_; }
  // The graph at width x height inside a margin of width / 50, on white, saved by the path's
  // extension (".bmp", ".png", else JPEG); false when it cannot be made or saved.
  bool RenderToImage(const std::string& path, int width, int height) const;

 protected:
  void DrawView(wxDC& dc, const controls::PixelRect& plot, const controls::WorldRect& visible) override;

 private:
  const CXyPlot* plot_ = nullptr;
  XyGraphLook look_;
  controls::WorldRect world_;
};

}  // namespace viewer
