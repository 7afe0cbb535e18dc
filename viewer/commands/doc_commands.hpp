// The viewer document's commands: each command's update rule (enabled, checked) as a plain
// predicate over the document and its views, and its effect, both from the command's row
// (document_rows.hpp). The views, dialogs and windows the commands reach are behind
// ICommandHost, which the application fills.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "document/command_ids.hpp"
#include "document/report_update.hpp"

namespace viewer {

class CPlot3DDoc;
class CSVarDescriptor;
class CObjManNode;
class CObjManTable;
class ILoadProgress;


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
  // "Set Position": the section bar with its position field focused.
  virtual void ShowSectionPosition() {}
  virtual void ToggleStreamlineAnimation() {}
  // Stops the streamline animation and lets go of the lines it moves along (before they change).
  virtual void StopStreamlineAnimation() {}
  virtual void ShowObjectsManager() {}
  virtual void EnableViewFrames(bool) {}
  // Messages posted to the main window and to the 3D view.
  virtual void PostToMainWindow(int /*command*/) {}
  virtual void PostToSceneView(int /*command*/) {}
  // Whether the dialogs and windows of the rows that open their own (the objects manager's,
  // the dialogs, the XY plots) are here.
  virtual bool HasOwnWindows() const { return false; }
  // Dialogs: true on OK.
  virtual bool RunStreamlinePatternDialog() { return false; }
  virtual bool RunVariableRangeDialog() { return false; }
  virtual bool RunFindObjectDialog() { return false; }
  virtual void ShowPcbComponentsDialog() {}
  virtual bool RunResultsTableDialog(CObjManTable&) { return false; }
  virtual bool RunReportFileDialog(CReportSettings&) { return false; }
  virtual IReportPictures* ReportPictures() { return nullptr; }
  virtual ILoadProgress* Progress() { return nullptr; }
  // Runs a long operation with a progress window for as long as it takes (none here: the
  // Progress() the host has).
  virtual void RunWithProgress(const std::function<void(ILoadProgress*)>& work) { work(Progress()); }
};

// What a command's rule and effect reach: the document and the windows behind the host.
struct CommandContext {
  CPlot3DDoc& doc;
  ICommandHost& host;
};

class CDocumentCommands {
 public:
  CDocumentCommands(CPlot3DDoc& doc, ICommandHost& host) : context_{doc, host} {}

  // The command's row's rule; nothing enabled for a command no row holds.
  CommandState Update(int id) const;
  // False when the command is not handled (an unknown id, or a streamline command without a
  // velocity field).
  bool Execute(int id);
  // The results-table command for a component node (the objects-manager view's own).
  bool CreateTableFor(const CObjManNode* node);

 private:
  CommandContext context_;
};

}  // namespace viewer
