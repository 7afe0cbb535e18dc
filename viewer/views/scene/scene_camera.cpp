#include "views/scene/scene_camera.hpp"

#include <algorithm>
#include <cmath>

namespace viewer {

void CSceneCamera::SetBox(const Point3& min, const Point3& max) {
  centre_ = {0.5 * (min.x + max.x), 0.5 * (min.y + max.y), 0.5 * (min.z + max.z)};
  const double d = std::hypot(max.x - min.x, max.y - min.y, max.z - min.z);
  diagonal_ = d > 0 && std::isfinite(d) ? d : 1;
}

void CSceneCamera::Reset() {
  rotation_ = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  zoom_ = 1, pan_x_ = 0, pan_y_ = 0;
}

void CSceneCamera::Rotate(const Point3& axis, double angle) {
  const double n = std::hypot(axis.x, axis.y, axis.z);
  if (!(n > 0)) return;
  const double x = axis.x / n, y = axis.y / n, z = axis.z / n, c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  const std::array<double, 9> r{t * x * x + c,     t * x * y - s * z, t * x * z + s * y,
                                t * x * y + s * z, t * y * y + c,     t * y * z - s * x,
                                t * x * z - s * y, t * y * z + s * x, t * z * z + c};
  // The axis is in view coordinates: the turn applies after the current rotation.
  std::array<double, 9> out{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) out[i * 3 + j] += r[i * 3 + k] * rotation_[k * 3 + j];
  rotation_ = out;
}

void CSceneCamera::Zoom(double factor) {
  if (factor > 0 && std::isfinite(factor)) zoom_ = std::clamp(zoom_ * factor, 1e-4, 1e6);
}

CSceneViewState CSceneCamera::CaptureViewState() const {
  CSceneViewState s;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.matrix[static_cast<std::size_t>(i * 4 + j)] = rotation_[static_cast<std::size_t>(i * 3 + j)];
  s.zoom = zoom_, s.pan_x = pan_x_, s.pan_y = pan_y_;
  return s;
}

bool IsValidSceneViewState(const CSceneViewState& s) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double* a = &s.matrix[static_cast<std::size_t>(i * 4)];
      const double* b = &s.matrix[static_cast<std::size_t>(j * 4)];
      const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
      if (!(std::fabs(dot - (i == j ? 1.0 : 0.0)) <= 1e-6)) return false;
    }
  return s.zoom >= 1e-4 && s.zoom <= 1e6 && std::isfinite(s.pan_x) && std::isfinite(s.pan_y);
}

void SerializeSceneViewState(common::Archive& ar, CSceneViewState& state) {
  if (ar.isStoring()) {
    for (double v : state.matrix) ar.writeF64(v);
    ar.writeF64(state.zoom);
    ar.writeF64(state.pan_x);
    ar.writeF64(state.pan_y);
    return;
  }
  CSceneViewState read;
  for (double& v : read.matrix) v = ar.readF64();
  read.zoom = ar.readF64();
  read.pan_x = ar.readF64();
  read.pan_y = ar.readF64();
  if (!IsValidSceneViewState(read)) ar.fail(common::ArchiveCause::Generic, "damaged 3D view state");
  state = read;
}

bool CSceneCamera::RestoreViewState(const CSceneViewState& s) {
  if (!IsValidSceneViewState(s)) return false;
  std::array<double, 9> r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[static_cast<std::size_t>(i * 3 + j)] = s.matrix[static_cast<std::size_t>(i * 4 + j)];
  rotation_ = r;
  zoom_ = s.zoom, pan_x_ = s.pan_x, pan_y_ = s.pan_y;
  return true;
}

double CSceneCamera::Scale(int width, int height) const {
  return std::max(1, std::min(width, height)) / diagonal_ * zoom_;
}

void CSceneCamera::PanPixels(double dx, double dy, int width, int height) {
  const double s = Scale(width, height);
  pan_x_ += dx / s;
  pan_y_ -= dy / s;
}

Point3 CSceneCamera::ToView(const Point3& p) const {
  const double d[3] = {p.x - centre_.x, p.y - centre_.y, p.z - centre_.z};
  Point3 v;
  for (int i = 0; i < 3; ++i) v[i] = rotation_[i * 3] * d[0] + rotation_[i * 3 + 1] * d[1] + rotation_[i * 3 + 2] * d[2];
  v.x += pan_x_;
  v.y += pan_y_;
  return v;
}

Point3 CSceneCamera::ToPixel(const Point3& p, int width, int height) const {
  const Point3 v = ToView(p);
  double s = Scale(width, height);
  if (perspective_) s *= EyeDistance() / std::max(EyeDistance() - v.z, 1e-9 * diagonal_);
  return {0.5 * width + v.x * s, 0.5 * height - v.y * s, v.z};
}

