// The modeller's main window: menu, the six bars and the parameters bar as panes of one
// docking manager, the panels in the centre, the status line, and the objects manager it owns.
// Menus, bars and keys come from the program's action table; commands go through the routing
// chain: the frame's own rows, the document manager (new, open, recent files), the document's.
//
// The class's files, one concept each:
//   main_frame.cpp               construction, routing, the open document, keys, close
//   main_frame_rows.cpp          the frame's own command rows, the waiting rows, the registry
//   batch_queue_rows.cpp         the batch queue window, its rows and the batch run (BatchQueueRows)
//   main_frame_bars.cpp          the menu, the bars' rules at idle time
//   main_tool_bars.cpp          the tool bars, their pictures and drop-down menus (MainToolBars)
//   main_control_bar.cpp         the control bar with the package and grid mode bars (MainControlBar)
//   main_frame_windows.cpp       Model Check, the objects manager, the second window
//   convergence_monitor_window.cpp  the convergence monitor (ConvergenceMonitorWindow)
//   main_frame_placement.cpp     the frame's placement and the panels' arrangement
//   main_frame_hooks.cpp         what the application asks of the windows, set and taken back
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/timer.h>

#include "common/appearance/textures_manager.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/app/frame_layout.hpp"
#include "modeller/commands/clipboard_actions.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/commands/tool_bar_buttons.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/grid/editor/grid_ui.hpp"
#include "modeller/ui/dialogs/frame/frame_windows.hpp"
#include "modeller/ui/shell/batch_queue_rows.hpp"
#include "modeller/ui/shell/convergence_monitor_window.hpp"
#include "modeller/ui/shell/main_control_bar.hpp"
#include "modeller/ui/shell/main_tool_bars.hpp"
#include "modeller/ui/shell/run_button_images.hpp"
#include "modeller/ui/shell/solve_commands.hpp"
#include "platform/actions/action_table.hpp"
#include "platform/gui/bars.hpp"
#include "platform/gui/documents.hpp"
#include "platform/gui/frames.hpp"
#include "modeller/command-ids/command_ids.hpp"

class wxStaticText;

namespace modeller {
class CBatchProcDlg;
class CMonitorWnd;
class GridModeBarFields;
class CStlImportSession;
}

namespace modeller::ui {

class CGridModeBar;
class CModelErrorsDlg;
class CStlImportWnd;
class CPckgModeBar;
class CMultiPanelWnd;
class CObjectsManagerFrame;
class CStatusLine;
class CComboBoxPainting;
class ProjectDocument;

// The help book's topics of the frames (the framework's resource context ids).
inline constexpr int kMainFrameHelpContext = 0x20000 + 100;
inline constexpr int kMonitorHelpContext = 0x20000 + 113;
inline constexpr int kGridModeHelpContext = 0x20000 + 181;  // grid mode and its bar
inline constexpr int kObjectsManagerHelpContext = 0x20000 + 212;
// The units setup dialog (4102): 240 is the heat source dialog's.
inline constexpr int kUnitsSetupHelpContext = 0x20000 + 4102;
inline constexpr int kModelCheckHelpContext = 0x20000 + 286;  // the book's page "model_check"
inline constexpr int kBatchQueueHelpContext = 0x20000 + 178;   // the batch queue window
inline constexpr int kBarsHelpContext = 0x50000 + 0xE800;     // the framework's tool bar window
// Every topic the program asks for (the property dialogs' among them), for the check that the
// book holds them all.
std::vector<int> ModellerHelpContexts();

// The program's registry: our command numbers taken down by their offset, the framework's own
// (new, open, save, undo, exit...) mapped one by one.
actions::ActionRegistry ModellerActionRegistry();

class CMainFrameWnd : public gui::RoutingFrame, public IUpdateListener, public IFrameWindowsOwner {
 public:
  // `look`: the application look's command (cmd::kLookWindows2000-cmd::kLookWindowsVista), which the look rows change;
  // GTK draws one look whichever is chosen. `first`: this is the second window of that one, without menu, bars
  // and parameters bar, sharing its modeless windows.
  CMainFrameWnd(CAppObj& app, FrameLayoutSettings& layout, gui::DocManager& documents, ProjectDocument& project,
                int& look, CMainFrameWnd* first = nullptr);
  ~CMainFrameWnd() override;

