// The viewer's document of one result file: the file's data as the reader made it (adopted whole),
// the component node tree built over it, the derived data of the current frame and the plotting
// state (sections, streamlines, probes, labels, tables, XY plots) with its undo history.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/files/file_ops.hpp"
#include "components/plot_component.hpp"
#include "components/quantities.hpp"
#include "document/command_ids.hpp"
#include "document/data_centre_tables.hpp"
#include "document/param_categories.hpp"
#include "document/objman_nodes.hpp"
#include "document/plot_nodes.hpp"
#include "document/report_settings.hpp"
#include "document/streamtrace_settings.hpp"
#include "fields/plot_context.hpp"
#include "fields/scalar_field.hpp"
#include "fields/variables.hpp"
#include "grids/grid.hpp"
#include "resultfile/result_data.hpp"

namespace common {
class IUserPrompt;
class CUnitsTable;
class CTexturesLibsContainer;
}

namespace viewer {

class CPlot3DState;
class CXyPlotSingleGraph;
class CXyPlotNode;
class CXyPlotMultipleGraphs;
class CXyPlotPoint;
class CXyPlot;
struct XyScaleSettings;
struct XyAxisRanges;

// What a run of the automatic visualization did: not run without a velocity field; cancelled
// during its first phase (no animation then).
struct AutoVisualizationResult {
  bool handled = false;
  bool cancelled = false;
  int made = 0;
};

// The colour of a component the block gives no appearance (COLORREF).
constexpr std::uint32_t kDefaultComponentColour = 0x808080;

// Undo flags: the parts of the plotting state a change captures.
constexpr std::uint32_t kUndoNodeStates = 0x1, kUndoSections = 0x2, kUndoStreamlines = 0x4, kUndoVariables = 0x8,
                        kUndoViewStates = 0x10, kUndoViewSettings = 0x20, kUndoXyPlots = 0x40, kUndoProbes = 0x80, kUndoLabels = 0x100,
                        kUndoTables = 0x200;
constexpr std::uint32_t kUndoAll = 0x3CF;

// A view whose own state (camera, zoom, pan) takes part in the document's undo history: it gives
// its state as bytes and takes such bytes back.
class IUndoableView {
 public:
  virtual ~IUndoableView() = default;
  virtual std::vector<std::uint8_t> SaveViewState() const = 0;
  virtual void RestoreViewState(std::span<const std::uint8_t> state) = 0;
  // The view's copy of its settings (colours, switches) as bytes, and back; a view without one
  // gives none. Bytes it cannot read leave its settings as they are.
  virtual std::vector<std::uint8_t> SaveViewSettings() const { return {}; }
  virtual void RestoreViewSettings(std::span<const std::uint8_t>) {}
};

// The kinds of undo steps: the document's plotting state, the 3D view's, the section view's.
constexpr int kUndoStepDocument = 0, kUndoStepScene = 1, kUndoStepSection = 2;

// The document adopts a result file's data whole (AdoptResult) and adds the plotting state and
// what is built over the component tree.
class CPlot3DDoc : public IPlotArchiveContext, public PlotResultData {
 public:
  CPlot3DDoc();
  ~CPlot3DDoc() override;

  void ClearResultData();
  // Empties the document and takes the data read (its previous result and plotting state go).
  void AdoptResult(PlotResultData&& data);
  // After the component tree was built over the adopted data: monitors find their probe
  // components, and every frame read takes the tree's rules (ApplyTreeToFrame).
  void ApplyComponentTree();
  // The tree's rules for one frame read: fans of the block's unsigned kind report flows without a
  // sign; the frame's heat powers summed into the component nodes when it is the current one.
  void ApplyTreeToFrame(int frame);
  void SumComponentPowers();
  void ComputeComponentExtremes(int frame);
  void BuildModelStatistics();
  // Rebuilds the three data-centre tables of the current frame and appends their totals.
  void BuildDataCentreStatistics();
  // Sorts the shown frame's parameters into their categories; lookups search them in order.
  void AssignParameterCategories();
  void ClearParameterCategories() { parameter_categories.Clear(); }
  const CModelParam* FindModelParameter(const std::string& name) const;
  // Every category but the hidden one in RTF or HTML; HTML adds the data-centre tables.
  std::string FormatModelParameters(bool rtf) const;
  void ComputeModelExtent();
  void BuildFlatComponentList();
  void ChooseDefaultVariables();
  // After a load: expands the tree's top, or builds the flat list; frame 0 current; statistics.
  void FinishLoad();

