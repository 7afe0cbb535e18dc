// The 3D model view: the open project's model in perspective on a GL canvas, through the camera
// of the headless views, each object's box shaded in its component-type colour (custom colours
// where the node shows them, wireframe nodes as edges), the current object's edges in the
// current-object colour. A click makes the object under it current (Ctrl+click toggles it in
// the selection); with the select tool a drag from empty space draws a rubber band that adds
// what it meets to the selection; the pan/rotate tool's drag and the middle button turn the
// model about its centre, the zoom tool's drag zooms (Esc drops either), the wheel zooms about
// the cursor; Home shows the model from the default direction again.
#pragma once

#include <cstdint>
#include <memory>

#include "modeller/document/app/update_listener.hpp"
#include "modeller/solver-run/control/run_services.hpp"
#include "modeller/views/camera_3d.hpp"
#include "modeller/views/view_history.hpp"
#include "platform/gui/gl_canvas.hpp"

namespace modeller {
class CAppObj;
class CKelviaDoc;
class CPreprocModelData;
}  // namespace modeller

namespace modeller::ui {

// The first 3D view made answers the solver runs' picture requests (and gives the project file's
// header its picture) until it goes.
class C3DView : public gui::GlCanvas, public IUpdateListener, public IViewStateHolder, public IProjectReports {
 public:
  C3DView(wxWindow* parent, wxWindowID id, CAppObj& app);
  ~C3DView() override;

  // Draws the scene into the back buffer (a paint then shows it); false without a GL context.
  bool Render();
  const C3DCamera& Camera() const { return camera_; }
  // The object whose box the ray under the client pixel meets first, or null; `face`: the face
  // of its box (in the container's axes) the ray enters through.
  CNodeObj* PickAt(int x, int y, int* face = nullptr);
  void ShowWholeModel();
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;

  // The view's history: states saved after each turn, zoom and reset.
  void CaptureViewState(CViewUndoState& state) override { CaptureCameraState(camera_, state); }
  void ApplyViewState(const CViewUndoState& state) override;
  void ViewPrevious() { history_.StepBack(); }
  void ViewNext() { history_.StepForward(); }
  const CViewUndoQueue& History() const { return history_; }
  // The rubber band's corners while one is drawn (empty otherwise), client pixels.
  PixelRect RubberBand() const;

  // The run's picture: the model from the default view, 250 x 250 pixels with a white margin of
  // 10, as a 24-bit PCX file; the user's view is back afterwards. False, and no file, without
  // a GL context, framebuffer or disk.
  bool SaveViewImage(const std::string& path) override;
  // No project report from the view.
  bool WriteProjectReport(const std::string&, int, bool) override { return false; }

 private:
  CKelviaDoc* Document() const;
  std::unique_ptr<CPreprocModelData> ModelData() const;
  void LayOutCamera(const CPreprocModelData* data);
  // The model through the camera into the bound framebuffer's viewport.
  void DrawModel(const CPreprocModelData& data);
  void DrawRubberBand();
  // The rubber band's objects added to the selection, the root and the container edited never.
  void SelectInRect();
  void OnMouse(wxMouseEvent& event);

  CAppObj& app_;
  C3DCamera camera_;
  bool fit_pending_ = true;
  bool armed_ = false, rotating_ = false, zooming_ = false, banding_ = false, refused_ = false, middle_ = false;
  wxPoint band_from_, band_to_;
  bool owns_header_picture_ = false;
  CViewUndoQueue history_{*this};
  wxPoint pressed_at_;
};

}  // namespace modeller::ui
