// The camera of the 3D views without GL: orientation, point looked at and model size, the zoom
// window and zoom matrix, the perspective projection and model-view matrices as the views load
// them, turns about a rotation centre, wheel, key and drag zooms, the rotation drag, fitting to a
// model box, projecting and un-projecting pixels, and the panels of the gadgets. The 3D window
// area owns one and loads its matrices into GL.
#pragma once

#include <cstdint>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "modeller/views/gl_viewport.hpp"
#include "modeller/views/view_matrix.hpp"

namespace modeller {

// Where a panel sits: kind 0 fills the window viewport; kind 1 spans (x, y) to (width, height)
// as far corner; kind 2 is width x height at corner 1 bottom-left, 2 top-left, 3 bottom-right,
// 4 top-right. In the window viewport's millimetres.
struct PanelLayout {
  std::int32_t kind = 0, corner = 0, x = 0, y = 0, width = 0, height = 0;
};

// The keys the camera answers.
enum class CameraKey { kPageUp, kPageDown, kLeft, kRight, kUp, kDown, kOther };

// A ray in model coordinates: from the near plane towards the far plane, direction of unit length.
struct PickRay {
  common::TPoint3D origin, direction, far_point;
};

class C3DCamera {
 public:
  explicit C3DCamera(std::vector<PanelLayout> panels = {{0, 0, 0, 0, 0, 0}});

  void ResetView();
  void SetDefaultView();
  // Model size = the box's largest extent and the point looked at its centre, when that is above 0.
  bool FitToBox(const common::TBox3D& bounds);

  // The window viewport in pixels and its pixel size; lays the panels out. `top_left_inset`:
  // the pixels of the window's top-left corner that something covers (the view's label), below
  // which a top-left panel starts.
  void LayoutPanels(const GLViewport& window_viewport, int top_left_inset = 0);
  const GLOrthoView& Panel(int index) const { return panels_[static_cast<std::size_t>(index)]; }
  int PanelCount() const { return static_cast<int>(panels_.size()); }

  Matrix4 ProjectionMatrix() const;  // of panel 0
  Matrix4 ModelViewMatrix() const;   // orientation x T(-point looked at)
  Matrix4 GadgetProjection(int panel) const;
  GLViewRect Viewport() const { return panels_[0].Rect(); }

  // Window coordinates (GL: origin bottom-left) of a model point, and back.
  bool Project(const common::TPoint3D& p, common::TPoint3D& window) const;
  bool UnProject(const common::TPoint3D& window, common::TPoint3D& p) const;
  // The ray under the centre of a client pixel (client y runs downwards from panel 0's top).
  bool PickRayAt(std::int32_t px, std::int32_t py, PickRay& ray) const;

  // Turns about an eye-space axis (0 x, 1 y, 2 z) through the rotation centre.
  void RotateAboutCentre(int axis, double angle);
  bool RotateByKey(CameraKey key, bool ctrl, bool shift);

  // Zoom rectangle and client rectangle in client pixels (y down).
  bool ZoomToRect(const PixelRect& zoom, const PixelRect& client);
  bool ZoomByWheel(int delta, bool invert, std::int32_t px, std::int32_t py, const PixelRect& client);
  bool ZoomByKey(CameraKey key, bool ctrl, bool shift, const PixelRect& client);
  void BeginZoom(const PixelRect& client, std::int32_t x, std::int32_t y);
  void ZoomTo(std::int32_t x, std::int32_t y);
  void EndZoom(bool commit);

  // Rotation drag. The centre: the point looked at unless zoomed in, where it is the surface
  // point under the start pixel (its depth, when the caller read one) or the middle of the pick
  // ray's run through the model box.
  void BeginRotate(std::int32_t x, std::int32_t y, bool constrained, const double* depth_at_start);
  // One step measured from the drag start; client centre (cx, cy). False when nothing changed.
  bool RotateTo(std::int32_t x, std::int32_t y, bool ctrl_held, bool middle_button, std::int32_t cx,
                std::int32_t cy);
  void EndRotate(bool commit);
  bool IsRotating() const { return rotating_; }
  // A pan step of the rotation drag (Ctrl with the middle button, and auto-scroll): the scroll
  // position moves by the cursor's travel since the last step, four pages across the client.
  bool PanTo(std::int32_t x, std::int32_t y, const PixelRect& client);

  void SetRotationCentre(const common::TPoint3D& p) { rotation_centre_ = p; }
  const common::TPoint3D& RotationCentre() const { return rotation_centre_; }

  // The view's state, as a saved view records it.
  Matrix4 orientation = MatrixIdentity();
  Matrix4 default_orientation = MatrixIdentity();
  Matrix4 zoom_matrix = MatrixIdentity();
  double zoom_factor = 1.0;
  std::int32_t zoom_window = 0;
  common::TRect2D full_window{-1, -1, 1, 1};
  common::TRect2D current_window{-1, -1, 1, 1};
  common::TPoint3D look_at{0, 0, 0};
  double model_size = 2.0;
  double scroll[2] = {0, 0};  // -1..1 per axis
  double page[2] = {1, 1};    // the scroll bars' page, 0..1 per axis

 private:
  void RotateAboutCentreAxis(const common::TPoint3D& axis, double angle);
  common::TBox3D ModelBox() const;
  common::TPoint3D ChooseRotationCentre(std::int32_t x, std::int32_t y, const double* depth) const;

  GLViewport window_viewport_;
  std::vector<PanelLayout> layout_;
  std::vector<GLOrthoView> panels_;
  common::TPoint3D rotation_centre_{0, 0, 0};

  // Drags.
  Matrix4 saved_orientation_ = MatrixIdentity();
  bool constrained_ = false, rotating_ = false;
  std::int32_t start_x_ = 0, start_y_ = 0;
  struct ZoomSave {
    common::TRect2D full, current;
    Matrix4 matrix;
    std::int32_t window = 0;
    double factor = 1, page[2] = {1, 1};
  } zoom_save_;
  PixelRect zoom_client_;
  std::int32_t zoom_cx_ = 0, zoom_cy_ = 0, last_x_ = 0, last_y_ = 0;
};

}  // namespace modeller