  // Makes a node the current one (0x10, which brings 0x8 to everything below it), or the
  // outermost collapsed group holding it; none clears it. Sets the current kind.
  void SelectNode(CObjManNode* node);

  // Keyboard navigation: the next (previous) sibling, wrapping; the parent when alone; the top
  // level cycles components, sections, streamlines (other top-level groups: no current node).
  void SelectNextNode();
  void SelectPreviousNode();
  void CollapseToParent();
  void SelectFirstChild();
  // Hiding with the list of recently hidden nodes (newest last), and display modes.
  void SetNodeHidden(CObjManNode* node);
  void SetNodeHiddenState(CObjManNode* node, bool hide);
  // Unhides entry n of the recently hidden list counted from the newest; false when none.
  bool UnhideRecent(std::size_t n);
  std::size_t RecentlyHiddenCount();
  void ApplyNodeCommand(CObjManNode* node, int mode);

  // The plotting groups, section "S1", the boundary detector and the velocity interpolator,
  // made after a result is read.
  void CreatePlotGroups();

  // Sections.
  CPlotSection* AddSection(const std::string& name, bool select, const CSVarDescriptor* scalar,
                           const CVVarDescriptor* vector);
  std::uint64_t SetSectionNormal(int normal, CPlotSection* section);
  std::uint64_t MoveSectionTo(int normal, double position, CPlotSection* section);
  void MoveSectionPlane(int normal, double position, CPlotSection* section);
  void MoveSectionByKey(bool up, int step, CPlotSection* section);
  // Switches the section's clip of the 3D picture and its side (0 "+", anything else "-").
  void SetSectionClip(CPlotSection* section, bool on, int side);
  void SetCurrentSection(CObjManSection* node);
  CPlotSection* GetCurrentSection() const;
  void SetSectionScalarVariable(const CSVarDescriptor* v, CPlotSection* section);
  void SetSectionVectorPaintVariable(const CSVarDescriptor* v, CPlotSection* section);
  void SetSectionVectorVariable(const CVVarDescriptor* v, CPlotSection* section);
  void SetSectionRange(CSVarDescriptor* v, double min, double max);
  void SetSectionRangeAuto(CSVarDescriptor* v, double min, double max);
  void DeleteSectionNode(CObjManNode* node);
  void DeleteSectionGroupNode(CObjManNode* group);
  void GetAxisRange(int normal, double& min, double& max) const override;
  // Makes every section and probe take the current fields.
  void UpdatePlotFields();

  // Streamlines.
  CPlotStreamtrace* AddStreamtrace(const std::string& name, CObjManNode* group, const CPlotStreamtrace* source,
                                   int select, const Point3* start, std::int32_t mode);
  void MoveStreamtraceStart(const Point3& p, CPlotStreamtrace* line);
  void MoveStreamtraceGroup(const Point3& offset, CObjManNode* group);
  void DeleteStreamtraceNode(CObjManNode* node);
  void DeleteStreamtraceGroupNode(CObjManNode* group);
  void SetStreamlineVariable(const CSVarDescriptor* v);
  const CSVarDescriptor* GetStreamlineVariable() const;
  CPlotStreamtrace* GetCurrentStreamtrace() const;
  void AttachVelocityField(CPlotStreamtrace* line) const;
  Point3 ClampInsideDomain(const Point3& p) const override;
  bool BuildVelocityInterpolator();
  void BuildBoundaryDetector();