void CSceneCamera::PixelRay(double px, double py, int width, int height, Point3& origin, Point3& direction) const {
  const double s = Scale(width, height);
  const double x = (px + 0.5 - 0.5 * width) / s, y = (0.5 * height - py - 0.5) / s;
  // From the eye through the pixel's point at the centre's depth; orthographic rays start in
  // front of the whole box.
  double v[3], d[3];
  if (perspective_) {
    const double e = EyeDistance(), n = std::sqrt(x * x + y * y + e * e);
    v[0] = -pan_x_, v[1] = -pan_y_, v[2] = e;
    d[0] = x / n, d[1] = y / n, d[2] = -e / n;
  } else {
    v[0] = x - pan_x_, v[1] = y - pan_y_, v[2] = diagonal_;
    d[0] = 0, d[1] = 0, d[2] = -1;
  }
  // The rotation is orthonormal: its transpose takes view directions back to the model.
  for (int j = 0; j < 3; ++j) {
    origin[j] = centre_[j] + rotation_[j] * v[0] + rotation_[3 + j] * v[1] + rotation_[6 + j] * v[2];
    direction[j] = rotation_[j] * d[0] + rotation_[3 + j] * d[1] + rotation_[6 + j] * d[2];
  }
}

std::array<double, 16> CSceneCamera::Projection(int width, int height) const {
  const double s = Scale(width, height);
  const double hw = 0.5 * std::max(width, 1) / s, hh = 0.5 * std::max(height, 1) / s, depth = diagonal_;
  if (!perspective_) {
    // glOrtho(-hw, hw, -hh, hh, -depth, depth)
    return {1 / hw, 0, 0, 0, 0, 1 / hh, 0, 0, 0, 0, -1 / depth, 0, 0, 0, 0, 1};
  }
  // glFrustum over the box's depth around the eye, times a step of the eye's distance back; the
  // half sizes at the near plane keep the scale at the centre's depth.
  const double e = EyeDistance(), n = e - depth, f = e + depth;
  const double r = hw * n / e, t = hh * n / e;
  const double c = -(f + n) / (f - n), d = -2 * f * n / (f - n);
  return {n / r, 0, 0, 0, 0, n / t, 0, 0, 0, 0, c, -1, 0, 0, c * -e + d, e};
}

void CSceneCamera::SetDirection(int direction) {
  const double a = 1 / std::sqrt(2.0), b = 1 / std::sqrt(6.0), c = 1 / std::sqrt(3.0);
  // Rows: the screen's right, its up and the way to the eye, in model axes.
  static const std::array<std::array<double, 9>, 7> kRows = {{
      {1, 0, 0, 0, 1, 0, 0, 0, 1},
      {-1, 0, 0, 0, 1, 0, 0, 0, -1},
      {0, 0, 1, 0, 1, 0, -1, 0, 0},
      {0, 0, -1, 0, 1, 0, 1, 0, 0},
      {1, 0, 0, 0, 0, -1, 0, 1, 0},
      {1, 0, 0, 0, 0, 1, 0, -1, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0},
  }};
  if (direction < 0 || direction > kIsometric) return;
  if (direction == kIsometric) {
    rotation_ = {a, 0, -a, -b, 2 * b, -b, c, c, c};
  } else {
    rotation_ = kRows[static_cast<std::size_t>(direction)];
  }
}

bool CSceneCamera::ZoomToBox(const Point3& min, const Point3& max) {
  const double d = std::hypot(max.x - min.x, max.y - min.y, max.z - min.z);
  if (!std::isfinite(d) || !(max.x >= min.x && max.y >= min.y && max.z >= min.z)) return false;
  const Point3 mid{0.5 * (min.x + max.x), 0.5 * (min.y + max.y), 0.5 * (min.z + max.z)};
  // A point (or flat box) gets a tenth of the scene's diagonal.
  zoom_ = std::clamp(diagonal_ / std::max(d, 0.1 * diagonal_), 1e-4, 1e6);
  // The pan that brings the box's middle to the view's centre.
  pan_x_ = pan_y_ = 0;
  const Point3 v = ToView(mid);
  pan_x_ = -v.x, pan_y_ = -v.y;
  return true;
}

std::array<double, 16> CSceneCamera::ModelView() const {
  std::array<double, 16> m{};
  const double t[3] = {pan_x_, pan_y_, 0};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[j * 4 + i] = rotation_[i * 3 + j];
    m[12 + i] = t[i] - (rotation_[i * 3] * centre_.x + rotation_[i * 3 + 1] * centre_.y + rotation_[i * 3 + 2] * centre_.z);
  }
  m[15] = 1;
  return m;
}

}  // namespace viewer
