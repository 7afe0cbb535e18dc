// The frames that show the result beside the main frame: the 3D scene, the section and the
// palette. Each holds its view and shows the document's data in it; a view keeps no pointer into
// the document once it is told to forget it (before a reread or an empty document).
#pragma once

#include <wx/aui/auibar.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "document/plot_document.hpp"
#include "platform/actions/action_table.hpp"
#include "platform/gui/dib_image.hpp"
#include "platform/gui/frames.hpp"
#include "shell/settings_records.hpp"
#include "views/palette/palette.hpp"
#include "views/palette/range_view.hpp"
#include "views/scene/scene_view.hpp"
#include "views/section/section_view.hpp"
#include "tracing/particle_animation.hpp"

namespace viewer::shell {

// The frame's own part of its title ("TITLE - 3D"); the palette frame keeps its title.
enum class FrameKind { model, section, palette };
const char* FrameName(FrameKind kind);

class CFloatingFrame : public gui::FloatingFrame {
 public:
  CFloatingFrame(gui::FrameListener* listener, wxFrame* main_frame, FrameKind kind, const std::string& doc_title);
  // Tells the listener while this frame is still whole (the base would tell it too late).
  ~CFloatingFrame() override;
  FrameKind Kind() const { return kind_; }
  // Retitles the frame for the document's title (empty: "Untitled"); the palette keeps its own.
  void Retitle(const std::string& doc_title);
  wxWindow* View() const { return view_; }
  CPlot3DViewScene* Scene() const;
  CPlot3DViewSection* Section() const;
  // The palette frame's range view (null in the other frames).
  CRangeView* Range() const;
  // The range view's document, the program's units (which must outlive the frame) and the
  // current palette; the other frames ignore it.
  void AttachRange(CPlot3DDoc& doc, common::CUnitsTable& units, const CPalette& palette);
  // Shows the document's result in the view (the scene's components, the current section, the
  // 3D view's variable range on the palette); an empty document shows nothing.
  void ShowDocument(const CPlot3DDoc& doc, const CPalette& palette);
  // The views' look from the Options dialog's records (colours, grid); kept for the next show.
  void ApplySettings(const CModelViewSettings& model, const CSectionViewSettings& section);
  // The document the view's keys act on and whose current node its status bar follows.
  void AttachDocument(CPlot3DDoc* doc);
  // Drops every pointer into the document (the section the section view paints).
  void ForgetDocument();
  // The variable the 3D view's surfaces show: the one chosen (by name, so that it outlives a
  // reread), else the document's default for the view.
  const CSVarDescriptor* SurfaceVariable(const CPlot3DDoc& doc) const;
  void SetSurfaceVariable(const CSVarDescriptor* v) { surface_variable_ = v != nullptr ? v->name() : std::string(); }
  class CStatusBar_Main* StatusBar() const { return status_; }
  // The view's picture at the DIB's size (24 bits a pixel), as "Save Image As" writes it;
  // false when it cannot be made at that size.
  bool RenderImage(gui::TDIBMem& dib);
  // The view's part in the document's undo history and settings file (null for the palette).
  IUndoableView* UndoView() const { return undo_view_.get(); }
  // The document's kind of undo step for this view (kUndoStepDocument for the palette).
  int UndoStepKind() const;

  // The scene views (3D, section) export images; the palette does not.
  bool HasSceneView() const { return kind_ != FrameKind::palette; }

  // The view changed the document (a mark-up or probe inserted): the frames show it.
  std::function<void()> on_document_changed;

