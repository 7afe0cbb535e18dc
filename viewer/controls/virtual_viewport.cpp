#include "controls/virtual_viewport.hpp"

#include <algorithm>
#include <cmath>

namespace viewer::controls {

namespace {

int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

void CVirtualViewport::SetClient(const PixelRect& client) {
  client_ = client;
  UpdateLayout(false);
}

void CVirtualViewport::SetWorld(bool valid, const WorldRect& world) {
  world_set_ = valid;
  if (valid) world_ = world;
  positioned_ = false;
  UpdateLayout(true);
}

void CVirtualViewport::SetMargins(const PixelRect& margins) {
  margins_ = margins;
  UpdateLayout(true);
}

void CVirtualViewport::SetMinPlotSize(int width, int height) {
  min_w_ = width, min_h_ = height;
  UpdateLayout(true);
}

void CVirtualViewport::SetKeepAspect(bool on) {
  if (on == keep_aspect_) return;
  keep_aspect_ = on;
  if (!on) zoom_y_ = zoom_x_;
  UpdateLayout(true);
}

void CVirtualViewport::SetFreePan(bool on) {
  free_pan_ = on;
  UpdateLayout(true);
}

void CVirtualViewport::SetAlignment(int horizontal, int vertical) {
  align_h_ = horizontal, align_v_ = vertical;
  UpdateLayout(true);
}

void CVirtualViewport::ResetViewport() {
  zoom_x_ = zoom_y_ = 1.0;
  UpdateLayout(true);
  ScrollTo(0, 0);
}

void CVirtualViewport::UpdateLayout(bool keep_centre) {
  tracking_ = false;
  if (client_.Width() <= 0 || client_.Height() <= 0) return;
  double fx = 0.5, fy = 0.5;
  const bool had_position = world_set_ && positioned_;
  if (had_position && keep_centre) {
    const int cx = (plot_.left + plot_.right) / 2, cy = (plot_.top + plot_.bottom) / 2;
    fx = canvas_w_ > 1 ? static_cast<double>(cx + scroll_x_ - plot_.left) / (canvas_w_ - 1) : 0.5;
    fy = canvas_h_ > 1 ? static_cast<double>(scroll_y_ + plot_.bottom - cy - 1) / (canvas_h_ - 1) : 0.5;
  }
  plot_ = {client_.left + margins_.left, client_.top + margins_.top, client_.right - margins_.right,
           client_.bottom - margins_.bottom};
  if (plot_.Width() < min_w_) plot_.right = plot_.left + min_w_;
  if (plot_.Height() < min_h_) plot_.bottom = plot_.top + min_h_;
  const int w = plot_.Width(), h = plot_.Height();
  if (!world_set_) {
    canvas_w_ = canvas_h_ = 0;
    ScrollTo(0, 0);
    return;
  }
  const double base = free_pan_ ? 0.001 : 1.0;
  if (keep_aspect_) {
    const double dx = world_.x1 - world_.x0, dy = world_.y1 - world_.y0;
    const double ratio = dy != 0 ? std::fabs(dx / dy) / (static_cast<double>(w) / h) : 1.0;
    int fit_w = w, fit_h = h;
    if (ratio > 1) {
      fit_h = Round(h / ratio);
    } else {
      fit_w = Round(w * ratio);
    }
    fit_w = std::max(fit_w, 1), fit_h = std::max(fit_h, 1);
    double min_zoom = base;
    min_zoom = std::max({min_zoom, static_cast<double>(min_w_) / fit_w, static_cast<double>(min_h_) / fit_h});
    min_zoom_x_ = min_zoom_y_ = min_zoom;
    if (min_zoom > zoom_x_) zoom_x_ = zoom_y_ = min_zoom;
    canvas_w_ = Round(fit_w * zoom_x_);
    canvas_h_ = Round(fit_h * zoom_x_);
    if (!free_pan_) {
      if (canvas_w_ < w) {
        const int left = align_h_ == 0 ? plot_.left : (align_h_ == 2 ? plot_.right - canvas_w_ : plot_.left + (w - canvas_w_) / 2);
        plot_.left = left, plot_.right = left + canvas_w_;
      }
      if (canvas_h_ < h) {
        const int top = align_v_ == 0 ? plot_.top : (align_v_ == 2 ? plot_.bottom - canvas_h_ : plot_.top + (h - canvas_h_) / 2);
        plot_.top = top, plot_.bottom = top + canvas_h_;
      }
    }
  } else {
    min_zoom_x_ = std::max(base, static_cast<double>(min_w_) / w);
    min_zoom_y_ = std::max(base, static_cast<double>(min_h_) / h);
    canvas_w_ = Round(w * zoom_x_);
    canvas_h_ = Round(h * zoom_y_);
  }
  int x = scroll_x_, y = scroll_y_;
  if (keep_centre) {
    if (!had_position) {
      fx = plot_.Width() > 1 ? static_cast<double>((plot_.left + plot_.right) / 2 - plot_.left) / (plot_.Width() - 1) : 0.5;
      fy = plot_.Height() > 1 ? static_cast<double>(plot_.bottom - (plot_.top + plot_.bottom) / 2 - 1) / (plot_.Height() - 1) : 0.5;
    }
    positioned_ = true;
    x = Round((canvas_w_ - 1) * fx) + plot_.left - (plot_.left + plot_.right) / 2;
    y = (plot_.top + plot_.bottom) / 2 + Round((canvas_h_ - 1) * fy) - plot_.bottom + 1;
  } else if (!positioned_) {
    x = y = 0;
  }
  ScrollTo(x, y);
}

PixelRect CVirtualViewport::ScrollRange() const {
  if (tracking_) return tracking_range_;
  PixelRect r{0, 0, canvas_w_, canvas_h_};
  if (free_pan_) {
    const int w = plot_.Width(), h = plot_.Height();
    r.left = std::min(r.left, scroll_x_), r.top = std::min(r.top, scroll_y_);
    r.right = std::max(r.right, scroll_x_ + w), r.bottom = std::max(r.bottom, scroll_y_ + h);
    r = {r.left - w, r.top - h, r.right + w, r.bottom + h};
  }
  return r;
}

void CVirtualViewport::ScrollTo(int x, int y) {
  if (world_set_) {
    const int w = plot_.Width(), h = plot_.Height();
    if (!free_pan_) {
      x = std::clamp(std::max(x, 0), 0, std::max(canvas_w_ - w, 0));
      y = std::clamp(std::max(y, 0), 0, std::max(canvas_h_ - h, 0));
    }
    scroll_x_ = x, scroll_y_ = y;
    const PixelRect r = ScrollRange();
    vbar_ = {0, r.bottom - r.top - 1, h, r.bottom - y - h};
    hbar_ = {0, r.right - r.left - 1, w, x - r.left};
    ComputeVisibleWorld();
  } else {
    hbar_ = vbar_ = ScrollBarState{};
    scroll_x_ = scroll_y_ = 0;
  }
  NotifyIfChanged();
}

void CVirtualViewport::ComputeVisibleWorld() {
  const int w = plot_.Width(), h = plot_.Height();
  const double dx = canvas_w_ > 1 ? (world_.x1 - world_.x0) / (canvas_w_ - 1) : 0;
  const double dy = canvas_h_ > 1 ? (world_.y1 - world_.y0) / (canvas_h_ - 1) : 0;
  WorldRect v{world_.x0 + scroll_x_ * dx, world_.y0 + scroll_y_ * dy, world_.x0 + (scroll_x_ + w - 1) * dx,
              world_.y0 + (scroll_y_ + h - 1) * dy};
  // Snapped to a tenth of a pixel's decade, so that equal views report equal worlds.
  double step_x = dx != 0 ? std::pow(10.0, std::floor(std::log10(std::fabs(dx)))) : 0;
  double step_y = dy != 0 ? std::pow(10.0, std::floor(std::log10(std::fabs(dy)))) : 0;
  if (keep_aspect_) step_x = step_y = std::max(step_x, step_y);
  const auto snap = [](double value, double step) { return step > 0 ? std::floor(value / step + 0.5) * step : value; };
  v = {snap(v.x0, step_x), snap(v.y0, step_y), snap(v.x1, step_x), snap(v.y1, step_y)};
  visible_ = v;
}

void CVirtualViewport::NotifyIfChanged() {
  ViewportReport& last = LastReport();
  const bool rect_changed = !(plot_ == last.plot);
  if (rect_changed) last.plot = plot_;
  bool world_changed = false;
  if (world_set_) {
    world_changed = !(visible_ == last.world) || !last.world_set;
    if (world_changed) last.world = visible_;
  }
  last.world_set = world_set_;
  if ((rect_changed || world_changed) && on_viewport_changed) on_viewport_changed(rect_changed, plot_, world_changed, visible_);
}

void CVirtualViewport::ScrollToFraction(int px, int py, double fx, double fy) {
  if (!world_set_ || !positioned_) {
    NotifyIfChanged();
    return;
  }
  ScrollTo(plot_.left + Round((canvas_w_ - 1) * fx) - px, py + Round((canvas_h_ - 1) * fy) - plot_.bottom + 1);
}

bool CVirtualViewport::PixelToWorld(int px, int py, double& x, double& y) const {
  if (plot_.Width() <= 1 || plot_.Height() <= 1) return false;
  x = visible_.x0 + (visible_.x1 - visible_.x0) * (px - plot_.left) / (plot_.Width() - 1);
  y = visible_.y1 - (visible_.y1 - visible_.y0) * (py - plot_.top) / (plot_.Height() - 1);
  return true;
}

void CVirtualViewport::WorldToPixel(double x, double y, int& px, int& py) const {
  const double wx = visible_.x1 - visible_.x0, wy = visible_.y1 - visible_.y0;
  px = plot_.left + (wx != 0 ? Round((x - visible_.x0) / wx * (plot_.Width() - 1)) : 0);
  py = plot_.top + (wy != 0 ? Round((visible_.y1 - y) / wy * (plot_.Height() - 1)) : 0);
}

void CVirtualViewport::ScrollIntoView(double x, double y, int margin) {
  if (!world_set_ || !positioned_) return;
  int px = 0, py = 0;
  WorldToPixel(x, y, px, py);
  const int mx = std::min(margin, plot_.Width() / 2), my = std::min(margin, plot_.Height() / 2);
  int nx = px, ny = py;
  if (nx < plot_.left + mx) nx = plot_.left + mx;
  if (nx > plot_.right - mx - 1) nx = plot_.right - mx - 1;
  if (ny < plot_.top + my) ny = plot_.top + my;
  if (ny > plot_.bottom - my - 1) ny = plot_.bottom - my - 1;
  if (nx == px && ny == py) return;
  const double wx = world_.x1 - world_.x0, wy = world_.y1 - world_.y0;
  ScrollToFraction(nx, ny, wx != 0 ? (x - world_.x0) / wx : 0, wy != 0 ? (y - world_.y0) / wy : 0);
}

void CVirtualViewport::Scroll(bool horizontal, ScrollRequest request, int track) {
  const int w = plot_.Width(), h = plot_.Height();
  if (request == ScrollRequest::end_scroll) {
    tracking_ = false;
    return;
  }
  if (request == ScrollRequest::thumb_track && !tracking_) {
    tracking_range_ = ScrollRange();
    tracking_ = true;
  }
  if (request == ScrollRequest::thumb_position) tracking_ = false;
  const PixelRect r = ScrollRange();
  int x = scroll_x_, y = scroll_y_;
  if (horizontal) {
    switch (request) {
      case ScrollRequest::line_back: x -= w / 10; break;
      case ScrollRequest::line_forward: x += w / 10; break;
      case ScrollRequest::page_back: x -= w; break;
      case ScrollRequest::page_forward: x += w; break;
      case ScrollRequest::thumb_position: case ScrollRequest::thumb_track: x = track + r.left; break;
      case ScrollRequest::to_start: x = r.left; break;
      case ScrollRequest::to_end: x = r.right - w; break;
      default: break;
    }
  } else {
    switch (request) {
      case ScrollRequest::line_back: y += h / 10; break;
      case ScrollRequest::line_forward: y -= h / 10; break;
      case ScrollRequest::page_back: y += h; break;
      case ScrollRequest::page_forward: y -= h; break;
      case ScrollRequest::thumb_position: case ScrollRequest::thumb_track:
        y = r.top + vbar_.maximum - vbar_.page - track + 1;
        break;
      case ScrollRequest::to_start: y = r.bottom - h; break;
      case ScrollRequest::to_end: y = r.top; break;
      default: break;
    }
  }
  ScrollTo(x, y);
}

void CVirtualViewport::BeginPan(int px, int py) {
  // Over the full canvas size: the fraction the drag keeps under the mouse.
  drag_fx_ = canvas_w_ > 0 ? static_cast<double>(scroll_x_ + px - plot_.left) / canvas_w_ : 0;
  drag_fy_ = canvas_h_ > 0 ? static_cast<double>(scroll_y_ + plot_.bottom - py - 1) / canvas_h_ : 0;
}

void CVirtualViewport::MovePan(int px, int py) { ScrollToFraction(px, py, drag_fx_, drag_fy_); }

void CVirtualViewport::BeginZoom(int px, int py) {
  drag_x_ = px, drag_y_ = py;
  drag_zoom_x_ = zoom_x_, drag_zoom_y_ = zoom_y_;
  BeginPan(px, py);
}

void CVirtualViewport::MoveZoom(int px, int py) {
  const double up = std::pow(2.0, (drag_y_ - py) * 0.02);
  const double fx = keep_aspect_ ? up : std::pow(2.0, (px - drag_x_) * 0.02);
  if (world_set_) {
    double zx = std::clamp(drag_zoom_x_ * fx, min_zoom_x_, 100000.0);
    double zy = std::clamp(drag_zoom_y_ * up, min_zoom_y_, 100000.0);
    if (keep_aspect_) zy = zx;
    if (zx != zoom_x_ || zy != zoom_y_) {
      zoom_x_ = zx, zoom_y_ = zy;
      UpdateLayout(true);
    }
  }
  ScrollToFraction(drag_x_, drag_y_, drag_fx_, drag_fy_);
}

}  // namespace viewer::controls
