#include "modeller/commands/tool_bar_buttons.hpp"

#include "modeller/command-ids/command_ids.hpp"

#include <algorithm>
#include <map>

namespace modeller {
namespace {

constexpr int S = kBarSeparator;

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

const std::vector<ToolBarContents>& MainWindowToolBars() {
  static const std::vector<ToolBarContents> bars = {
      {59392, 0xB000, "Main", "Main",
       {cmd::kNew, cmd::kOpen, cmd::kSave, S, cmd::kComponentsMode, cmd::kBuildMode, cmd::kGridMode, S,
        cmd::kObjectsManager, cmd::kControlBar, S, cmd::kModelCheck, S, cmd::kSolverStart, cmd::kSolverRestart,
        cmd::kSolverAbort, cmd::kSolverToggleHeat, cmd::kSolverSetPriority,
        cmd::kSolverOutputPlotFile, S, cmd::kConvergenceMonitor, cmd::kStartVistrane, cmd::kStartUnitra,
        cmd::kOptimisationCentre, cmd::kMaterials, S, cmd::kHelpTopics},
       {cmd::kGridMode, cmd::kMaterials}, {}, true},
      {59429, 0xA000, "Painting", "Painting Tools",
       {cmd::kPaintingCache, cmd::kPaintSelectColour, cmd::kPaintSelectTexture, S, cmd::kPaintFace, cmd::kPaintObject,
        S, cmd::kPaintApply, cmd::kPaintRotate, cmd::kPaintPickUp}, {}, {}, false},
      {59428, 0xB000, "View", "View",
       {cmd::kSelectTool, cmd::kPanRotateTool, cmd::kZoomTool, S, cmd::kResetViews, cmd::kUnhideAll, S, cmd::kViewUndo,
        cmd::kViewRedo, S, cmd::kWireframe, cmd::kTypeColours, cmd::kCustomColours, S, cmd::kShowSnapGrid,
        cmd::kSnapToGrid, S, cmd::kShowAnchorLines, cmd::kSnapToAnchorLines},
       {cmd::kShowSnapGrid, cmd::kSnapToGrid}, {cmd::kShowSnapGrid, cmd::kSnapToGrid, cmd::kShowAnchorLines,
        cmd::kSnapToAnchorLines}, true},
      {59427, 0xB000, "Edit", "Edit",
       {cmd::kUndo, cmd::kRedo, S, cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kDelete, cmd::kClone, S,
        cmd::kObjectProperties, cmd::kSelectedProperties, S, cmd::kPainting, cmd::kSelectedPainting, S,
        cmd::kObjectNotes, S, cmd::kNewObject, S,
        cmd::kMate, cmd::kAssemble, cmd::kDisassemble, cmd::kConvertToComplexObject, cmd::kConvertToResistorModel,
        cmd::kObjectsArray, S, cmd::kUnselectAll, cmd::kEnableAll, S, cmd::kRepeatMeasureTool},
       {cmd::kObjectProperties, cmd::kSelectedProperties, cmd::kPainting, cmd::kSelectedPainting, cmd::kObjectNotes,
        cmd::kNewObject, cmd::kConvertToComplexObject},
       {cmd::kSetReferencePoint, cmd::kDistanceToolkit, cmd::kObjectProperties, cmd::kSelectedProperties,
        cmd::kPainting, cmd::kSelectedPainting, cmd::kObjectNotes, cmd::kNewObject}, true},
      {59431, 0xA000, "Align", "Align", {cmd::kAlignLeft, cmd::kAlignRight, cmd::kAlignTop, cmd::kAlignBottom,
       cmd::kAlignVerticalCentre, cmd::kAlignHorizontalCentre, cmd::kEquispaceVertically, cmd::kEquispaceHorizontally},
       {}, {}, true},
      {59430, 0xB000, "PCB", "PCB",
       {cmd::kCreatePcb, S, cmd::kAddResistorModel, cmd::kAddLed, cmd::kAttachThermalVia, cmd::kChangeBoardSide, S,
        cmd::kInsertSolidBlock, cmd::kInsertHeatPipe, cmd::kInsertColdPlate, cmd::kInsertPcmBlock,
        cmd::kInsertHeatSource3d, cmd::kInsertPlate, cmd::kInsertContactResistance, cmd::kInsertPlanarResistance,
        cmd::kInsertCylinder, cmd::kInsertPrism,
        cmd::kInsertCutout, cmd::kInsertGauge, cmd::kInsertComponentsArray, cmd::kInsertHollowBox, cmd::kInsertHeatSink,
        cmd::kGridZone, cmd::kInsertMonitorProbe, S, cmd::kInsertEnclosureVent, cmd::kInsertEnclosureFan,
        cmd::kInsertEnclosureWallPatch, cmd::kInsertEnclosureOpen},
       {}, {}, true},
  };
  return bars;
}

std::string ToolBarButtonTip(int command) {
  static const std::map<int, const char*> tips = {
      {cmd::kNew, "New"},
      {cmd::kOpen, "Open"},
      {cmd::kSave, "Save"},
      {cmd::kComponentsMode, "Components Mode"},
      {cmd::kBuildMode, "Build Mode"},
      {cmd::kGridMode, "Grid Mode"},
      {cmd::kObjectsManager, "Objects Manager"},
      {cmd::kControlBar, "Control Bar"},
      {cmd::kModelCheck, "Model Check"},
      {cmd::kSolverStart, "Start/Stop"},
      {cmd::kSolverRestart, "Restart/Stop"},
      {cmd::kSolverAbort, "Abort Solver"},
      {cmd::kSolverToggleHeat, "Start T/Stop T"},
      {cmd::kSolverSetPriority, "Reduce Solver priority"},
      {cmd::kSolverOutputPlotFile, "Output Plot File"},
      {cmd::kConvergenceMonitor, "Monitor"},
      {cmd::kStartVistrane, "Vistrane"},
      {cmd::kStartUnitra, "Unitra"},
      {cmd::kOptimisationCentre, "Vantrel"},
      {cmd::kMaterials, "Materials"},
      {cmd::kHelpTopics, "Help Topics"},
      {cmd::kUndo, "Undo"},
      {cmd::kRedo, "Redo"},
      {cmd::kCut, "Cut"},
      {cmd::kCopy, "Copy"},
      {cmd::kPaste, "Paste"},
      {cmd::kDelete, "Delete Component"},
      {cmd::kClone, "Clone"},
      {cmd::kObjectProperties, "Object Properties"},
      {cmd::kSelectedProperties, "Selected Properties"},
      {cmd::kPainting, "Object Color"},
      {cmd::kSelectedPainting, "Selected Color"},
      {cmd::kObjectNotes, "Object Notes"},
      {cmd::kNewObject, "New Object"},
      {cmd::kMate, "Mate"},
      {cmd::kAssemble, "Assemble"},
      {cmd::kDisassemble, "Disassemble"},
      {cmd::kConvertToComplexObject, "Convert To Complex Object"},
      {cmd::kConvertToResistorModel, "Convert to Resistor Model"},
      {cmd::kObjectsArray, "Objects Array"},
      {cmd::kUnselectAll, "Unselect All"},
      {cmd::kEnableAll, "Enable All"},
      {cmd::kRepeatMeasureTool, "Measure, Distance Toolkit, or Set Reference Point"},
      {cmd::kSelectTool, "Select"},
      {cmd::kPanRotateTool, "Pan/Rotate"},
      {cmd::kZoomTool, "Zoom"},
      {cmd::kResetViews, "Reset Views"},
      {cmd::kUnhideAll, "Unhide All"},
      {cmd::kViewUndo, "Previous View (Alt+LeftArrow)"},
      {cmd::kViewRedo, "Next View (Alt+RightArrow)"},
      {cmd::kWireframe, "Wireframe"},
      {cmd::kTypeColours, "Component-type colors"},
      {cmd::kCustomColours, "Custom colors/textures"},
      {cmd::kShowSnapGrid, "Show Snap Grid"},
      {cmd::kSnapToGrid, "Snap to Grid"},
      {cmd::kShowAnchorLines, "Show Anchor Lines"},
      {cmd::kSnapToAnchorLines, "Snap to Anchor Lines"},
      {cmd::kCreatePcb, "PCB"},
      {cmd::kAddResistorModel, "IC Package"},
      {cmd::kAddLed, "LED"},
      {cmd::kAttachThermalVia, "Thermal Via"},
      {cmd::kChangeBoardSide, "Change Side"},
      {cmd::kInsertSolidBlock, "Solid Block"},
      {cmd::kInsertHeatPipe, "Heat Pipe"},
      {cmd::kInsertColdPlate, "Cold Plate"},
      {cmd::kInsertPcmBlock, "PCM Block"},
      {cmd::kInsertHeatSource3d, "3D Heat Source"},
      {cmd::kInsertPlate, "Plate"},
      {cmd::kInsertContactResistance, "Contact Resistance"},
      {cmd::kInsertPlanarResistance, "Planar Porous Resistance"},
      {cmd::kInsertCylinder, "Cylinder"},
      {cmd::kInsertPrism, "Prism"},
      {cmd::kInsertCutout, "Cutout"},
      {cmd::kInsertGauge, "Gauge"},
      {cmd::kInsertComponentsArray, "Components Array"},
      {cmd::kInsertHollowBox, "Hollow Box"},
      {cmd::kInsertHeatSink, "Pin/Plate/Radial Fin Heat Sink"},
      {cmd::kGridZone, "Grid Zone"},
      {cmd::kInsertMonitorProbe, "Monitor Probe"},
      {cmd::kInsertEnclosureVent, "Enclosure Vent"},
      {cmd::kInsertEnclosureFan, "Enclosure Fan"},
      {cmd::kInsertEnclosureWallPatch, "Enclosure Wall Patch"},
      {cmd::kInsertEnclosureOpen, "Enclosure Open"},
      {cmd::kAlignLeft, "Align Left"},
      {cmd::kAlignRight, "Align Right"},
      {cmd::kAlignTop, "Align Top"},
      {cmd::kAlignBottom, "Align Bottom"},
      {cmd::kAlignVerticalCentre, "Align Vertical Centers"},
      {cmd::kAlignHorizontalCentre, "Align Horizontal Centers"},
      {cmd::kEquispaceVertically, "Equispace Vertically"},
      {cmd::kEquispaceHorizontally, "Equispace Horizontally"},
      {cmd::kPaintingCache, "Last used colors/textures"},
      {cmd::kPaintSelectColour, "Select color"},
      {cmd::kPaintSelectTexture, "Select texture"},
      {cmd::kPaintFace, "Apply to face"},
      {cmd::kPaintObject, "Apply to whole object"},
      {cmd::kPaintApply, "Paint"},
      {cmd::kPaintRotate, "Rotate texture on face"},
      {cmd::kPaintPickUp, "Pick color/texture"},
  };
  const auto it = tips.find(command);
  return it != tips.end() ? it->second : "";
}

const ToolBarContents* FindToolBar(int window_id) {
  for (const ToolBarContents& bar : MainWindowToolBars())
    if (bar.window_id == window_id) return &bar;
  return nullptr;
}

ToolBarButtons::ToolBarButtons(const ToolBarContents& contents) : contents_(contents) { Reset(); }

void ToolBarButtons::Reset() {
  items_.clear();
  for (int id : contents_.buttons) {
    if (id != kBarSeparator && Contains(contents_.removed, id)) continue;
    items_.push_back({id, id == kBarSeparator, true});
  }
  recorded_ = static_cast<int>(items_.size());
  // Separators carry their own index, so that they can be told apart.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].separator) items_[i].command = static_cast<int>(i);
  for (Item& item : items_)
    if (!item.separator) item.visible = !Contains(contents_.hidden, item.command);
  TidySeparators();
}

bool ToolBarButtons::Show(int command, bool show) {
  for (Item& item : items_)
    if (!item.separator && item.command == command) {
      item.visible = show;
      return true;
    }
  return false;
}

void ToolBarButtons::TidySeparators() {
  const std::size_t n = items_.size();
  std::size_t first = 0;
  while (first < n && !IsShownButton(first)) {
    if (items_[first].separator) items_[first].visible = false;
    ++first;
  }
  if (first == n) return;
  std::size_t last = n - 1;
  while (!IsShownButton(last)) {
    if (items_[last].separator) items_[last].visible = false;
    --last;
  }
  // A run of separators keeps its first visible one only.
  for (std::size_t i = first; i <= last; ++i) {
    if (!items_[i].separator || !items_[i].visible) continue;
    std::size_t j = i + 1;
    for (; j <= last && !IsShownButton(j); ++j)
      if (items_[j].separator) items_[j].visible = false;
    i = j - 1;
  }
  // Two groups of shown buttons that the bar had apart stay apart.
  for (std::size_t i = first; i < last; ++i) {
    if (!IsShownButton(i)) continue;
    std::size_t next = i + 1;
    while (next <= last && !IsShownButton(next)) ++next;
    bool visible_between = false;
    std::size_t hidden_between = n;
    for (std::size_t k = i + 1; k < next; ++k) {
      if (!items_[k].separator) continue;
      if (items_[k].visible) visible_between = true;
      else if (hidden_between == n) hidden_between = k;
    }
    if (!visible_between && hidden_between != n) items_[hidden_between].visible = true;
    i = next - 1;
  }
}

int ToolBarButtons::CommandAt(int index) const { return InBar(index) ? items_[index].command : 0; }
bool ToolBarButtons::IsRemoved(int index) const {
  return InBar(index) && !items_[index].separator && Contains(contents_.removed, items_[index].command);
}
bool ToolBarButtons::IsSeparator(int index) const { return InBar(index) && items_[index].separator; }
bool ToolBarButtons::IsVisible(int index) const {
  return InBar(index) && !items_[index].separator && items_[index].visible;
}
bool ToolBarButtons::IsHidden(int index) const {
  return !InBar(index) || (!items_[index].separator && !items_[index].visible);
}

std::vector<int> ToolBarButtons::Shown() const {
  std::vector<int> shown;
  for (const Item& item : items_)
    if (item.visible) shown.push_back(item.separator ? kBarSeparator : item.command);
  return shown;
}

const std::vector<ToolBarDropDown>& ToolBarDropDowns() {
  static const std::vector<ToolBarDropDown> menus{
      {cmd::kRepeatMeasureTool, 8, {{cmd::kMeasure, "Distance &Measure"}, {cmd::kDistanceToolkit, "&Distance Toolkit"},
       {cmd::kSetReferencePoint, "Set &Reference Point"}}},
      {cmd::kInsertHeatSink, 2, {{cmd::kInsertPlateFinHeatSink, "&Plate Fin"}, {cmd::kInsertPinFinHeatSink, "P&in Fin"},
       {cmd::kInsertRadialHeatSink, "&Radial"}}},
  };
  return menus;
}

const ToolBarDropDown* FindToolBarDropDown(int button) {
  for (const ToolBarDropDown& menu : ToolBarDropDowns())
    if (menu.button == button) return &menu;
  return nullptr;
}

}  // namespace modeller