  // The stored placement (maximised when none), the objects manager and the parameters bar as
  // the layout says.
  void RestoreLayout();
  void StoreLayout();
  void ShowObjectsManager(bool show);
  // The convergence monitor of the open project, opened or closed (View menu, Main bar).
  void ShowMonitor(bool show, bool activate = true) { monitor_.Show(show, activate); }
  // The Model Check window of the open project: made (running the checks) or brought up.
  void ShowModelCheck();
  CModelErrorsDlg* ModelCheckWindow() const { return model_check_; }
  // The batch queue window (Solve, Batch Processing): made, or brought up when it is shown.
  void ShowBatchQueue() { batch_.ShowQueue(); }
  CBatchProcDlg* BatchQueueWindow() const { return batch_.Window(); }
  // File > Import > STL File... or STEP File...: the import window on the document, made when
  // it is not open (its parts stay with this frame from one opening to the next).
  void ShowImportWindow(CKelviaDoc& doc, bool stl);
  // File > Import > IDF File...: the wizard over this window; the board Finish made, else none.
  common::Ref<CGroupObj> RunIdfWizard(CKelviaDoc& doc);
  CStlImportWnd* ImportWindow() const { return import_window_; }
  CMonitorWnd* Monitor() const { return monitor_.Window(); }
  // A run started from the Solve menu whose end has not been taken yet.
  bool RunPending() const { return solve_.RunPending(); }
  void ShowControlBar(bool show) { control_->Show(show); }
  // After a new or opened project: titles, tree, panes.
  void ShowDocument();
  // After an opened project: the views as its automatic view configuration left them (and as
  // they are compared with when the project is left).
  void RestoreViewConfiguration();
  // This window's four panel views, then the second window's four (null where none).
  std::vector<wxWindow*> AllPanelViews() const;
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;

  CObjectsManagerFrame* ObjectsManager() const { return objects_manager_; }
  // The modeless windows it keeps one of (Global Settings, the optimisation centre, the measuring
  // tools) and their places.
  FrameWindows& Windows() override { return *windows_; }
  bool IsSecondWindow() const { return second_; }
  CMainFrameWnd* SecondWindow() const { return second_window_; }
  // "Add Second Window": the same frame without menu and bars, 50 pixels right and down.
  void AddSecondWindow();
  CStatusLine* StatusLine() const { return status_; }
  CMultiPanelWnd* Panels() const { return panels_; }
  CComboBoxPainting* PaintingCombo() const { return tool_bars_->PaintingCombo(); }
  gui::BarManager& Bars() { return *bars_; }
  wxWindow* ControlBar() const { return control_->Panel(); }
  // Made when grid mode first comes (or when asked for here): few sessions enter it.
  CGridModeBar* GridModeBar() { return control_->GridModeBar(); }
  CPckgModeBar* PackageModeBar() const { return control_->PackageModeBar(); }
  CGridUi* GridEditor() const { return grid_ui_.get(); }
  // A bar button's menu (the measure tools, the heat sinks): the last chosen checked, the one
  // chosen kept in the profile and sent.
  void OpenDropDown(int button, wxWindow& owner, const wxPoint& at) { tool_bars_->OpenDropDown(button, owner, at); }
  const actions::ActionRegistry& Actions() const { return registry_; }
  // The bar's buttons as its user left them (shown, hidden).
  ToolBarButtons* BarButtons(const std::string& name) { return tool_bars_->Buttons(name); }
  // Runs the command as its menu item would.
  void SendCommand(int command);
  // Every bar button takes its command's rule (one no rule answers is disabled).
  void UpdateBars();
  // The bar again from its buttons (after a button was shown or hidden).
  void RebuildBar(const std::string& name) { tool_bars_->Rebuild(name); }
  // A button's picture as the bars show it.
  wxBitmap BarButtonPicture(int command) const { return tool_bars_->ButtonPicture(command); }
  // The application's help book at a context's topic (0: its contents): Help Topics (the main
  // window's page), and F1 at the page of the window it was pressed in (HelpContextOf).
  std::function<void(int context)> show_help;
  // The topic of F1 pressed in `from`: the main window (grid mode's page in grid mode), the
  // objects manager, the monitor, Model Check, a property dialog, the bars; 0 for a window of
  // no topic of ours (the help viewer keeps its own F1).
  int HelpContextOf(const wxWindow* from) const;
  // Help -> Check for Updates.
  std::function<void()> check_updates;
  // "Customize..." of a bar (its overflow menu, a right click, a double click): the bars'
  // configuration dialog on the bar of that name; none yet, and the command stays disabled.
  std::function<void(const std::string& bar)> customize_bar;
  // Where this modeller serves the other programs' requests (copy notices reach it there).
  std::function<std::filesystem::path()> own_socket;
  // Copy, Cut, Paste and Delete's clipboard and the record of the object copied last.
  ObjectClipboard& ObjectsClipboard() { return object_clipboard_; }

