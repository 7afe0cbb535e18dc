#include "modeller/views/camera_3d.hpp"

#include <algorithm>
#include <cmath>

#include "modeller/views/scroll_mapping.hpp"

namespace modeller {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;
constexpr double kNear = 6, kFar = 12, kEyeDistance = 9;

// The scale (sx, sy, 1) with the translation (tx, ty, 0).
Matrix4 ScaleTranslate(double sx, double sy, double tx, double ty) {
  Matrix4 m = MatrixIdentity();
  m[0] = sx;
  m[5] = sy;
  m[12] = tx;
  m[13] = ty;
  return m;
}

common::TPoint3D EyeAxis(int axis) {
  return {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
}

// The client rectangle scaled by x about (px, py), as the wheel and the zoom drag make it.
PixelRect ScaledAbout(const PixelRect& c, std::int32_t px, std::int32_t py, double x) {
  return {px - static_cast<std::int32_t>((px - c.left) * x), py - static_cast<std::int32_t>((py - c.top) * x),
          px + static_cast<std::int32_t>((c.right - px) * x), py + static_cast<std::int32_t>((c.bottom - py) * x)};
}
}  // namespace

C3DCamera::C3DCamera(std::vector<PanelLayout> panels) : layout_(std::move(panels)) {
  if (layout_.empty()) layout_.push_back({});
  panels_.resize(layout_.size());
  for (auto& p : panels_) p.viewport = &window_viewport_;
  Matrix4 d = MatrixRotate(MatrixIdentity(), -15 * kDegree, {0, 1, 0});
  d = MatrixRotate(d, 15 * kDegree, {1, 0, 0});
  default_orientation = MatrixRotate(d, -5 * kDegree, {0, 0, 1});
}

void C3DCamera::ResetView() {
  scroll[0] = scroll[1] = 0;
  page[0] = page[1] = 1;
  full_window = {-1, -1, 1, 1};
  current_window = full_window;
  orientation = default_orientation;
  zoom_matrix = MatrixIdentity();
  zoom_window = 0;
  zoom_factor = 1;
}

void C3DCamera::SetDefaultView() {
  // The fixed view of the solver run's picture, whatever the window's size.
  zoom_matrix = ScaleTranslate(1.0263992496221, 1.3935055505818, 0.06841746583899, 0.25638916553962);
  zoom_factor = 0.72419643402098;
  full_window = {-1, -1, 1, 1};
  current_window = {-1.0405633496465, -0.90160327313736, 0.90724784719622, 0.53362602979939};
  zoom_window = 1;
  orientation = MatrixRotate(MatrixIdentity(), 0.60443705101039, {-0.76509576250353, -0.22200073325329, 0.98342975236603});
  scroll[0] = 0.0500021000042;
  scroll[1] = 0.18134236268473;
}

bool C3DCamera::FitToBox(const common::TBox3D& bounds) {
  if (!bounds.IsValid()) return false;
  const common::TPoint3D s = bounds.GetSize();
  const double size = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  if (!(size > 0) || !std::isfinite(size)) return false;
  model_size = size;
  look_at = bounds.GetCentre();
  return true;
}

void C3DCamera::LayoutPanels(const GLViewport& window_viewport, int top_left_inset) {
  window_viewport_ = window_viewport;
  const double X = (window_viewport_.width - 1) * window_viewport_.pixel_width;
  const double Y = (window_viewport_.height - 1) * window_viewport_.pixel_height;
  const double inset = std::max(0, top_left_inset) * window_viewport_.pixel_height;
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    GLOrthoView& p = panels_[i];
    const PanelLayout& d = layout_[i];
    p.viewport = &window_viewport_;
    const double w = d.width, h = d.height;
    if (d.kind == 0) {
      p.Update();
    } else if (d.kind == 1) {
      p.ZoomAt(d.x, d.y, w, h);
    } else if (d.kind == 2) {
      switch (d.corner) {
        case 1: p.ZoomAt(0, 0, w, h); break;
        case 2: p.ZoomAt(0, Y - inset - h, w, Y - inset); break;
        case 3: p.ZoomAt(X - w, 0, X, h); break;
        case 4: p.ZoomAt(X - w, Y - h, X, Y); break;
        default: break;
      }
    }
  }
}

