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

bool CSceneCamera::RestoreViewState(const CSceneViewState& s) {
  std::array<double, 9> r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[static_cast<std::size_t>(i * 3 + j)] = s.matrix[static_cast<std::size_t>(i * 4 + j)];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double dot = r[i * 3] * r[j * 3] + r[i * 3 + 1] * r[j * 3 + 1] + r[i * 3 + 2] * r[j * 3 + 2];
      if (!(std::fabs(dot - (i == j ? 1.0 : 0.0)) <= 1e-6)) return false;
    }
  if (!(s.zoom >= 1e-4 && s.zoom <= 1e6) || !std::isfinite(s.pan_x) || !std::isfinite(s.pan_y)) return false;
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
  const double s = Scale(width, height);
  return {0.5 * width + v.x * s, 0.5 * height - v.y * s, v.z};
}

void CSceneCamera::PixelRay(double px, double py, int width, int height, Point3& origin, Point3& direction) const {
  const double s = Scale(width, height);
  const double v[3] = {(px + 0.5 - 0.5 * width) / s - pan_x_, (0.5 * height - py - 0.5) / s - pan_y_, diagonal_};
  // The rotation is orthonormal: its transpose takes view directions back to the model.
  for (int j = 0; j < 3; ++j) {
    origin[j] = centre_[j] + rotation_[j] * v[0] + rotation_[3 + j] * v[1] + rotation_[6 + j] * v[2];
    direction[j] = -rotation_[6 + j];
  }
}

std::array<double, 16> CSceneCamera::Projection(int width, int height) const {
  const double s = Scale(width, height);
  const double hw = 0.5 * std::max(width, 1) / s, hh = 0.5 * std::max(height, 1) / s, depth = diagonal_;
  // glOrtho(-hw, hw, -hh, hh, -depth, depth)
  return {1 / hw, 0, 0, 0, 0, 1 / hh, 0, 0, 0, 0, -1 / depth, 0, 0, 0, 0, 1};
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
