// The mapping between the world plane of a 2D view and the pixels of its drawing rectangle: fit
// of the model rectangle to the window's aspect, zoom, centre, and both directions of the
// mapping. The painters' primitives (ui/views) draw through it; nothing here needs a window.
// Right and bottom pixel edges are exclusive: the window rectangle covers the pixels
// left .. right - 1 and top .. bottom - 1, its low corner on pixel (left, bottom - 1).
#pragma once

#include <cstdint>
#include <functional>

#include "common/model-base/geometry.hpp"

namespace modeller {

// A pixel rectangle, right and bottom exclusive.
struct DeviceRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const DeviceRect&) const = default;
};

// A line between two pixels.
struct DeviceLine {
  std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const DeviceLine&) const = default;
};

class C2DDrawContext {
 public:
  C2DDrawContext();

  std::int32_t ToDeviceX(double x) const;
  std::int32_t ToDeviceY(double y) const;
  double ToWorldX(std::int32_t px) const;
  double ToWorldY(std::int32_t py) const;
  // The box's first two axes; corners in any order.
  DeviceRect BoxToDevice(const common::TBox3D& box) const;
  DeviceRect RectToDevice(double x0, double y0, double x1, double y1) const;
  // The world extent of the pixels px - a .. px + a, py - b .. py + b, outer halves included.
  common::TRect2D DeviceBoxToWorld(std::int32_t px, std::int32_t py, std::int32_t a, std::int32_t b) const;
  common::TPoint2D GetZoomRatio() const;
  // A flow arrow at the world point p along v, its shaft a twentieth of v: an incoming one from
  // p to p + 0.05 v, its head at the far end; an outgoing one from p - 0.05 v to p, its head at
  // p. The head's two strokes go back 0.02 v and aside 0.01 v. Each of the three lines is
  // handed to `line` in pixels.
  void DrawFlowArrow(const common::TPoint2D& p, const common::TPoint2D& v, bool incoming,
                     const std::function<void(const DeviceLine&)>& line) const;

  void SetClientRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void SetPixelFactors(double width_factor, double height_factor);
  void SetModelRect(const common::TRect2D& rect);
  void SetCentre(double cx, double cy);
  void SetZoom(double zoom);
  // Moves the centre so that the world point lands on the pixel (zoom about the cursor, pan).
  void KeepPointAt(const common::TPoint2D& world, std::int32_t px, std::int32_t py);
  void UpdateMapping(bool fit, bool rescale);

  const DeviceRect& ClientRect() const { return client_; }
  const common::TRect2D& ModelRect() const { return model_; }
  const common::TRect2D& FittedRect() const { return fitted_; }
  const common::TRect2D& WindowRect() const { return window_; }
  common::TPoint2D Centre() const { return {cx_, cy_}; }
  double Zoom() const { return zoom_; }
  common::TPoint2D Scale() const { return {sx_, sy_}; }

 private:
  void PlaceWindow();

  DeviceRect client_{0, 0, 100, 100};
  double pixel_w_ = 1.0, pixel_h_ = 1.0;
  common::TRect2D model_{-1, -1, 1, 1};
  double cx_ = 0, cy_ = 0;
  double zoom_ = 1.0;
  std::int32_t ox_ = 0, oy_ = 99;
  common::TRect2D fitted_{-1, -1, 1, 1};
  common::TRect2D window_{-1, -1, 1, 1};
  double origin_x_ = -1, origin_y_ = -1;
  double sx_ = 1, sy_ = -1, inv_sx_ = 1, inv_sy_ = -1;
};

}  // namespace modeller