Matrix4 C3DCamera::ProjectionMatrix() const {
  Matrix4 p = zoom_matrix;
  if (zoom_window == 0) p = MatrixScale(p, panels_[0].scale_x, panels_[0].scale_y, 1);
  const common::TRect2D& f = full_window;
  p = MatrixMultiply(p, FrustumMatrix((1 - scroll[0]) * f.xmin, (1 + scroll[0]) * f.xmax, (1 - scroll[1]) * f.ymin,
                                      (1 + scroll[1]) * f.ymax, kNear, kFar));
  p = MatrixTranslate(p, {0, 0, -kEyeDistance});
  const double s = 2 / model_size;
  return MatrixScale(p, s, s, s);
}

Matrix4 C3DCamera::ModelViewMatrix() const { return MatrixTranslate(orientation, {-look_at.x, -look_at.y, -look_at.z}); }

Matrix4 C3DCamera::GadgetProjection(int panel) const {
  if (panel < 0 || panel >= PanelCount()) return MatrixIdentity();
  const GLOrthoView& p = panels_[static_cast<std::size_t>(panel)];
  Matrix4 m = MatrixScale(MatrixIdentity(), p.scale_x, p.scale_y, 1);
  m = MatrixMultiply(m, FrustumMatrix(-1, 1, -1, 1, kNear, kFar));
  return MatrixTranslate(m, {0, 0, -kEyeDistance});
}

bool C3DCamera::Project(const common::TPoint3D& p, common::TPoint3D& window) const {
  return ProjectPoint(p, ModelViewMatrix(), ProjectionMatrix(), Viewport(), window);
}

bool C3DCamera::UnProject(const common::TPoint3D& window, common::TPoint3D& p) const {
  return UnProjectPoint(window, ModelViewMatrix(), ProjectionMatrix(), Viewport(), p);
}

bool C3DCamera::PickRayAt(std::int32_t px, std::int32_t py, PickRay& ray) const {
  // GL's window rows run upwards; the pixel's centre is half a pixel in.
  const double wx = px + 0.5, wy = window_viewport_.height - py - 0.5;
  common::TPoint3D near_point, far_point;
  if (!UnProject({wx, wy, 0}, near_point) || !UnProject({wx, wy, 1}, far_point)) return false;
  common::TPoint3D d{far_point.x - near_point.x, far_point.y - near_point.y, far_point.z - near_point.z};
  if (common::Normalize3(d.x, d.y, d.z) == 0) return false;
  ray = {near_point, d, far_point};
  return true;
}

void C3DCamera::RotateAboutCentre(int axis, double angle) {
  if (axis < 0 || axis > 2) return;
  RotateAboutCentreAxis(EyeAxis(axis), angle);
}

void C3DCamera::RotateAboutCentreAxis(const common::TPoint3D& axis, double angle) {
  // The centre in eye space, in single precision as the views have always turned.
  const float offset[3] = {static_cast<float>(rotation_centre_.x - look_at.x),
                           static_cast<float>(rotation_centre_.y - look_at.y),
                           static_cast<float>(rotation_centre_.z - look_at.z)};
  const common::TPoint3D e = TransformPoint(orientation, {offset[0], offset[1], offset[2]});
  const common::TPoint3D u{static_cast<float>(e.x), static_cast<float>(e.y), static_cast<float>(e.z)};
  Matrix4 t = MatrixTranslate(MatrixIdentity(), u);
  t = MatrixRotate(t, angle, axis);
  t = MatrixTranslate(t, {-u.x, -u.y, -u.z});
  orientation = MatrixMultiply(t, orientation);
}

bool C3DCamera::RotateByKey(CameraKey key, bool ctrl, bool shift) {
  const double step = (ctrl ? 25 : shift ? 1 : 5) * kDegree;
  switch (key) {
    case CameraKey::kPageUp: RotateAboutCentre(2, -step); return true;
    case CameraKey::kPageDown: RotateAboutCentre(2, step); return true;
    case CameraKey::kLeft: RotateAboutCentre(1, -step); return true;
    case CameraKey::kRight: RotateAboutCentre(1, step); return true;
    case CameraKey::kUp: RotateAboutCentre(0, -step); return true;
    case CameraKey::kDown: RotateAboutCentre(0, step); return true;
    default: return false;
  }
}