  // Streamlines placed over the model: seeds at the flow openings and around powered
  // components, then at the centres of the cells of an L x L x L coverage grid over the model box
  // that no line passes. Replaces the automatic lines of an earlier run. Returns how many lines
  // it made; nothing (-1) without a velocity field.
  // The seed density is the settings'. The command (ribbons, rods or particles)
  // chooses the animation defaults; the progress may cancel.
  AutoVisualizationResult RunAutomaticVisualization(int command = command::kAnimateRibbons, ILoadProgress* progress = nullptr);
  // Streamline kind, injector, sizes scaled by 1 / scale, opacity and last command for an
  // animation command.
  void SetAnimationDefaults(int command, double scale);
  // 8 x 8 x 8 streamlines evenly over the model box shrunk by 5 % at each end, in a new group;
  // the number made, -1 without a velocity field.
  int RunRegularGridAnimation();
  // The scalar variable streamlines of an animation are coloured with: the first captioned
  // "Temperature", else "Velocity Magnitude" (component-only variables skipped); null for none.
  const CSVarDescriptor* AnimationColourVariable() const;

  // Probes and mark-ups.
  CObjManProbe* AddProbe(const Point3& p, const std::string& name, bool select);
  // A point in client pixels of a view of the given size (none: a 1 x 1 rectangle).
  CObjManLabel* AddLabelObject(int x, int y, int kind, int client_width = 0, int client_height = 0);
  void DeleteProbeNode(CObjManNode* node);
  // Results tables: appended to the tables group and selected, or removed; one undo step each.
  CObjManTable* AddTableNode(std::unique_ptr<CObjManTable> table);
  void DeleteTableNode(CObjManNode* node);
  void DeleteLabelNode(CObjManNode* node);

  // XY plots. A new plot copies the source's settings, else those of the last single graph
  // chosen, else takes the defaults and the default variable; its two points cross the domain
  // along x through its centre. Both are one undo step.
  CXyPlotSingleGraph* AddXyPlot(const std::string& name, const CXyPlotSingleGraph* source, bool select);
  // At the index (-1 appends) of the given plot, else of the current one; null without a plot.
  CXyPlotPoint* InsertXyPlotPoint(CXyPlotSingleGraph* plot, const Point3& at, long index);
  // A line keeps at least two points: deleting a point of a two-point line is refused (false);
  // resetting keeps the first and last points (null: the active plot).
  bool DeleteXyPlotPointNode(CXyPlotPoint* point);
  bool ResetXyPlot(CXyPlotSingleGraph* plot);
  // A plot of the container, of either kind.
  void DeleteXyPlotNode(CXyPlotNode* plot);
  // Several graphs in one plot. Adding a graph to the active plot: a single graph becomes the
  // first of a new plot of several graphs (at its place in the container); the new graph takes
  // the points and axes of the last one, the next variable none of the plot's graphs shows and a
  // colour of its own; the plot of several graphs is then the active one. Null without an active
  // plot. Separating puts the graphs of the active plot of several graphs (or of the one holding
  // the active graph) back into the container at its place, the first one active; false when
  // there is none. Each one undo step.
  CXyPlotSingleGraph* AddGraphToXyPlot();
  bool SeparateXyGraphs();
  // The plot of several graphs that the active plot is or belongs to; none.
  CXyPlotMultipleGraphs* ActiveMultipleGraphs() const;
  // The active plot, a single graph or several graphs drawn together.
  CXyPlotNode* GetCurrentXyPlot() const { return current_xy_plot; }
  // The active plot when it is a single graph (the one the editing commands change), else none.
  CXyPlotSingleGraph* GetCurrentSingleGraph() const;
  // The active plot (0x20): one undo step when it changes.
  void SetCurrentXyPlot(CXyPlotNode* plot);
  // Every plot's samples on the current fields.
  void RebuildXyPlots();
  // The plot that carries 0x20 after the plots were replaced.
  void FindActiveXyPlot();
  // The options dialog's OK: the line and both axes; the count of intermediate points (the
  // samples rebuilt). Each a step of the history when it changed anything (true), else none.
  bool SetXyPlotSettings(CXyPlotSingleGraph* plot, const XyScaleSettings& line, const XyAxisRanges& x,
                         const XyAxisRanges& y);
  bool SetXyPlotIntermediateCount(CXyPlotSingleGraph* plot, int count);
  // The plot's variable (refused as CXyPlot::SetVariable refuses), one undo step.
  bool SetXyPlotVariable(CXyPlotSingleGraph* plot, const CSVarDescriptor* variable);
  // The XY table's edits: a user point moved (clamped into the domain), or every user point of the
  // plot replaced by the given ones (two or more; a paste). Each one step of the history.
  bool MoveXyPlotPoint(CXyPlotPoint* point, const Point3& at);
  bool SetXyPlotUserPoints(CXyPlotSingleGraph* plot, const std::vector<Point3>& points);
  // A user point dragged to another's place (the others shift by one).
  bool MoveXyPlotPointTo(CXyPlotSingleGraph* plot, long from, long to);
  CXyPlotNode* current_xy_plot = nullptr;  // carries 0x20
  const CXyPlotSingleGraph* last_single_graph = nullptr;

