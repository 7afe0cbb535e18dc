// The 3D scene view on a GL canvas (compatibility profile, entry points loaded once the context
// is current): the scene mesh drawn from vertex buffers through the camera; left drag rotates,
// right drag pans, the wheel zooms, Home resets; a click picks by a ray on the CPU. Its picture
// goes to image files at any size through a framebuffer object.
#pragma once

#include <wx/image.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/gl_canvas.hpp"
#include "platform/gui/prompt.hpp"
#include "views/scene/scene_mesh.hpp"
#include "views/scene/label_overlay.hpp"
#include "views/scene/scene_document.hpp"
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

  // Triangle positions, colours, line positions, colours, translucent positions, colours,
  // palette-textured positions, their texture coordinates.
  static constexpr int kBuffers = 8;
  unsigned buffers_[kBuffers] = {0, 0, 0, 0, 0, 0, 0, 0};
  int triangle_vertices_ = 0, line_vertices_ = 0, block_line_vertices_ = 0, translucent_vertices_ = 0;
  int palette_vertices_ = 0;
  unsigned palette_texture_ = 0;  // one-dimensional, 256 texels
  void DrawPaletteFaces() const;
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
  // The streamline animation's particles: 3 floats and 3 colour bytes each, drawn as points of
  // `particle_size` pixels (client arrays: they change every tick).
  std::vector<float> particles;
  std::vector<std::uint8_t> particle_colours;
  float particle_size = 4;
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
  // The streamline animation's particles (none: no animation), each in its colour.
  void SetParticles(std::vector<float> xyz, std::vector<std::uint8_t> rgb, float size) {
    renderer_.particles = std::move(xyz);
    renderer_.particle_colours = std::move(rgb);
    renderer_.particle_size = size;
    Refresh(false);
  }
  std::size_t ParticleCount() const { return renderer_.particles.size() / 3; }
  const std::vector<float>& Particles() const { return renderer_.particles; }
  // "Visualize Scalar Using Fog": slices of the field across the block, normal to the model axis
  // nearest the line of sight, each texel `opacity` (0..20) twentieths of a quarter opaque; the
  // slices' textures are made when switched on (and with each new scene) and freed when off.
  void SetFog(bool on, const CScalarField* field, const CPalette& palette, double min, double max, int opacity);
  bool fog() const { return fog_; }
  // The fog's opacity (0..20) alone; the slices are made again while the fog is on.
  void SetFogOpacity(int opacity);
  int fog_opacity() const { return fog_opacity_; }
  // The wheel zooms in when turned away from the user, or towards the user when reversed.
  void SetReverseWheel(bool reverse) { reverse_wheel_ = reverse; }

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

  // The document the keys act on (Tab, Shift+Tab, Page Up, Page Down, Escape, Insert, Delete)
  // and whose nodes ZoomToObject fits; none leaves the keys to the view's own.
  void AttachDocument(CPlot3DDoc* doc) { doc_ = doc; }
  // 0, nothing done, without a document or when the node has no box; else the view fitted to it.
  int ZoomToObject(const CObjManNode* node);
  void SetPerspective(bool on) {
    camera_.SetPerspective(on);
    Refresh(false);
  }
  // "Reset View" (the Home key): the camera as a new view has it, one undoable change.
  void ResetView();
  // One of the seven scene directions (CSceneCamera::Direction).
  void ShowDirection(int direction) {
    const CSceneViewState before = camera_.CaptureViewState();
    camera_.SetDirection(direction);
    Refresh(false);
    ViewChanged(before);
  }
  // The direction commands (command::kViewDirectionFirst, front, to the isometric view); false
  // for another command.
  bool HandleCommand(int id);
  // The status bar of the frame: mode 1 with the current variable's name in pane 1 while there
  // is one, else mode 0. Called by the frame when the document's current node changes.
  std::function<void(int mode, const std::string& pane1)> on_status;
  void UpdateStatus(const std::string& surface_variable);
  // In mode 1 pane 0 follows the pointer: the current variable's value at the model point under
  // it (on a component or a section, in the current unit), empty over nothing or where the
  // field has no value. The frame sets the pane's text.
  std::function<void(int pane, const std::string& text)> on_pane_text;
  std::string PointerValueText(int x, int y) const;
  // The variables of the current node and of the view's painting (none without a document).
  const CSVarDescriptor* GetCurrentVariable(const std::string& surface_variable) const {
    return doc_ != nullptr ? SceneCurrentVariable(*doc_, surface_variable) : nullptr;
  }
  const CSVarDescriptor* GetDisplayVariable(const std::string& surface_variable) const {
    return doc_ != nullptr ? SceneDisplayVariable(*doc_, surface_variable) : nullptr;
  }

  // A click without a drag: the item under it (-1 for none) and, while measuring, the vertex
  // under it; a double click on a marker.
  std::function<void(int item)> on_item_picked;
  // A key changed the document (its current node, a section added or deleted): the owner
  // shows it again in every view.
  std::function<void()> on_document_changed;
  bool measure_picking = false;  // while the measure window is shown
  std::function<void(const Point3& vertex)> on_vertex_picked;
  std::function<void(const SceneMarker& marker)> on_marker_double_click;

  // After the user changed the view (a drag ended, the wheel, Home, a direction, a zoom to an
  // object), with the state before: the document records it as an undo step of the 3D view.
  std::function<void(const CSceneViewState& before)> on_view_changed;

  // The mark-up labels drawn over the scene (not owned: the host sets them again before a
  // label goes; the selected one with its box and handles). A left press on a label drags it (a handle or its body) instead of turning.
  void SetLabels(const std::vector<CObjManLabel*>& labels, const CObjManLabel* selected) {
    labels_ = labels, selected_label_ = selected;
    Refresh(false);
  }
  // A double click while a label is the document's current node: by default its properties
  // dialog (modal), the scene repainted for its preview.
  std::function<void(CObjManLabel& label)> on_edit_label;
  // After a label drag ended.
  std::function<void(CObjManLabel* label)> on_label_moved;
  // The label's box in a view of the size (a text measured in its font).
  LabelBox MeasureLabel(const CObjManLabel& label, int width, int height) const;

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
  void OnLeave(wxMouseEvent& event);
  bool EnsureUploaded();
  void ShowPointerValue(const std::string& text);
  const CSVarDescriptor* status_variable_ = nullptr;  // while in mode 1
  std::string pane0_;

  CSceneCamera camera_;
  CPlot3DDoc* doc_ = nullptr;
  bool dragged_ = false;
  bool fog_ = false;
  const CGrid* main_ = nullptr;
  const CScalarField* fog_field_ = nullptr;
  const CPalette* fog_palette_ = nullptr;
  double fog_min_ = 0, fog_max_ = 1;
  int fog_opacity_ = 8;
  bool reverse_wheel_ = false;
  void BuildFog();
  std::vector<CObjManLabel*> labels_;
  const CObjManLabel* selected_label_ = nullptr;
  CLabelDrag label_drag_;
  // Draws the labels over the viewport (x, y from the target's lower left).
  void DrawLabels(int x, int y, int width, int height) const;
  CSceneViewState drag_before_;
  void ViewChanged(const CSceneViewState& before) {
    if (on_view_changed) on_view_changed(before);
  }
  SceneMesh mesh_;
  CSceneRenderer renderer_;
  bool dirty_ = true;
  PaletteColour background_{255, 255, 255};
  wxPoint last_;
};

}  // namespace viewer