bool C3DCamera::ZoomToRect(const PixelRect& zoom, const PixelRect& client) {
  // A rectangle without area (a client not yet sized, a zoom step that collapsed) has no window.
  if (client.right - client.left <= 0 || client.bottom - client.top <= 0) return false;
  if (zoom.right == zoom.left || zoom.bottom == zoom.top) return false;
  zoom_matrix = MatrixIdentity();
  CWindowToViewport map;
  map.SetWindow(current_window);
  map.SetViewport(client);
  const double x0 = map.ToModelX(zoom.left), x1 = map.ToModelX(zoom.right);
  const double y0 = map.ToModelY(zoom.top), y1 = map.ToModelY(zoom.bottom);
  current_window = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  const GLViewRect vp = Viewport();
  if (vp.width >= 0x1p-52 && vp.height >= 0x1p-52) {
    const double o = full_window.xmax - full_window.xmin;
    const common::TPoint2D w = current_window.GetSize();
    double v = o / w.x;
    const double u = double(client.right - client.left) / double(client.bottom - client.top);
    if (v * u > o / w.y) v = o / w.y / u;
    const double cx = (current_window.xmin + current_window.xmax) / 2;
    const double cy = (current_window.ymin + current_window.ymax) / 2;
    zoom_matrix = ScaleTranslate(v, v * u, -2 * v * cx / o, -2 * v * u * cy / o);
    zoom_window = 1;
    page[0] = page[1] = std::clamp(zoom_factor, 0.0, 1.0);
  }
  return true;
}

bool C3DCamera::ZoomByWheel(int delta, bool invert, std::int32_t px, std::int32_t py, const PixelRect& client) {
  if (px < client.left || px >= client.right || py < client.top || py >= client.bottom) return false;
  const int notches = delta / 120;
  if (notches == 0) return true;  // part of a notch: handled, the view left exactly as it is
  const double step = (invert ? -delta : delta) > 0 ? 0.75 : 1.25;
  const double x = std::pow(step, std::abs(notches));
  if (ZoomToRect(ScaledAbout(client, px, py, x), client)) zoom_factor *= x;
  return true;
}

bool C3DCamera::ZoomByKey(CameraKey key, bool ctrl, bool shift, const PixelRect& client) {
  if (key != CameraKey::kUp && key != CameraKey::kDown) return false;
  const double x = ctrl ? 0.125 : shift ? 0.03 : 0;
  const double factor = key == CameraKey::kUp ? 1 - x : 1 + x;
  const std::int32_t cx = (client.right - client.left) / 2, cy = (client.bottom - client.top) / 2;
  if (ZoomToRect(ScaledAbout(client, cx, cy, factor), client)) zoom_factor *= factor;
  return true;
}

void C3DCamera::BeginZoom(const PixelRect& client, std::int32_t x, std::int32_t y) {
  zoom_save_ = {full_window, current_window, zoom_matrix, zoom_window, zoom_factor, {page[0], page[1]}};
  zoom_client_ = client;
  zoom_cx_ = (client.left + client.right) / 2;
  zoom_cy_ = (client.top + client.bottom) / 2;
  last_x_ = x;
  last_y_ = y;
}

void C3DCamera::ZoomTo(std::int32_t x, std::int32_t y) {
  // A fast upward step would collapse or turn over the zoom rectangle: it zooms in by at most 20.
  const double factor = std::max(0.05, (y - last_y_) * 0.025 + 1);
  if (ZoomToRect(ScaledAbout(zoom_client_, zoom_cx_, zoom_cy_, factor), zoom_client_)) zoom_factor *= factor;
  last_x_ = x;
  last_y_ = y;
}

void C3DCamera::EndZoom(bool commit) {
  if (commit) return;
  // A cancelled drag returns all of the zoom, the factor and the bars' page too (the mark sizes
  // and the rotation-centre rule read the factor).
  full_window = zoom_save_.full;
  current_window = zoom_save_.current;
  zoom_matrix = zoom_save_.matrix;
  zoom_window = zoom_save_.window;
  zoom_factor = zoom_save_.factor;
  page[0] = zoom_save_.page[0];
  page[1] = zoom_save_.page[1];
}

