// The 3D view's camera: a rotation about the model box's centre, a zoom and a pan, shown in
// orthographic projection with the box's diagonal filling the smaller side at zoom 1. It maps
// model points to pixels (x right, y down from the top left) and pixels to picking rays.
#pragma once

#include <array>

#include "common/archive/archive.hpp"
#include "grids/grid.hpp"

namespace viewer {

// What undo and the settings file keep of a 3D view: the 4 x 4 rotation matrix (rows first),
// the zoom and the pan.
struct CSceneViewState {
  std::array<double, 16> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double zoom = 1, pan_x = 0, pan_y = 0;
};

// Whether the state can be shown: a rotation (finite, orthonormal within 1e-6), a zoom in
// 1e-4..1e6, a finite pan.
bool IsValidSceneViewState(const CSceneViewState& state);
// The state in an archive: the 16 matrix doubles, zoom, pan x, pan y. Loading fails with the
// archive's generic error for a state that is not valid, and keeps `state` as it was.
void SerializeSceneViewState(common::Archive& ar, CSceneViewState& state);

class CSceneCamera {
 public:
  void SetBox(const Point3& min, const Point3& max);
  // Looking down -z with x to the right and y up, zoom 1, no pan.
  void Reset();
  // Turns the model by the angle (radians) about an axis given in view coordinates.
  void Rotate(const Point3& axis, double angle);
  void Zoom(double factor);
  // Moves the picture by pixels of a view of the given size.
  void PanPixels(double dx, double dy, int width, int height);

  CSceneViewState CaptureViewState() const;
  // False, nothing changed, for a state that is no rotation (non-finite, not orthonormal within
  // 1e-6), a zoom out of range or a non-finite pan: such a state can only come from a damaged file.
  bool RestoreViewState(const CSceneViewState& state);

  // Perspective puts the eye at twice the box's diagonal from its centre; the picture at the
  // centre's depth keeps the orthographic scale.
  void SetPerspective(bool on) { perspective_ = on; }
  bool perspective() const { return perspective_; }
  // The seven scene directions: the model seen from the front (+z), back, left (-x), right, top
  // (+y), bottom and the isometric corner (+x +y +z), y up where it can be; pan and zoom stay.
  enum Direction : int { kFront = 0, kBack, kLeft, kRight, kTop, kBottom, kIsometric };
  void SetDirection(int direction);
  // Centres the view on the box and zooms so that its diagonal fills the smaller side; false,
  // nothing changed, for an empty or non-finite box.
  bool ZoomToBox(const Point3& min, const Point3& max);

  // Pixels per model unit for a view of the size (at the centre's depth in perspective).
  double Scale(int width, int height) const;
  // Model point to view coordinates (x right, y up, z towards the eye) and to pixels.
  Point3 ToView(const Point3& p) const;
  Point3 ToPixel(const Point3& p, int width, int height) const;  // z: the view depth
  // The ray through a pixel's centre: a point in front of the whole box and the direction into it.
  void PixelRay(double px, double py, int width, int height, Point3& origin, Point3& direction) const;

  // GL matrices (column-major): orthographic projection for the size, and model to view.
  std::array<double, 16> Projection(int width, int height) const;
  std::array<double, 16> ModelView() const;

  const std::array<double, 9>& rotation() const { return rotation_; }  // rows first
  double zoom() const { return zoom_; }
  double diagonal() const { return diagonal_; }

 private:
  Point3 centre_;
  double diagonal_ = 1;
  std::array<double, 9> rotation_{1, 0, 0, 0, 1, 0, 0, 0, 1};
  double zoom_ = 1, pan_x_ = 0, pan_y_ = 0;  // pan in model units of the view plane
  bool perspective_ = false;
  double EyeDistance() const { return 2 * diagonal_; }
};

}  // namespace viewer