  // Time-step animation list.
  void ResetAnimationTimes() {
    animation_times.clear();
    animation_rate = 1.0;
  }
  void AddAnimationTime(double t) { animation_times.push_back(t); }
  double GetAnimationTime(long index) const {
    return index < 0 || index >= static_cast<long>(animation_times.size()) ? 0.0 : animation_times[static_cast<std::size_t>(index)];
  }
  long GetAnimationTimeCount() const { return static_cast<long>(animation_times.size()); }

  // Undo of the plotting state.
  void BeginViewChange(std::uint32_t parts);
  void EndViewChange();
  void EndViewChangeNoUndo();
  bool UndoViewChange();
  bool RedoViewChange();
  // The 3D view (kUndoStepScene) or the section view (kUndoStepSection) whose state changes
  // are undone with the document's; null when the view closes (its steps are then passed over).
  void SetUndoableView(int kind, IUndoableView* view);
  // A view's state changed; `before` is what it was. One undo step.
  void RecordViewStateChange(int kind, std::vector<std::uint8_t> before);
  bool CanUndo() const { return undo_position_ > 0; }
  bool CanRedo() const { return undo_position_ < undo_.size(); }
  void set_undo_recording(bool on) { undo_recording_ = on; }
  // Applies a document-state snapshot (the parts it holds).
  void ApplyState(const CPlot3DState& state);

  // The settings file (".pcf"): written through a replacing write (a failure keeps the old
  // file); a file that cannot be read whole leaves the document as it was. False and `error`.
  bool SaveSettings(const std::string& path, std::string& error) const;
  bool LoadSettings(const std::string& path, std::string& error);
  // The bytes the settings file holds, and their loading (`where` names the file in messages).
  std::vector<std::uint8_t> SettingsBytes() const;
  bool LoadSettingsBytes(std::span<const std::uint8_t> bytes, const std::string& where, std::string& error);

  // The report's selected object paths; a path given escaped is compared with each selected
  // path escaped.
  void AddReportSection(const std::string& path) { report_sections.push_back(path); }
  bool IsReportObjectSelected(const std::string& path, bool escaped) const;

  // IPlotArchiveContext.
  const CSVarDescriptor* FindScalarByName(const std::string& n) const override { return FindVariable(n); }
  const CVVarDescriptor* FindVectorByName(const std::string& n) const override { return FindVectorVariable(n); }

  void BeginUpdateBatch();
  void EndUpdateBatch(bool send);
  void UpdateViews(std::uint64_t hints);
  std::uint64_t sent_hints = 0;  // what reached the views (the headless stand-in for them)
  // Told each time hints reach the views (after the outermost batch); the frames redraw.
  std::function<void(std::uint64_t hints)> views_updated;

  // Declared first so that it goes last, after every appearance that holds its textures.
  std::unique_ptr<common::CTexturesLibsContainer> own_textures;

