// The viewer document's commands: each command's update rule (enabled, checked) as a plain
// predicate over the document and its views, and its effect. The views, dialogs and windows the
// commands reach are behind ICommandHost, which the application fills.
#pragma once

#include <cstdint>
#include <string>

#include "document/report_update.hpp"

namespace viewer {

class CPlot3DDoc;
class CSVarDescriptor;
class CObjManNode;
class CObjManTable;
class ILoadProgress;

namespace command {
constexpr int kDelete = 33008, kCreateSection = 33035, kSetPosition = 33038;
constexpr int kZNormal = 33039, kYNormal = 33040, kXNormal = 33041;
constexpr int kCreateStreamline = 33043, kStartAnimation = 33044, kStreamlinePattern = 33046;
constexpr int kAnimateRibbons = 33047, kAnimateRods = 33186, kAnimateParticles = 33198;
constexpr int kRepeatStreamline = 33184, kRegularGrid = 33185, kStreamlineOptions = 33076;
constexpr int kDefaultRange = 33049, kComponentRange = 33050, kVariableRange = 33051, kFrameRange = 33052;
constexpr int kSectionRange = 33053, kStreamlineRange = 33054;
constexpr int kCreateXyPlot = 33098, kAddPoint = 33099, kResetXyPlot = 33102, kDeletePoint = 33103;
constexpr int kProjectReport = 33119;
constexpr int kWireframe = 33127, kVariableMaxColour = 33131;
constexpr int kOptions = 33144, kShowGrid = 33147, kShowCoordinates = 33149;
constexpr int kFog = 33187, kPcbReport = 33191, kSurfaceKinds = 33192;
constexpr int kUnhideFirst = 33200, kUnhideLast = 33209;
constexpr int kFindObjects = 33210, kCreateTable = 33212, kCreateTableForNode = 33214;
constexpr int kUndo = 57643, kRedo = 57644;
}  // namespace command

struct CommandState {
  bool enabled = false;
  bool checked = false;
  bool operator==(const CommandState&) const = default;
};

// What the commands need of the windows. Every answer has a harmless default (no view, the
// dialog cancelled), so a host fills only what it has.
class ICommandHost {
 public:
  virtual ~ICommandHost() = default;
  // Views and their settings.
  virtual bool HasSceneView() const { return false; }
  virtual CSVarDescriptor* SceneVariable() const { return nullptr; }    // what the 3D view shows
  virtual CSVarDescriptor* PaletteVariable() const { return nullptr; }  // what the palette view shows
  virtual void ShowVariableInScene(CSVarDescriptor*) {}
  virtual void RefreshPalette() {}
  virtual bool IsFogOn() const { return false; }
  virtual void ToggleFog() {}
  virtual bool IsOptionsVisible() const { return false; }
  virtual void ToggleOptionsDialog(int /*page*/, int /*subpage*/) {}
  // 33147, 33149 and 33192: the section-view and model-view switches.
  virtual bool GetViewSwitch(int /*command*/) const { return false; }
  virtual void ToggleViewSwitch(int /*command*/) {}
  virtual bool HasXyPlotViews() const { return false; }
  virtual void OpenXyPlotWindow() {}
  virtual void ShowAnimationBar() {}
  virtual void ToggleStreamlineAnimation() {}
  virtual void ShowObjectsManager() {}
  virtual void EnableViewFrames(bool) {}
  // Messages posted to the main window and to the 3D view.
  virtual void PostToMainWindow(int /*command*/) {}
  virtual void PostToSceneView(int /*command*/) {}
  // Dialogs: true on OK.
  virtual bool RunStreamlinePatternDialog() { return false; }
  virtual bool RunVariableRangeDialog() { return false; }
  virtual bool RunFindObjectDialog() { return false; }
  virtual void ShowPcbComponentsDialog() {}
  virtual bool RunResultsTableDialog(CObjManTable&) { return false; }
  virtual bool RunReportFileDialog(CReportSettings&) { return false; }
  virtual IReportPictures* ReportPictures() { return nullptr; }
  virtual ILoadProgress* Progress() { return nullptr; }
};

class CDocumentCommands {
 public:
  CDocumentCommands(CPlot3DDoc& doc, ICommandHost& host) : doc_(doc), host_(host) {}

  CommandState Update(int id) const;
  // False when the command is not handled (an unknown id, or a streamline command without a
  // velocity field).
  bool Execute(int id);
  // The results-table command for a component node (the objects-manager view's 33214).
  bool CreateTableFor(const CObjManNode* node);

 private:
  bool CreateTable(const CObjManNode* node);
  bool DeleteCurrent();
  bool ProjectReport();
  void ComponentRange();
  void CreateStreamline();
  bool StreamlineCommandsEnabled() const;

  CPlot3DDoc& doc_;
  ICommandHost& host_;
};

}  // namespace viewer
