// What the painting box of the visual-properties dialog computes without a window: the box seen
// in its own axes through an orthographic view that fits it in any orientation, the face under
// a pixel (a ray against the six faces; near an edge the edge wins and the whole object is
// picked, as the black edges drawn in front do), and the turning of the box by mouse drags
// (3 pixels start one, 300 pixels turn it half a turn, Esc or a lost capture put it back).
// Faces are numbered 2 x axis + side: 0 x min, 1 x max, ..., 5 z max.
#pragma once

#include <optional>

#include "common/model-base/geometry.hpp"

namespace modeller {

struct BoxRotation {
  double angle = 0;  // rad
  common::TPoint3D axis{0, 0, 1};
};
// -5 deg about z, then 15 deg about x, then -15 deg about y: the box's first look.
BoxRotation StartingBoxRotation();
// `first` followed by `angle` about `axis` (fixed axes).
BoxRotation Then(const BoxRotation& first, double angle, const common::TPoint3D& axis);
common::TPoint3D Rotate(const BoxRotation& r, const common::TPoint3D& p);

class PaintBoxView {
 public:
  void SetBox(const common::TBox3D& box) { box_ = box; }
  const common::TBox3D& Box() const { return box_; }
  void SetClientSize(int width, int height);
  void SetRotation(const BoxRotation& r) { rotation_ = r; }
  const BoxRotation& Rotation() const { return rotation_; }

  // The face under pixel (x, y) (y from the top): 0..5, -1 for the whole object (per face off,
  // or within `edge_pixels` of an edge); none when the pixel misses the box.
  std::optional<int> Pick(int x, int y, bool per_face, double edge_pixels = 1.5) const;
  // The view's half extents (the box's half diagonal, widened along the longer side).
  double HalfWidth() const;
  double HalfHeight() const;

 private:
  common::TBox3D box_{0, 0, 0, 0, 0, 0};
  int width_ = 100, height_ = 100;
  BoxRotation rotation_;
};

struct PaintBoxPoint {
  int x = 0, y = 0;
};

// One mouse drag over the box: pressed (tracking), moved past 2 pixels (turning), released
// (the turn kept) or cancelled (the turn taken back).
class PaintBoxDrag {
 public:
  // A button went down; `middle` for the middle one.
  void Press(PaintBoxPoint at, bool middle, const BoxRotation& current);
  // The mouse moved: the new rotation while turning. A left drag in painting mode that leaves
  // the 2-pixel square ends the tracking (it paints nothing more and turns nothing).
  std::optional<BoxRotation> Move(PaintBoxPoint to, bool rotation_mode);
  // Released: the last rotation when it turned (kept); the tracking ends.
  std::optional<BoxRotation> Release(PaintBoxPoint at, bool rotation_mode);
  // Esc, a lost capture or a mode change: the rotation the drag started from when it turned.
  std::optional<BoxRotation> Cancel();
  bool Tracking() const { return tracking_; }
  bool Turning() const { return turning_; }

 private:
  BoxRotation TurnedTo(PaintBoxPoint to) const;

  bool tracking_ = false, turning_ = false, middle_ = false;
  PaintBoxPoint press_;
  BoxRotation saved_;
};

}  // namespace modeller
