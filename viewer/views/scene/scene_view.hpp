// The 3D scene view on a GL canvas (compatibility profile, entry points loaded once the context
// is current): the scene mesh drawn from vertex buffers through the camera; left drag rotates,
// right drag pans, the wheel zooms, Home resets; a click picks by a ray on the CPU. Its picture
// goes to image files at any size through a framebuffer object.
#pragma once

#include <wx/image.h>

#include <array>
#include <filesystem>
#include <vector>

#include "platform/gui/gl_canvas.hpp"
#include "platform/gui/prompt.hpp"
#include "views/scene/scene_mesh.hpp"
#include "views/scene/scene_overlays.hpp"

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
  // Draws `count` vertices from a position buffer and a colour buffer of `channels` bytes each.
  void DrawArrays(unsigned mode, unsigned positions, unsigned colours, int channels, int first, int count) const;
  void DrawPlanes(bool opaque) const;
  void DrawTriad(const CSceneCamera& camera, int x, int y, int width, int height) const;

  // Triangle positions, colours, line positions, colours, translucent positions, colours.
  unsigned buffers_[6] = {0, 0, 0, 0, 0, 0};
  int triangle_vertices_ = 0, line_vertices_ = 0, block_line_vertices_ = 0, translucent_vertices_ = 0;
  struct Plane {
    std::array<Point3, 4> corners;
    double s0 = 0, s1 = 1, t0 = 0, t1 = 1;  // texture coordinates of the corners
    unsigned texture = 0;
    bool opaque = true;
  };
  std::vector<Plane> planes_;
  bool clip_on_ = false;
  std::array<double, 4> clip_plane_{0, 0, 0, 0};

 public:
  // The axes triad in the lower left corner (x red, y green, z blue).
  bool show_triad = true;
};

class CPlot3DViewScene : public gui::GlCanvas {
 public:
  CPlot3DViewScene(wxWindow* parent, wxWindowID id = wxID_ANY, const wxSize& size = wxDefaultSize);
  ~CPlot3DViewScene() override;

  // Rebuilds the mesh (the camera keeps its turn; a new box re-centres it).
  void SetScene(const CGrid& main, const std::vector<SceneItem>& items, const SceneSettings& settings);
  // The same with sections, streamlines, probes, extreme markers and the clip.
  void SetScene(const CGrid& main, const std::vector<SceneItem>& items, const SceneSettings& settings,
                const SceneOverlays& overlays);
  void ShowTriad(bool show) {
    renderer_.show_triad = show;
    Refresh(false);
  }
  // The marker (index into mesh().markers) under a client pixel, or -1.
  int PickMarker(int x, int y) const;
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
