#include "modeller/views/paint_box_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "modeller/views/box_pick_3d.hpp"

namespace modeller {

using common::TPoint3D;

BoxRotation StartingBoxRotation() {
  constexpr double kDeg = std::numbers::pi / 180;
  BoxRotation r{0, {0, 0, 1}};
  r = Then(r, -5 * kDeg, {0, 0, 1});
  r = Then(r, 15 * kDeg, {1, 0, 0});
  return Then(r, -15 * kDeg, {0, 1, 0});
}

BoxRotation Then(const BoxRotation& first, double angle, const TPoint3D& axis) {
  BoxRotation out;
  common::ComposeAxisAngleRotations(first.angle, first.axis, angle, axis, out.angle, out.axis);
  return out;
}

TPoint3D Rotate(const BoxRotation& r, const TPoint3D& p) {
  const double n = std::sqrt(r.axis.x * r.axis.x + r.axis.y * r.axis.y + r.axis.z * r.axis.z);
  if (n == 0) return p;
  const TPoint3D k{r.axis.x / n, r.axis.y / n, r.axis.z / n};
  const double c = std::cos(r.angle), s = std::sin(r.angle);
  const double dot = k.x * p.x + k.y * p.y + k.z * p.z;
  const TPoint3D cross{k.y * p.z - k.z * p.y, k.z * p.x - k.x * p.z, k.x * p.y - k.y * p.x};
  return {p.x * c + cross.x * s + k.x * dot * (1 - c), p.y * c + cross.y * s + k.y * dot * (1 - c),
          p.z * c + cross.z * s + k.z * dot * (1 - c)};
}

void PaintBoxView::SetClientSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

namespace {

double HalfDiagonal(const common::TBox3D& b) {
  const double dx = b.xmax - b.xmin, dy = b.ymax - b.ymin, dz = b.zmax - b.zmin;
  return std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
}

}  // namespace

double PaintBoxView::HalfWidth() const {
  return HalfDiagonal(box_) * std::max(1.0, static_cast<double>(width_) / height_);
}
double PaintBoxView::HalfHeight() const {
  return HalfDiagonal(box_) * std::max(1.0, static_cast<double>(height_) / width_);
}

std::optional<int> PaintBoxView::Pick(int x, int y, bool per_face, double edge_pixels) const {
  // The pixel's centre on the view plane, then a ray looking into the screen, taken back into
  // the box's axes.
  const double vx = -HalfWidth() + (x + 0.5) * 2 * HalfWidth() / width_;
  const double vy = HalfHeight() - (y + 0.5) * 2 * HalfHeight() / height_;
  const double depth = 4 * HalfDiagonal(box_) + 1;
  const BoxRotation back{-rotation_.angle, rotation_.axis};
  const TPoint3D centre{(box_.xmin + box_.xmax) / 2, (box_.ymin + box_.ymax) / 2, (box_.zmin + box_.zmax) / 2};
  TPoint3D origin = Rotate(back, {vx, vy, depth});
  origin = {origin.x + centre.x, origin.y + centre.y, origin.z + centre.z};
  const TPoint3D direction = Rotate(back, {0, 0, -1});
  PickRay ray{origin, direction, {origin.x + 2 * depth * direction.x, origin.y + 2 * depth * direction.y,
                                  origin.z + 2 * depth * direction.z}};
  int face = -1;
  const double t = RayBoxEntry(ray, box_, &face);
  if (!std::isfinite(t) || face < 0) return std::nullopt;
  if (!per_face) return -1;
  // The hit point's distance to the face's rim, in pixels: the edges drawn in front win there.
  const TPoint3D hit{origin.x + t * direction.x, origin.y + t * direction.y, origin.z + t * direction.z};
  const double world_per_pixel = 2 * HalfHeight() / height_;
  const int normal = face / 2;
  for (int a = 0; a < 3; ++a) {
    if (a == normal) continue;
    const double rim = std::min(hit[a] - box_.min(a), box_.max(a) - hit[a]);
    if (rim <= edge_pixels * world_per_pixel) return -1;
  }
  return face;
}

void PaintBoxDrag::Press(PaintBoxPoint at, bool middle, const BoxRotation& current) {
  tracking_ = true;
  turning_ = false;
  middle_ = middle;
  press_ = at;
  saved_ = current;
}

BoxRotation PaintBoxDrag::TurnedTo(PaintBoxPoint to) const {
  const double dx = to.x - press_.x, dy = press_.y - to.y;
  if (dx == 0 && dy == 0) return saved_;
  const double length = std::sqrt(dx * dx + dy * dy);
  // 300 pixels turn the box by half a turn, about the screen axis across the drag.
  return Then(saved_, -std::numbers::pi * length / 300, {dy / length, -dx / length, 0});
}

std::optional<BoxRotation> PaintBoxDrag::Move(PaintBoxPoint to, bool rotation_mode) {
  if (turning_) return TurnedTo(to);
  if (!tracking_) return std::nullopt;
  if (std::abs(to.x - press_.x) <= 2 && std::abs(to.y - press_.y) <= 2) return std::nullopt;
  if (rotation_mode || middle_) {
    turning_ = true;
    return TurnedTo(to);
  }
  tracking_ = false;  // a left drag while painting
  return std::nullopt;
}

std::optional<BoxRotation> PaintBoxDrag::Release(PaintBoxPoint at, bool rotation_mode) {
  std::optional<BoxRotation> last = Move(at, rotation_mode);
  tracking_ = false;
  turning_ = false;
  return last;
}

std::optional<BoxRotation> PaintBoxDrag::Cancel() {
  const bool turned = turning_;
  tracking_ = false;
  turning_ = false;
  if (turned) return saved_;
  return std::nullopt;
}

}  // namespace modeller
