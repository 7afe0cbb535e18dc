// The section view: a window that paints one cross-section through the palette (CSectionPainter),
// zooms with the wheel and pans with a dragged right button; its picture goes to image files at
// any size through a memory device context. The hosting frame gives it the section, palette and
// range and repaints it when they change.
#pragma once

#include <wx/image.h>
#include <wx/window.h>

#include <filesystem>
#include <functional>

#include "document/plot_document.hpp"
#include "document/plot_nodes.hpp"
#include "platform/gui/prompt.hpp"
#include "views/section/section_painter.hpp"

namespace viewer {

// Largest side of an exported picture; the pixels must also fit one image block.
inline constexpr int kMaxImageSide = 100000;

// White, the section drawn inside a margin of width / 50 pixels on every side. False, nothing
// allocated, for a size out of 1..kMaxImageSide or larger than an image block takes.
bool RenderSectionImage(CSectionPainter& painter, int width, int height, wxImage& out);

// What undo and the settings file keep of a section view: its zoom, the pan of the plane and
// its own copy of the grid and coordinate-label switches (each section view has its own).
struct CSectionViewState {
  double zoom = 1, pan_u = 0, pan_v = 0;
  int grid_mode = 0;          // 0 none, 1 equally spaced, 2 the solver's lines
  bool labels = false;        // coordinate labels
  bool has_switches = true;   // clear for a state stored before the views kept their switches
  // A zoom in 1e-3..1e6, a finite pan and a grid mode of 0..2.
  bool Valid() const;
};
// The state in an archive (zoom, pan u, pan v, int32 grid mode, int32 labels). Loading fails
// with the archive's generic error for a state that is not valid, and keeps `state` as it was;
// bytes that end after the pan (an older state) load without switches. The state must be the
// archive's last item.
void SerializeSectionViewState(common::Archive& ar, CSectionViewState& state);

class CPlot3DViewSection : public wxWindow {
 public:
  CPlot3DViewSection(wxWindow* parent, wxWindowID id = wxID_ANY, const wxSize& size = wxDefaultSize);

  CSectionPainter& painter() { return painter_; }
  // The section shown, whose information rectangle a left drag sets.
  void SetSection(CPlotSection* section) {
    section_ = section;
    painter_.SetSection(section);
    Refresh(false);
  }
  CPlotSection* section() const { return section_; }
  // Called after a dragged rectangle became the section's information rectangle (the main
  // frame shows its bar then).
  std::function<void()> on_info_rectangle;

  CSectionViewState CaptureViewState() const { return {painter_.zoom(), pan_u_, pan_v_, grid_mode_, labels_, true}; }
  // False, nothing changed, for a state that is not valid; one without switches keeps the view's.
  bool RestoreViewState(const CSectionViewState& state);
  // This view's grid (0 none, 1 equally spaced `spacing` apart, 2 the solver's lines) and
  // coordinate labels, in the colours given. A change of mode or labels is a user change of
  // the view (reported with the state before, an undo step); spacing and colours are not.
  void SetSwitches(int grid_mode, bool labels);
  void SetGridLook(double spacing, const wxColour& grid, const wxColour& labels);
  int grid_mode() const { return grid_mode_; }
  double grid_spacing() const { return grid_spacing_; }
  bool labels() const { return labels_; }
  // After the user zoomed or panned, with the state before (an undo step of the section view).
  std::function<void(const CSectionViewState& before)> on_view_changed;

  // The shown section's scalar variable, or none.
  const CSVarDescriptor* GetSectionVariable() const { return section_ != nullptr ? section_->scalar_variable() : nullptr; }

  // The document that takes new probes.
  void AttachDocument(CPlot3DDoc* doc) { doc_ = doc; }
  // A new probe at the plane point, u = DBL_MAX meaning the middle of the visible area; made
  // current when `select`. Null without a document or a section.
  CObjManProbe* PlaceProbe(double u, double v, bool select);
  // The pointer over the section: its plane and model point (for the probe window).
  std::function<void(double u, double v, const Point3& at)> on_pointer_moved;
  // A right click without a pan, at a client point: the host offers the view's menu ("&Move").
  std::function<void(const wxPoint& at)> on_context_menu;
  // "&Move": the main frame shows the probe window.
  std::function<void()> on_show_probe_window;
  void Move() {
    if (on_show_probe_window) on_show_probe_window();
  }

  // Writes the picture at the size to the path (".bmp" a bitmap, ".png" a PNG, else a JPEG);
  // on failure tells the user "Unable to save image file" and answers false.
  bool RenderToImage(const std::filesystem::path& path, int width, int height, gui::Prompt& prompt);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);

  CSectionPainter painter_;
  CPlotSection* section_ = nullptr;
  CPlot3DDoc* doc_ = nullptr;
  bool dragging_rect_ = false;
  wxPoint rect_from_;
  wxPoint drag_from_;
  double drag_pan_u_ = 0, drag_pan_v_ = 0;
  CSectionViewState drag_before_;
  bool panned_ = false;
  void OnRightUp(wxMouseEvent& event);
  double pan_u_ = 0, pan_v_ = 0;
  int grid_mode_ = 0;
  bool labels_ = false;
  double grid_spacing_ = 0;
  wxColour grid_colour_ = *wxBLACK, label_colour_ = *wxBLACK;
  void ApplySwitches();
};

}  // namespace viewer