 private:
  void BuildFrameActions();
  void BuildWaitingActions();
  void BuildMenus();
  // Tools -> Units Setup: the program's units table in its dialog; OK tells every window.
  void EditUnits();
  // The application's and the session's hooks into this window (the first window only).
  void ConnectApplication();
  void DisconnectApplication();
  bool KeyFilter(wxKeyEvent& key);
  void ForgetGridEditor();
  // Grid mode: the finished grid's cells on the status line.
  void ShowGridCellCount();
  void OnClose(wxCloseEvent& event);
  void OnSecondWindowDestroyed(wxWindowDestroyEvent& event);

  CAppObj& app_;
  FrameLayoutSettings& layout_;
  gui::DocManager& documents_;
  ProjectDocument& project_;
  int& look_;
  bool second_;
  std::shared_ptr<FrameWindows> windows_;  // the first window's, shared with its second
  CMainFrameWnd* second_window_ = nullptr;
  ConvergenceMonitorWindow monitor_{app_, *this, second_ ? nullptr : &layout_.monitor};
  CModelErrorsDlg* model_check_ = nullptr;
  std::unique_ptr<CStlImportSession> import_session_;  // lives as long as the frame
  CStlImportWnd* import_window_ = nullptr;
  void CloseImportWindow();
  SolveCommands solve_;
  RunButtonImages run_buttons_;
  wxTimer run_end_timer_;  // looks for the end of a run started here
  wxTimer check_timer_;    // the model check's re-run once edits pause
  bool check_waits_ = false;  // an edit's re-run asked for: the pause counts from the next idle
  actions::ActionRegistry registry_ = ModellerActionRegistry();
  actions::ActionTable frame_actions_{"main frame"};
  actions::ActionTable doc_actions_{"document"};
  BatchQueueRows batch_{app_, *this, frame_actions_, [this](int command) { SendCommand(command); }, show_help};
  // The rows of commands whose handlers come with later windows: shown, disabled.
  actions::ActionTable waiting_actions_{"waiting"};
  ObjectClipboard object_clipboard_;
  common::TexturesTreeState textures_tree_;  // the texture chooser's, kept for the run
  DocumentCommandState doc_state_;
  wxEvtHandler doc_handler_;
  std::unique_ptr<gui::BarManager> bars_;
  std::unique_ptr<MainToolBars> tool_bars_;  // on bars_
  CStatusLine* status_ = nullptr;
  CMultiPanelWnd* panels_ = nullptr;
  std::unique_ptr<MainControlBar> control_;  // on bars_
  // The views' arrangement right after the project opened: leaving it unchanged writes no
  // automatic view file.
  std::vector<std::uint8_t> views_as_opened_;
  std::unique_ptr<CGridUi> grid_ui_;  // the open document's grid editor
  std::function<void(CKelviaDoc&)> kept_before_close_;  // the application's own
  CObjectsManagerFrame* objects_manager_ = nullptr;
  bool closing_ = false;
};

}  // namespace modeller::ui
