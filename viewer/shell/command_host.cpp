#include "shell/command_host.hpp"

#include "dialogs/find_dialog.hpp"
#include "dialogs/pattern_dialog.hpp"
#include "dialogs/report_dialog.hpp"
#include "dialogs/results_table_dialog.hpp"
#include "dialogs/variable_range_dialog.hpp"
#include "objects-manager/objects_manager_frame.hpp"
#include "shell/section_bar.hpp"
#include "shell/visual_bar.hpp"

#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "shell/load_progress.hpp"
#include "shell/main_frame.hpp"
#include "shell/options_dialog.hpp"

namespace viewer::shell {

bool CShellCommandHost::HasSceneView() const { return frame_.FindFrame(FrameKind::model) != nullptr; }

CSVarDescriptor* CShellCommandHost::SceneVariable() const {
  const CFloatingFrame* model = frame_.FindFrame(FrameKind::model);
  const CSVarDescriptor* v = model != nullptr ? model->SurfaceVariable(app_.Doc()) : nullptr;
  return v != nullptr ? app_.Doc().FindVariable(v->name()) : nullptr;
}

CSVarDescriptor* CShellCommandHost::PaletteVariable() const {
  const CFloatingFrame* palette = frame_.FindFrame(FrameKind::palette);
  const CSVarDescriptor* v = SceneVariableOf(app_.Doc());
  if (palette == nullptr || palette->Range()->variable() == nullptr || v == nullptr) return nullptr;
  return app_.Doc().FindVariable(v->name());
}

void CShellCommandHost::ShowVariableInScene(CSVarDescriptor* v) {
  if (CFloatingFrame* model = frame_.FindFrame(FrameKind::model)) model->SetSurfaceVariable(v);
  RefreshPalette();
}

void CShellCommandHost::RefreshPalette() {
  if (CFloatingFrame* palette = frame_.FindFrame(FrameKind::palette))
    palette->AttachRange(app_.Doc(), app_.Units(), app_.CurrentPalette());
}

bool CShellCommandHost::IsFogOn() const {
  const CFloatingFrame* model = frame_.FindFrame(FrameKind::model);
  return model != nullptr && model->Scene()->fog();
}

void CShellCommandHost::ToggleFog() {
  CFloatingFrame* model = frame_.FindFrame(FrameKind::model);
  if (model == nullptr) return;
  CPlot3DViewScene* scene = model->Scene();
  const CSVarDescriptor* v = SceneVariable();
  CPlot3DDoc& doc = app_.Doc();
  if (scene->fog() || v == nullptr || doc.fields == nullptr) {
    scene->SetFog(false, nullptr, app_.CurrentPalette(), 0, 1, app_.ModelViewSettings().nFogOpacity);
    return;
  }
  scene->SetFog(true, doc.fields->FindField(v), app_.CurrentPalette(), v->palette_min, v->palette_max,
                app_.ModelViewSettings().nFogOpacity);
}

bool CShellCommandHost::IsOptionsVisible() const {
  return frame_.OptionsDialog() != nullptr && frame_.OptionsDialog()->IsShown();
}

void CShellCommandHost::ToggleOptionsDialog(int page, int subpage) { frame_.ToggleOptionsDialog(page, subpage); }

bool CShellCommandHost::GetViewSwitch(int id) const {
  if (id == command::kSurfaceKinds) return app_.ModelViewSettings().bSmoothObjects != 0;
  if (id == command::kShowGrid) return app_.XyPlotViewSettings().bGridLines != 0;
  if (id == command::kShowCoordinates) return app_.XyPlotViewSettings().bCursorCoordinates != 0;
  return false;
}

void CShellCommandHost::ToggleViewSwitch(int id) {
  // The XY view's switches reach its frame on the XY look's hint the command sends.
  if (id == command::kShowGrid || id == command::kShowCoordinates) {
    std::int32_t& on = id == command::kShowGrid ? app_.XyPlotViewSettings().bGridLines : app_.XyPlotViewSettings().bCursorCoordinates;
    on = on != 0 ? 0 : 1;
    return;
  }
  if (id != command::kSurfaceKinds) return;
  CModelViewSettings& s = app_.ModelViewSettings();
  s.bSmoothObjects = s.bSmoothObjects != 0 ? 0 : 1;
  if (CFloatingFrame* model = frame_.FindFrame(FrameKind::model)) model->Scene()->Refresh(false);
}

void CShellCommandHost::PostToMainWindow(int id) {
  wxCommandEvent e(wxEVT_MENU, Wx(id));
  e.SetEventObject(&frame_);
  wxPostEvent(&frame_, e);
}

void CShellCommandHost::PostToSceneView(int id) {
  CFloatingFrame* model = frame_.FindFrame(FrameKind::model);
  if (model == nullptr) return;
  // The animations' rebuilds ask for their animation to run when they are done: it starts
  // then, whatever else was pressed meanwhile (a toggle would stop it on a second rebuild).
  if (id == command::kStartAnimation) {
    frame_.CallAfter([this] {
      CFloatingFrame* scene = frame_.FindFrame(FrameKind::model);
      if (scene == nullptr) return;
      ShowAnimationBar();
      if (!scene->StreamlineAnimationRunning()) scene->ToggleStreamlineAnimation();
      frame_.VisualBar()->UpdateControls();
    });
    return;
  }
  wxCommandEvent e(wxEVT_MENU, Wx(id));
  e.SetEventObject(model);
  wxPostEvent(model, e);
}

void CShellCommandHost::EnableViewFrames(bool on) {
  frame_.Enable(on);
  for (CFloatingFrame* f : frame_.Frames().ByCreation()) f->Enable(on);
}

// Every window the rows open is the program's.
bool CShellCommandHost::HasOwnWindows() const { return true; }

void CShellCommandHost::OpenXyPlotWindow() { frame_.OpenXyPlotWindow(); }

void CShellCommandHost::ShowPcbComponentsDialog() { frame_.OpenBoardTable(nullptr); }

bool CShellCommandHost::RunReportFileDialog(CReportSettings& settings) {
  dialogs::CReportFileDlg dialog(&frame_, app_.Doc(), settings, app_.Prompter(), app_.TreeIcons());
  if (frame_.on_report_dialog) frame_.on_report_dialog(dialog);
  return dialog.ShowModal() == wxID_OK;
}

bool CShellCommandHost::RunStreamlinePatternDialog() {
  dialogs::CStreamlinePatternDlg dialog(&frame_, app_.Doc(), nullptr, app_.RememberedPattern(), app_.Prompter());
  if (frame_.on_pattern_dialog) frame_.on_pattern_dialog(dialog);
  EnableViewFrames(false);
  const bool ok = dialog.ShowModal() == wxID_OK;
  EnableViewFrames(true);
  return ok;
}

bool CShellCommandHost::RunResultsTableDialog(CObjManTable& table) {
  // The caller disables the view frames around it.
  dialogs::CAddTableDlg dialog(&frame_, app_.Doc(), table, app_.TreeIcons());
  if (frame_.on_table_dialog) frame_.on_table_dialog(dialog);
  return dialog.ShowModal() == wxID_OK;
}

void CShellCommandHost::RunWithProgress(const std::function<void(ILoadProgress*)>& work) {
  CLoadProgress progress(&frame_, app_.while_loading);
  app_.RunWithFramesDisabled([&] { work(&progress); });
}

void CShellCommandHost::ShowObjectsManager() {
  if (frame_.ObjectsManager() == nullptr) {
    frame_.ToggleObjectsManager();
    return;
  }
  frame_.ObjectsManager()->Show();
  frame_.ObjectsManager()->Raise();
}

bool CShellCommandHost::RunVariableRangeDialog() {
  CSVarDescriptor* v = PaletteVariable();
  if (v == nullptr) return false;
  dialogs::CVariableRangeDlg dialog(&frame_, app_.Doc(), *v, app_.Units(), app_.Prompter());
  dialog.applied = [this] { RefreshPalette(); };
  if (frame_.on_range_dialog) frame_.on_range_dialog(dialog);
  EnableViewFrames(false);
  const bool ok = dialog.ShowModal() == wxID_OK;
  EnableViewFrames(true);
  return ok;
}

bool CShellCommandHost::RunFindObjectDialog() {
  dialogs::CFindObjectDlg dialog(&frame_, app_.Doc(), app_.RememberedFindCriteria(), app_.Prompter());
  if (frame_.on_find_dialog) frame_.on_find_dialog(dialog);
  dialog.ShowModal();
  return true;
}

void CShellCommandHost::ShowSectionPosition() { frame_.SectionBar()->FocusPosition(); }

void CShellCommandHost::ShowAnimationBar() { frame_.VisualBar()->Show(); }

void CShellCommandHost::ToggleStreamlineAnimation() {
  if (CFloatingFrame* model = frame_.FindFrame(FrameKind::model)) model->ToggleStreamlineAnimation();
  // The bar's GO shows whether the animation runs.
  frame_.VisualBar()->UpdateControls();
}

void CShellCommandHost::StopStreamlineAnimation() {
  if (CFloatingFrame* model = frame_.FindFrame(FrameKind::model)) model->StopStreamlineAnimation();
  frame_.VisualBar()->UpdateControls();
}

}  // namespace viewer::shell