  // The 3D view's streamline animation ("&Start Animation"): particles along the streamlines
  // shown, moved on a 40 ms timer by the streamline record; false without streamlines.
  bool ToggleStreamlineAnimation();
  bool StreamlineAnimationRunning() const { return animation_timer_.IsRunning(); }
  void StreamlineAnimationTick();
  // Stops the timer and lets go of the lines the particles move along, so that nothing reads
  // them while they are rebuilt; the next showing of the document takes them again.
  void StopStreamlineAnimation();
  wxTimer& AnimationTimer() { return animation_timer_; }
  // The particles as they stand at a flow time (the animation's ticks and the movie's frames);
  // none clears them.
  void ShowParticlesAt(double flow_time);
  void ClearParticles();
  // The longest flow time along the lines shown (0 without lines) and the rules the particles
  // move by.
  double LongestAnimatedTime() const;
  const ParticleRules& particle_rules() const { return particle_rules_; }
  // The frame's own actions (the 3D view's directions, reset and mark-ups, the section view's
  // probe) and the directions' bar (null but in the 3D frame).
  const actions::ActionTable& ViewActions() const { return view_actions_; }
  wxAuiToolBar* DirectionBar() const { return direction_bar_; }

  // Default size of a view frame without a stored placement.
  static wxSize DefaultSize();
  // This frame's own default size: a view frame's DefaultSize, the palette frame's the size that
  // holds its legend and every button of its bar.
  wxSize OwnDefaultSize() const { return own_default_size_; }

 private:
  wxSize own_default_size_;
  // The lines shown, their particles' colour and the rules, taken at each ShowDocument.
  std::vector<const std::vector<StreamPoint>*> animated_lines_;
  ParticleRules particle_rules_;
  float particle_size_ = 4;
  double flow_time_ = 0;
  wxTimer animation_timer_;
  gui::FrameListener* listener_;
  FrameKind kind_;
  wxWindow* view_ = nullptr;
  class CStatusBar_Main* status_ = nullptr;
  std::string surface_variable_;
  const CPlot3DDoc* doc_ = nullptr;
  CPlot3DDoc* attached_ = nullptr;  // the document the view's commands change
  CModelViewSettings model_settings_;
  CSectionViewSettings section_settings_;
  std::vector<Point3> probe_positions_;  // what the section view draws
  actions::ActionTable view_actions_{"3D frame"};
  wxAuiToolBar* direction_bar_ = nullptr;
  // The program's grid mode last given to the section view: only a change of it overrides the
  // view's own switch (every redraw reapplies the settings).
  std::optional<std::int32_t> applied_grid_mode_;
  std::unique_ptr<IUndoableView> undo_view_;
  // The section's zoom and pan outlive redrawing the same document; a new one starts afresh.
  bool new_document_ = true;
};

// What the 3D view shows of the document: every component of the components tree with its
// node's display mode, hidden nodes hidden; the surface variable over its palette range.
std::vector<SceneItem> SceneItemsOf(const CPlot3DDoc& doc);
SceneSettings SceneSettingsOf(const CPlot3DDoc& doc, const CSVarDescriptor* variable, const CPalette& palette);
// The document's sections at the settings' opacity, and the variable's extreme markers when the
// settings show them.
SceneOverlays SceneOverlaysOf(const CPlot3DDoc& doc, const SceneSettings& settings, const CModelViewSettings& look);
// The document's probes (not hidden), as both views draw them.
std::vector<Point3> ProbePositionsOf(const CPlot3DDoc& doc);
// The section's vectors as the section view draws them: on when the section shows a vector
// variable, the settings' counts of the plane's two model axes.
SectionVectorStyle SectionVectorsOf(const CPlotSection* section, const CSectionViewSettings& look);
// A stored colour (red in the low byte) as the views take it.
PaletteColour ColourOfRef(ColorRef c);
wxColour WxColourOfRef(ColorRef c);
// A value of the variable in the program's current unit of its category, and that unit's name
// (SI and no name without units or a category).
double ShownValue(const CPlot3DDoc& doc, const CSVarDescriptor& v, double si);
std::string ShownUnit(const CPlot3DDoc& doc, const CSVarDescriptor& v);
// The variable the palette shows: the one last chosen for the scene, else the 3D view's default.
const CSVarDescriptor* SceneVariableOf(const CPlot3DDoc& doc);

}  // namespace viewer::shell
