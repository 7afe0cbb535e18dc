#include "modeller/views/draw_context_2d.hpp"

#include <algorithm>
#include <cmath>

namespace modeller {

namespace {
// Far beyond any window, well inside int32: a point this far off screen is clipped by the painter
// anyway, and the conversion of a larger double to int would be undefined.
constexpr double kDeviceLimit = 1.0e9;

std::int32_t ToPixel(double v) {
  v = std::floor(v + 0.5);
  if (!(v > -kDeviceLimit)) return static_cast<std::int32_t>(-kDeviceLimit);
  if (v > kDeviceLimit) return static_cast<std::int32_t>(kDeviceLimit);
  return static_cast<std::int32_t>(v);
}
}  // namespace

C2DDrawContext::C2DDrawContext() { UpdateMapping(true, true); }

std::int32_t C2DDrawContext::ToDeviceX(double x) const { return ToPixel((x - origin_x_) * sx_) + ox_; }
std::int32_t C2DDrawContext::ToDeviceY(double y) const { return ToPixel((y - origin_y_) * sy_) + oy_; }

void C2DDrawContext::DrawFlowArrow(const common::TPoint2D& p, const common::TPoint2D& v, bool incoming,
                                   const std::function<void(const DeviceLine&)>& line) const {
  const double tail = incoming ? 0.0 : -0.05, tip = incoming ? 0.05 : 0.0, back = tip - 0.02;
  auto at = [&](double along, double aside) {
    return common::TPoint2D{p.x + along * v.x - aside * v.y, p.y + along * v.y + aside * v.x};
  };
  auto stroke = [&](const common::TPoint2D& a, const common::TPoint2D& b) {
    line({ToDeviceX(a.x), ToDeviceY(a.y), ToDeviceX(b.x), ToDeviceY(b.y)});
  };
  const common::TPoint2D head = at(tip, 0);
  stroke(at(tail, 0), head);
  stroke(head, at(back, 0.01));
  stroke(head, at(back, -0.01));
}
double C2DDrawContext::ToWorldX(std::int32_t px) const { return (px - ox_) * inv_sx_ + origin_x_; }
double C2DDrawContext::ToWorldY(std::int32_t py) const { return (py - oy_) * inv_sy_ + origin_y_; }

DeviceRect C2DDrawContext::RectToDevice(double x0, double y0, double x1, double y1) const {
  const std::int32_t a = ToDeviceX(x0), b = ToDeviceX(x1), c = ToDeviceY(y0), d = ToDeviceY(y1);
  return {std::min(a, b), std::min(c, d), std::max(a, b) + 1, std::max(c, d) + 1};
}

DeviceRect C2DDrawContext::BoxToDevice(const common::TBox3D& box) const {
  return RectToDevice(box.xmin, box.ymin, box.xmax, box.ymax);
}

common::TRect2D C2DDrawContext::DeviceBoxToWorld(std::int32_t px, std::int32_t py, std::int32_t a,
                                                 std::int32_t b) const {
  const double x0 = (px - a - ox_) * inv_sx_ + origin_x_ - 0.5 * inv_sx_;
  const double x1 = (px + a - ox_) * inv_sx_ + origin_x_ + 0.5 * inv_sx_;
  const double y0 = (py - b - oy_) * inv_sy_ + origin_y_ - 0.5 * inv_sy_;
  const double y1 = (py + b - oy_) * inv_sy_ + origin_y_ + 0.5 * inv_sy_;
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

common::TPoint2D C2DDrawContext::GetZoomRatio() const {
  const common::TPoint2D w = window_.GetSize(), f = fitted_.GetSize();
  return {w.x / f.x, w.y / f.y};
}

void C2DDrawContext::SetClientRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  client_ = {left, top, right, bottom};
  UpdateMapping(true, true);
}

void C2DDrawContext::SetPixelFactors(double width_factor, double height_factor) {
  if (width_factor > 0 && height_factor > 0 && std::isfinite(width_factor) && std::isfinite(height_factor)) {
    pixel_w_ = width_factor;
    pixel_h_ = height_factor;
  }
  UpdateMapping(true, true);
}

void C2DDrawContext::SetModelRect(const common::TRect2D& rect) {
  common::TRect2D r{std::min(rect.xmin, rect.xmax), std::min(rect.ymin, rect.ymax), std::max(rect.xmin, rect.xmax),
                    std::max(rect.ymin, rect.ymax)};
  // A lone point or a flat object seen edge-on would give an infinite scale and a centre that no
  // longer moves along its flat axis: a point maps as the initial rectangle about itself, a flat
  // axis takes the other axis' extent.
  const double w = r.xmax - r.xmin, h = r.ymax - r.ymin;
  const double mx = (r.xmin + r.xmax) / 2, my = (r.ymin + r.ymax) / 2;
  const double half_x = w > 0 ? w / 2 : (h > 0 ? h / 2 : 1.0);
  const double half_y = h > 0 ? h / 2 : (w > 0 ? w / 2 : 1.0);
  if (!(w > 0) || !(h > 0)) r = {mx - half_x, my - half_y, mx + half_x, my + half_y};
  model_ = r;
  UpdateMapping(true, true);
}

void C2DDrawContext::SetCentre(double cx, double cy) {
  cx_ = cx;
  cy_ = cy;
}

void C2DDrawContext::SetZoom(double zoom) {
  // A zoom of zero or less has no window; the last good one stays.
  if (zoom > 0 && std::isfinite(zoom)) zoom_ = zoom;
  UpdateMapping(false, true);
}

void C2DDrawContext::UpdateMapping(bool fit, bool rescale) {
  // A drawing rectangle of one pixel or less still maps onto one pixel's extent.
  const double W = std::max<std::int32_t>(1, client_.right - client_.left - 1);
  const double H = std::max<std::int32_t>(1, client_.bottom - client_.top - 1);
  if (fit) {
    ox_ = client_.left;
    oy_ = client_.bottom - 1;
    fitted_ = model_;
    const double mw = model_.xmax - model_.xmin, mh = model_.ymax - model_.ymin;
    if (mh * W * pixel_w_ > mw * H * pixel_h_) {
      const double e = (mh * W * pixel_w_ / (H * pixel_h_) - mw) / 2;
      fitted_.xmin -= e;
      fitted_.xmax += e;
    } else {
      const double e = (mw * H * pixel_h_ / (W * pixel_w_) - mh) / 2;
      fitted_.ymin -= e;
      fitted_.ymax += e;
    }
  }
  if (fit || rescale) {
    const common::TPoint2D f = fitted_.GetSize();
    sx_ = W / (zoom_ * f.x);
    sy_ = -H / (zoom_ * f.y);
    inv_sx_ = 1 / sx_;
    inv_sy_ = 1 / sy_;
    window_ = {0, 0, zoom_ * f.x, zoom_ * f.y};
  }
  PlaceWindow();
}

void C2DDrawContext::PlaceWindow() {
  const double mw = model_.xmax - model_.xmin, mh = model_.ymax - model_.ymin;
  window_.CentreAt({model_.xmin + (cx_ + 1) / 2 * mw, model_.ymin + (cy_ + 1) / 2 * mh});
  origin_x_ = window_.xmin;
  origin_y_ = window_.ymin;
}

void C2DDrawContext::KeepPointAt(const common::TPoint2D& world, std::int32_t px, std::int32_t py) {
  const double mw = model_.xmax - model_.xmin, mh = model_.ymax - model_.ymin;
  const double under_x = (ToWorldX(px) - model_.xmin) * 2 / mw - 1;
  const double under_y = (ToWorldY(py) - model_.ymin) * 2 / mh - 1;
  cx_ -= under_x - ((world.x - model_.xmin) * 2 / mw - 1);
  cy_ -= under_y - ((world.y - model_.ymin) * 2 / mh - 1);
  PlaceWindow();
}

}  // namespace modeller
