#include "modeller/views/gl_viewport.hpp"

#include <algorithm>
#include <cmath>

namespace modeller {

void GLViewport::SetPixelSize(double w, double h) {
  pixel_width = w;
  pixel_height = h;
}

void GLViewport::SetFromWindow(std::int32_t client_width, std::int32_t client_height, double dpi_x, double dpi_y) {
  width = client_width;
  height = client_height;
  // A device that reports no resolution keeps the pixel size it had.
  if (dpi_x > 0) pixel_width = 25.4 / dpi_x;
  if (dpi_y > 0) pixel_height = 25.4 / dpi_y;
}

void GLViewport::SetFromBitmap(std::int32_t bitmap_width, std::int32_t bitmap_height) {
  width = bitmap_width;
  height = bitmap_height;
}

void GLOrthoView::UpdateAspect() {
  const double pw = viewport ? viewport->pixel_width : 0.1, ph = viewport ? viewport->pixel_height : 0.1;
  const double W = width * pw, H = height * ph;
  if (H > W) {
    scale_x = 1;
    scale_y = W / H;
  } else {
    scale_x = W > 0 ? H / W : 1;
    scale_y = 1;
  }
}

void GLOrthoView::Update() {
  x = 0;
  y = 0;
  if (viewport) {
    width = viewport->width;
    height = viewport->height;
  }
  UpdateAspect();
}

void GLOrthoView::ZoomAt(double x_from, double y_from, double x_to, double y_to) {
  const double pw = viewport ? viewport->pixel_width : 0.1, ph = viewport ? viewport->pixel_height : 0.1;
  x = static_cast<std::int32_t>(x_from / pw);
  y = static_cast<std::int32_t>(y_from / ph);
  width = static_cast<std::int32_t>(x_to / pw) - x + 1;
  height = static_cast<std::int32_t>(y_to / ph) - y + 1;
  UpdateAspect();
}

Matrix4 GLOrthoView::Apply(const Matrix4& m, double l, double r, double b, double t, double n, double f) const {
  Matrix4 ortho{};
  ortho[0] = 2 / (r - l);
  ortho[5] = 2 / (t - b);
  ortho[10] = -2 / (f - n);
  ortho[12] = -(r + l) / (r - l);
  ortho[13] = -(t + b) / (t - b);
  ortho[14] = -(f + n) / (f - n);
  ortho[15] = 1;
  return MatrixMultiply(MatrixScale(m, scale_x, scale_y, 1), ortho);
}

void CWindowToViewport::SetWindow(const common::TRect2D& r) {
  window_ = {std::min(r.xmin, r.xmax), std::min(r.ymin, r.ymax), std::max(r.xmin, r.xmax), std::max(r.ymin, r.ymax)};
  Update();
}

void CWindowToViewport::SetViewport(const PixelRect& r) {
  viewport_[0] = std::min(r.left, r.right);
  viewport_[1] = std::min(r.top, r.bottom);
  viewport_[2] = std::max(r.left, r.right);
  viewport_[3] = std::max(r.top, r.bottom);
  Update();
}

void CWindowToViewport::Update() {
  constexpr double kTiny = 1.1920928955078125e-07;
  const double ww = window_.xmax - window_.xmin, wh = window_.ymax - window_.ymin;
  const double sx = std::fabs(ww) > kTiny ? (viewport_[2] - viewport_[0]) / ww : 1;
  const double sy = std::fabs(wh) > kTiny ? (viewport_[1] - viewport_[3]) / wh : 1;
  const double m = std::min(std::fabs(sx), std::fabs(sy));
  scale_x_ = sx > 0 ? m : -m;
  scale_y_ = sy > 0 ? m : -m;
  offset_x_ = (viewport_[0] + viewport_[2] - (window_.xmin + window_.xmax) * scale_x_) / 2;
  offset_y_ = (viewport_[1] + viewport_[3] - (window_.ymin + window_.ymax) * scale_y_) / 2;
}

}  // namespace modeller
