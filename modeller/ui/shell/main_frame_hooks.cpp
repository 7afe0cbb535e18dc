// The frame's hooks in the application: what the document and the session ask of the windows
// (the new board, the export dialog, the mouse tool, the check counts, the run's end and
// monitor, the viewer for results, the grid editor before a close), set and taken back in pairs.
#include "modeller/ui/shell/main_frame.hpp"

#include "common/ui/units_dialogs.hpp"
#include "modeller/commands/board_actions.hpp"
#include "modeller/commands/export_hooks.hpp"
#include "modeller/commands/file_actions.hpp"
#include "modeller/commands/import_actions.hpp"
#include "modeller/ui/dialogs/checks/model_errors_dlg.hpp"
#include "modeller/ui/dialogs/tools/measure_tool_window.hpp"
#include "modeller/ui/dialogs/imports/drawing_layer_import_dlg.hpp"
#include "modeller/ui/dialogs/imports/dxf_outline_dlgs.hpp"
#include "modeller/ui/dialogs/imports/hvac_import_dlg.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/ui/dialogs/imports/idf_import_wizard.hpp"
#include "step-export/library/meshford.h"
#include "modeller/ui/shell/export_model_dialog.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/shell/program_starts.hpp"
#include "modeller/ui/shell/toolbars_dialog.hpp"
#include "modeller/ui/shell/status_line.hpp"
#include "modeller/ui/dialogs/studies/opt_center_dlg.hpp"
#include "modeller/ui/shell/work_windows.hpp"
#include "modeller/ui/views/view_commands.hpp"

namespace modeller::ui {

namespace {
constexpr int kModelCheckPauseMs = 300;
}  // namespace

void CMainFrameWnd::ConnectApplication() {
  customize_bar = [this](const std::string& bar) { RunToolbarConfigDialog(*this, this, bar); };
  // A new project starts with its board (Create PCB on the document being made).
  app_.Context().addNewProjectBoard = [](CKelviaDoc& doc) { CreatePcb(doc); };
  // The model exports ask for their file and options in our own dialog over this window.
  app_.DocumentDialogs().exportDialog = [this](const common::OpenFileRequest& request, CExportStlFileDialog& options) {
    return ChooseModelExport(this, request, options, app_.Context().Prompt());
  };
  // The views' mouse tool, which the document's insertion and align rules ask for.
  app_.Context().viewMouseTool = [this] { return doc_state_.mouse_tool; };
  app_.Context().viewGridTool = [this] { return doc_state_.grid_edit_mode; };
  app_.Context().viewPaintTarget = [this] { return doc_state_.paint_selector; };
  app_.Context().setViewMouseTool = [this](std::int32_t tool) {
    doc_state_.mouse_tool = tool;
    UpdateBars();
  };
  // Every check run's counts in the model-check pane.
  app_.Context().showCheckCounts = [this](std::int32_t conflicts, std::int32_t warnings) {
    status_->SetCheckResults(conflicts, warnings);
  };
  app_.Context().showStatusText = [this](const std::string& text) { status_->SetPaneText(0, text); };
  app_.Context().openModelCheckWindow = [this] { ShowModelCheck(); };
  app_.DocumentDialogs().importWindow = [this](CKelviaDoc& doc, bool stl) { ShowImportWindow(doc, stl); };
  RegisterDrawingLayerImport(*windows_, {[this] { return static_cast<bool>(show_help); },
                                         [this] { show_help(HelpContextOf(this)); }});
  ImportDialogHooks& imports = app_.DocumentDialogs().imports;
  imports.dxfOutlines = [this](CKelviaDoc& doc) {
    common::IUserPrompt& prompt = app_.Context().Prompt();
    FormHost host;
    host.doc = &doc;
    host.units = &app_.Context().Units();
    host.prompt = &prompt;
    return MakeDxfOutlineDialogs(this, std::move(host), prompt);
  };
  imports.hvacTables = [this](CKelviaDoc& doc, HvacTables& tables) {
    FormHost host;
    host.units = &app_.Context().Units();
    host.prompt = &app_.Context().Prompt();
    return RunHvacImportDialog(this, doc, std::move(host), tables);
  };
  // The wizard only with the IDF module's class known: without it File > Import > IDF File... is grey.
  imports.idfWizard = nullptr;
  if (app_.IdfLoaderClass().IsKnown())
    imports.idfWizard = [this](CKelviaDoc& doc) { return RunIdfWizard(doc); };
  // Commands by number (the materials editor's library menu) run this window's rows.
  app_.runCommand = [this](int id) {
    SendCommand(id);
    return ScriptCommandOutcome::kRan;
  };
  // Units Setup over this window, with its help page.
  app_.runUnitsSetup = [this] {
    common::CUnitsSetupDlg dialog(this, app_.Context().Units());
    if (show_help) dialog.on_help = [this] { show_help(kUnitsSetupHelpContext); };
    return dialog.ShowModal() == wxID_OK;
  };
  app_.Context().refreshModelCheckWindow = [this] {
    if (model_check_ != nullptr) model_check_->RefreshFindings();
  };
  // An edit's model check waits until edits pause for a moment: an undo or a move is drawn first,
  // and a run of them is checked once. The pause counts from the first idle time after the edit,
  // when its drawing is done, however long that took. Whoever reads the findings sooner has them
  // made then; with the Model Check window open they are made at once.
  app_.Context().scheduleModelCheck = [this] {
    if (model_check_ != nullptr && model_check_->IsShown()) return false;
    check_timer_.Stop();
    check_waits_ = true;
    return true;
  };
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    if (check_waits_) {
      check_waits_ = false;
      check_timer_.StartOnce(kModelCheckPauseMs);
    }
    e.Skip();
  });
  check_timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    // Not under a modal dialog (the window is disabled then), whose edit may still be open: the
    // run waits for the dialog to end.
    if (!IsEnabled())
      check_timer_.StartOnce(kModelCheckPauseMs);
    else if (app_.HasSession())
      app_.Session().Checks().RunPending();
  });
  // The solver's end is seen by its watcher thread; the project takes it here, on this thread.
  solve_.started = [this] { run_end_timer_.Start(200); };
  run_end_timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    solve_.TakeEnd();
    if (!solve_.RunPending()) run_end_timer_.Stop();
    UpdateBars();
  });
  // A run's records reach the monitor through the frame's events; a run's start opens it.
  app_.Host().monitorEvents = &monitor_.Events();
  // A run's start shows the monitor without taking the keyboard (Ctrl+Q stays the main window's).
  app_.Host().showMonitor = [this] { ShowMonitor(true, false); };
  InstallWorkWindows(app_, this);
  // "View computed results?" answered Yes: the plot file goes to the viewer.
  app_.Session().openResult = [&app = app_](const std::string& plot) {
    OpenInViewer(app.Paths().viewer, plot, app.Context().Prompt());
  };
  // The grid editor holds on to the document: it goes before the document does.
  kept_before_close_ = app_.Session().beforeClose;
  app_.Session().beforeClose = [this](CKelviaDoc& doc) {
    SaveAutomaticViewConfiguration(app_, doc.GetPathName(), AllPanelViews(), views_as_opened_);
    ForgetGridEditor();
    ShowMonitor(false);  // it shows the document that goes
    if (model_check_ != nullptr) model_check_->DocumentClosing();
    windows_->measuring.open.DocumentClosing(doc);  // they hold on to the document that goes
    CloseImportWindow();  // it imports into the document that goes; its parts stay
    CloseOptCenter(*windows_, doc);  // it edits the study of the document that goes
    if (kept_before_close_) kept_before_close_(doc);
  };
}

