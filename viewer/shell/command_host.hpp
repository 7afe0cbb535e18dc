// What the document's commands reach of the viewer's windows: the 3D and palette frames, the
// Options dialog, the views' switches, the main frame's and the 3D view's command queues.
#pragma once

#include "commands/doc_commands.hpp"

namespace viewer::shell {

class CAppObj;
class CMainFrame;

class CShellCommandHost : public ICommandHost {
 public:
  CShellCommandHost(CAppObj& app, CMainFrame& frame) : app_(app), frame_(frame) {}

  bool HasSceneView() const override;
  CSVarDescriptor* SceneVariable() const override;
  CSVarDescriptor* PaletteVariable() const override;
  void ShowVariableInScene(CSVarDescriptor* v) override;
  void RefreshPalette() override;
  bool IsFogOn() const override;
  void ToggleFog() override;
  bool IsOptionsVisible() const override;
  void ToggleOptionsDialog(int page, int subpage) override;
  bool GetViewSwitch(int command) const override;
  void ToggleViewSwitch(int command) override;
  void PostToMainWindow(int command) override;
  void PostToSceneView(int command) override;
  void EnableViewFrames(bool on) override;
  bool HasOwnWindows() const override;
  void OpenXyPlotWindow() override;
  void ShowPcbComponentsDialog() override;
  bool RunReportFileDialog(CReportSettings& settings) override;
  bool RunFindObjectDialog() override;
  bool RunStreamlinePatternDialog() override;
  bool RunResultsTableDialog(CObjManTable& table) override;
  bool RunVariableRangeDialog() override;
  void ShowObjectsManager() override;
  // The program's progress window over its disabled frames ("Creating streamlines").
  void RunWithProgress(const std::function<void(ILoadProgress*)>& work) override;
  void ShowSectionPosition() override;
  void ShowAnimationBar() override;
  void ToggleStreamlineAnimation() override;
  void StopStreamlineAnimation() override;

 private:
  CAppObj& app_;
  CMainFrame& frame_;
};

}  // namespace viewer::shell
