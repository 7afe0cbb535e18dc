// Pixels, physical pixel size and model rectangles of the GL views: a drawing surface
// (`GLViewport`), one panel of it with the aspect correction of its projection (`GLOrthoView`),
// and the isotropic, centred mapping of a model rectangle onto a device rectangle whose y runs
// downwards (`CWindowToViewport`). The window areas fill them from a window or a bitmap.
#pragma once

#include <cstdint>

#include "common/model-base/geometry.hpp"
#include "modeller/views/view_matrix.hpp"

namespace modeller {

struct GLViewport {
  std::int32_t width = 100, height = 100;
  double pixel_width = 0.1, pixel_height = 0.1;  // millimetres per pixel

  void Init() { *this = GLViewport{}; }
  void SetPixelSize(double w, double h);
  // A window's client size with its device's logical pixels per inch.
  void SetFromWindow(std::int32_t client_width, std::int32_t client_height, double dpi_x, double dpi_y);
  void SetFromBitmap(std::int32_t bitmap_width, std::int32_t bitmap_height);
};

struct GLOrthoView {
  const GLViewport* viewport = nullptr;  // not owned
  std::int32_t x = 0, y = 0, width = 100, height = 100;
  double scale_x = 1.0, scale_y = 1.0;

  void Init() { *this = GLOrthoView{}; }
  void Update();  // the whole viewport
  // The pixels covering the physical rectangle (millimetres on the surface).
  void ZoomAt(double x_from, double y_from, double x_to, double y_to);
  // scale (scale x, scale y, 1) x the orthographic projection of the bounds.
  Matrix4 Apply(const Matrix4& m, double left, double right, double bottom, double top, double near_z,
                double far_z) const;
  GLViewRect Rect() const { return {double(x), double(y), double(width), double(height)}; }

 private:
  void UpdateAspect();
};

// A Windows-style RECT: left, top, right, bottom.
struct PixelRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class CWindowToViewport {
 public:
  CWindowToViewport() { Update(); }
  virtual ~CWindowToViewport() = default;

  void SetWindow(const common::TRect2D& r);
  void SetViewport(const PixelRect& r);
  void Update();

  double ToDeviceX(double x) const { return x * scale_x_ + offset_x_; }
  double ToDeviceY(double y) const { return y * scale_y_ + offset_y_; }
  double ToModelX(double dx) const { return (dx - offset_x_) / scale_x_; }
  double ToModelY(double dy) const { return (dy - offset_y_) / scale_y_; }
  double ScaleX() const { return scale_x_; }
  double ScaleY() const { return scale_y_; }
  double OffsetX() const { return offset_x_; }
  double OffsetY() const { return offset_y_; }
  const common::TRect2D& Window() const { return window_; }

 private:
  double scale_x_ = 1, offset_x_ = 0, scale_y_ = 1, offset_y_ = 0;
  common::TRect2D window_{-1, -1, 1, 1};
  double viewport_[4] = {-1, -1, 1, 1};
};

}  // namespace modeller