  // Result data beyond the file's.
  Point3 extent_min, extent_max, extent_centre;
  std::unique_ptr<CObjManGroupComp> component_root;
  std::unique_ptr<CXyPlotContainer> xy_plots;
  CObjManNode* current_node = nullptr;  // not owned
  CObjManNode* current_component_node = nullptr;  // not owned
  int current_kind = 0;  // what the current node is: 0 none, 1 component, 2 component group, 10 XY plots
  bool pcb = false;
  CParameterCategories parameter_categories;  // the file's parameters before the statistics
  int ready = 0;
  const CSVarDescriptor* default_scalar = nullptr;
  const CVVarDescriptor* default_vector = nullptr;
  const CSVarDescriptor* default_view_scalar = nullptr;  // the 3D view's: "T", else the default
  // Two more slots that take the default scalar, for the views and the shell to read.
  std::array<const CSVarDescriptor*, 2> further_default_scalars{};
  std::unique_ptr<CCRACData> cracs;
  std::unique_ptr<CRackData> racks;
  std::unique_ptr<CTileData> tiles;
  const common::CUnitsTable* units = nullptr;  // the program's units (none: SI)
  // The open texture libraries that block appearances name (none: the document's own, which
  // gives every name a placeholder).
  common::CTexturesLibsContainer* textures = nullptr;
  common::CTexturesLibsContainer& Textures();

  // The plotting state.
  std::unique_ptr<CObjManGroupSection> sections;
  std::unique_ptr<CObjManGroupStreamtrace> streamlines;
  std::unique_ptr<CObjManGroupProbe> probes;
  std::unique_ptr<CObjManGroupLabel> labels;
  std::unique_ptr<CObjManGroupTable> tables;
  CObjManSection* current_section_node = nullptr;  // carries 0x20
  CPlotStreamtrace* current_streamtrace = nullptr;
  // The program's streamline settings and report choices (the profile keeps both between runs).
  CStreamtraceSettings streamline_settings;
  CReportSettings report_settings;
  bool busy = false;                // while the automatic visualization runs
  std::string scene_variable;       // the variable the 3D view shows
  Point3 streamline_start;          // the remembered start of a new streamline
  std::unique_ptr<CBoundaryDetector> boundary;
  std::unique_ptr<CVelocityInterpolator> velocity;
  std::vector<double> animation_times;
  double animation_rate = 1.0;
  std::vector<std::string> report_sections;

  // Collaborators of the load (none: no progress shown, no messages).
  ILoadProgress* progress = nullptr;
  common::IUserPrompt* prompt = nullptr;
  std::string temporary_folder;
  std::string block_library;  // the component block library's path; empty: none

 private:
  friend class CPlot3DState;
  std::unique_ptr<CPlot3DState> Capture(std::uint32_t parts) const;
  CObjManNode* GroupOf(std::uint32_t part) const;
  std::uint32_t PartOfNode(const CObjManNode* node) const;
  void RederiveCurrentObjects();
  void ForgetNodesBelow(const CObjManNode* node);

  void StepSibling(int direction);
  // A change of the plot's sampling (refused: no step), its samples rebuilt: one undo step.
  bool ChangeXyPlotSampling(CXyPlotSingleGraph* plot, const std::function<bool(CXyPlot&)>& change);
  // Drops entries of the recently hidden list whose node is gone (deleted, or replaced by undo).
  void PruneHidden();
  std::vector<CObjManNode*> hidden_;  // not owned
  void SendHints(std::uint64_t hints);
  std::vector<std::uint64_t> batches_;
  // Undo: each step holds the state before its change (serialized) and, once undone, the state
  // to redo.
  struct UndoStep {
    int kind = kUndoStepDocument;
    std::uint32_t parts = 0;
    std::vector<std::uint8_t> before, after;
  };
  std::vector<UndoStep> undo_;
  std::array<IUndoableView*, 3> views_{};  // by step kind; the document's own slot stays empty
  void PushUndoStep(UndoStep step);
  std::size_t undo_position_ = 0;
  std::unique_ptr<CPlot3DState> open_change_;
  int change_level_ = 0;
  bool undo_recording_ = true;
};

}  // namespace viewer