common::Ref<CGroupObj> CMainFrameWnd::RunIdfWizard(CKelviaDoc& doc) {
  IdfWizardServices services;
  services.makeLoader = [this] {
    std::string ignored;  // the page logs the module's failure in its own words
    return app_.IdfLoaderClass().CreateLoader(&ignored);
  };
  services.remembered = &app_.Profile().lastImportedIdfFiles;
  services.units = &app_.Context().Units();
  services.prompt = &app_.Context().Prompt();
  services.folder = app_.RunFolderPath();
  // The STEP and STL module is loaded only when a precise outline is asked for.
  if (!app_.Paths().meshfordLibrary.empty())
    services.convert = [this](const std::string& description, const std::string& stl) {
      const BoardConverter convert =
          ConvertBoardWithProgress(this, app_.Meshford().Find<ConvertBoardFn>("ConvertBoard"));
      return convert ? convert(description, stl) : static_cast<int>(kBoardNotMade);
    };
  services.document = &doc;
  services.unitsChanged = [this] { app_.OnUnitsTableChanged(); };
  CIdfImportWizard wizard(this, std::move(services));
  const common::Ref<CNewPcbObj> board = wizard.Run();
  return common::Ref<CGroupObj>(board.get());
}

void CMainFrameWnd::DisconnectApplication() {
  if (app_.HasSession()) app_.Session().beforeClose = kept_before_close_;
  app_.Context().addNewProjectBoard = nullptr;
  app_.DocumentDialogs().exportDialog = nullptr;
  UnregisterAppExporters(app_);
  app_.Context().viewMouseTool = nullptr;
  app_.Context().viewGridTool = nullptr;
  app_.Context().viewPaintTarget = nullptr;
  app_.Context().setViewMouseTool = nullptr;
  app_.Context().showCheckCounts = nullptr;
  app_.Context().showStatusText = nullptr;
  app_.Context().openModelCheckWindow = nullptr;
  app_.DocumentDialogs().importWindow = nullptr;
  UnregisterDrawingLayerImport(*windows_);
  app_.DocumentDialogs().imports = {};
  CloseImportWindow();
  app_.runUnitsSetup = nullptr;
  app_.runCommand = nullptr;
  app_.Context().refreshModelCheckWindow = nullptr;
  app_.Context().scheduleModelCheck = nullptr;
  check_waits_ = false;
  check_timer_.Stop();
  if (model_check_ != nullptr) model_check_->DocumentClosing();
  windows_->measuring.open.DismissAll();
  run_end_timer_.Stop();
  ShowMonitor(false);
  app_.Host().monitorEvents = nullptr;
  app_.Host().showMonitor = nullptr;
  RemoveWorkWindows(app_);
}

}  // namespace modeller::ui
