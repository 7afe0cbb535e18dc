// The 3D scene view on a GL canvas (compatibility profile, entry points loaded once the context
// is current): the scene mesh drawn from vertex buffers through the camera; left drag rotates,
// right drag pans, the wheel zooms, Home resets; a click picks by a ray on the CPU. Its picture
// goes to image files at any size through a framebuffer object.
#pragma once

#include <wx/image.h>

#include <filesystem>
#include <vector>

#include "platform/gui/gl_canvas.hpp"
#include "platform/gui/prompt.hpp"
#include "views/scene/scene_mesh.hpp"

namespace viewer {

// GL buffers of one mesh in the current context.
class CSceneRenderer {
 public:
  CSceneRenderer() = default;
  CSceneRenderer(const CSceneRenderer&) = delete;
  CSceneRenderer& operator=(const CSceneRenderer&) = delete;
  ~CSceneRenderer();  // the context the buffers were made in must be current
  void Upload(const SceneMesh& mesh);
  // Clears the viewport's part of the target to the background and draws.
  void Draw(const CSceneCamera& camera, int x, int y, int width, int height, const PaletteColour& background);
  void Free();

 private:
  unsigned buffers_[4] = {0, 0, 0, 0};  // triangle positions, colours, line positions, colours
  int triangle_vertices_ = 0, line_vertices_ = 0;
};

class CPlot3DViewScene : public gui::GlCanvas {
 public:
  CPlot3DViewScene(wxWindow* parent, wxWindowID id = wxID_ANY, const wxSize& size = wxDefaultSize);
  ~CPlot3DViewScene() override;

  // Rebuilds the mesh (the camera keeps its turn; a new box re-centres it).
  void SetScene(const CGrid& main, const std::vector<SceneItem>& items, const SceneSettings& settings);
  CSceneCamera& camera() { return camera_; }
  const SceneMesh& mesh() const { return mesh_; }
  void SetBackground(const PaletteColour& c) { background_ = c; }

  CSceneViewState CaptureViewState() const { return camera_.CaptureViewState(); }
  bool RestoreViewState(const CSceneViewState& state) {
    const bool ok = camera_.RestoreViewState(state);
    if (ok) Refresh(false);
    return ok;
  }
  // Turns the view by the angle (radians) about the axis and repaints.
  void AnimationStep(const Point3& axis, double angle) {
    camera_.Rotate(axis, angle);
    Refresh(false);
  }

  // The item under a client pixel, or -1.
  int Pick(int x, int y) const;
  // White, the scene inside a margin of width / 50; false (nothing allocated) for a size out
  // of 1..100000, beyond the GL limits or beyond one image block, or without a usable context.
  bool RenderImage(int width, int height, wxImage& out);
  // Writes the picture to the path; on failure tells the user "Unable to save image file".
  bool RenderToImage(const std::filesystem::path& path, int width, int height, gui::Prompt& prompt);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  bool EnsureUploaded();

  CSceneCamera camera_;
  SceneMesh mesh_;
  CSceneRenderer renderer_;
  bool dirty_ = true;
  PaletteColour background_{255, 255, 255};
  wxPoint last_;
};

}  // namespace viewer