common::TBox3D C3DCamera::ModelBox() const {
  common::TBox3D b;
  const double h = model_size / 2;
  b.SetCorners({look_at.x - h, look_at.y - h, look_at.z - h}, {look_at.x + h, look_at.y + h, look_at.z + h});
  return b;
}

common::TPoint3D C3DCamera::ChooseRotationCentre(std::int32_t x, std::int32_t y, const double* depth) const {
  if (zoom_factor > 0.95) return look_at;
  constexpr double kTol = 1e-5;
  const common::TBox3D box = ModelBox();
  const double wx = x + 0.5, wy = window_viewport_.height - y - 0.5;
  common::TPoint3D p;
  if (depth && UnProject({wx, wy, *depth}, p) && common::PointInBox(box, p, kTol)) return p;
  PickRay ray;
  if (!PickRayAt(x, y, ray)) return look_at;
  std::vector<common::TPoint3D> hits;
  for (int axis = 0; axis < 3 && hits.size() < 2; ++axis) {
    const double d = ray.far_point[axis] - ray.origin[axis];
    if (d == 0) continue;
    for (double plane : {box.min(axis), box.max(axis)}) {
      const double t = (plane - ray.origin[axis]) / d;
      const common::TPoint3D q{ray.origin.x + t * (ray.far_point.x - ray.origin.x),
                               ray.origin.y + t * (ray.far_point.y - ray.origin.y),
                               ray.origin.z + t * (ray.far_point.z - ray.origin.z)};
      if (common::PointInBox(box, q, kTol) && hits.size() < 2) hits.push_back(q);
    }
  }
  if (hits.size() < 2) return look_at;
  return {(hits[0].x + hits[1].x) / 2, (hits[0].y + hits[1].y) / 2, (hits[0].z + hits[1].z) / 2};
}

void C3DCamera::BeginRotate(std::int32_t x, std::int32_t y, bool constrained, const double* depth_at_start) {
  saved_orientation_ = orientation;
  constrained_ = constrained;
  rotating_ = true;
  start_x_ = x;
  start_y_ = y;
  rotation_centre_ = ChooseRotationCentre(x, y, depth_at_start);
  last_x_ = x;
  last_y_ = y;
}

bool C3DCamera::PanTo(std::int32_t x, std::int32_t y, const PixelRect& client) {
  const std::int32_t w = client.right - client.left, h = client.bottom - client.top;
  if (w <= 0 || h <= 0 || x < client.left || x >= client.right || y < client.top || y >= client.bottom) return false;
  const std::int64_t units_x = static_cast<std::int64_t>(double(last_x_ - x) / w * 4 * BarValues(0, scroll[0], page[0], true).page);
  const std::int64_t units_y = static_cast<std::int64_t>(double(last_y_ - y) / h * 4 * BarValues(1, scroll[1], page[1], true).page);
  scroll[0] = ScrollByBarUnits(0, scroll[0], page[0], units_x);
  scroll[1] = ScrollByBarUnits(1, scroll[1], page[1], units_y);
  last_x_ = x;
  last_y_ = y;
  return true;
}

bool C3DCamera::RotateTo(std::int32_t x, std::int32_t y, bool ctrl_held, bool middle_button, std::int32_t cx,
                         std::int32_t cy) {
  if (!rotating_) return false;
  if (constrained_) {
    if (middle_button) return false;
    orientation = saved_orientation_;
    if ((x == cx && y == cy) || (start_x_ == cx && start_y_ == cy)) return true;
    const double angle = std::atan2(double(x - cx), double(y - cy)) - std::atan2(double(start_x_ - cx), double(start_y_ - cy));
    RotateAboutCentre(2, angle);
    return true;
  }
  if (ctrl_held) return false;
  orientation = saved_orientation_;
  const double dx = x - start_x_, dy = start_y_ - y;
  if (dx == 0 && dy == 0) return true;
  // 300 pixels turn by half a turn.
  RotateAboutCentreAxis({dy, -dx, 0}, -std::sqrt(dx * dx + dy * dy) * kPi / 300);
  return true;
}

void C3DCamera::EndRotate(bool commit) {
  if (rotating_ && !commit) orientation = saved_orientation_;
  rotating_ = false;
}

}  // namespace modeller
