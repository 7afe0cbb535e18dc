#include "modeller/ui/shell/main_frame.hpp"

#include "common/ui/clipboard.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/library_actions.hpp"
#include "modeller/commands/report_actions.hpp"
#include "modeller/commands/support_actions.hpp"
#include "modeller/commands/export_hooks.hpp"
#include "modeller/forms/imports/stl_import_session.hpp"
#include "modeller/ui/dialogs/imports/stl_import_wnd.hpp"
#include "modeller/ui/dialogs/tools/measure_tool_window.hpp"
#include "modeller/ui/dialogs/tools/tool_dialogs.hpp"
#include "modeller/ui/objects-manager/objects_manager_frame.hpp"
#include "modeller/ui/panes/grid_mode_bar.hpp"
#include "modeller/ui/panes/package_mode_bar.hpp"
#include "modeller/ui/shell/crash_reports.hpp"
#include "modeller/ui/shell/main_menu_bar.hpp"
#include "modeller/ui/shell/object_clipboard.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/shell/project_document.hpp"
#include "modeller/ui/shell/status_line.hpp"
#include "modeller/ui/views/model_views.hpp"
#include "modeller/ui/views/view_commands.hpp"
#include "platform/gui/action_builders.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

constexpr int kMinWidth = 600, kMinHeight = 400;

}  // namespace

CMainFrameWnd::CMainFrameWnd(CAppObj& app, FrameLayoutSettings& layout, gui::DocManager& documents,
                             ProjectDocument& project, int& look, CMainFrameWnd* first)
    : gui::RoutingFrame(nullptr, wxID_ANY, gui::ToWx(gui::DocumentFirstTitle("", "Boardwise")), wxDefaultPosition,
                        wxSize(1000, 700)),
      app_(app),
      layout_(layout),
      documents_(documents),
      project_(project),
      look_(look),
      second_(first != nullptr),
      windows_(first != nullptr ? first->windows_ : std::make_shared<FrameWindows>()),
      solve_(app, [this](int command) { SendCommand(command); }) {
  if (look_ < cmd::kLookFirst || look_ > cmd::kLookLast) look_ = cmd::kLookFirst;
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  doc_state_.document = [this]() -> CKelviaDoc* { return app_.HasSession() ? app_.Session().OpenDocument() : nullptr; };
  doc_state_.grid_editor = [this] { return grid_ui_.get(); };
  doc_state_.profile = &app_.Profile();
  doc_state_.dialogs = &app_.DocumentDialogs();
  doc_state_.clipboard_text = [] { return common::PasteTextFromClipboard(); };
  UseDesktopClipboard(object_clipboard_, *this, [this] { return own_socket ? own_socket() : std::filesystem::path(); });
  doc_state_.clipboard = &object_clipboard_;
  // A posted command skips the toolkit's update rules: its own rule is asked when it comes.
  doc_state_.post_command = [this](int command) {
    CallAfter([this, command] {
      const actions::Action* row = registry_.Find(command);
      if (row != nullptr && row->run && row->IsEnabled()) SendCommand(command);
    });
  };
  // Align and equispace as the active panel's projection shows the objects.
  doc_state_.align = [this](const std::vector<CNodeObj*>& list, CNodeObj* reference, int code) {
    auto* view = panels_ != nullptr ? dynamic_cast<C2DView*>(panels_->Panel(panels_->ActivePanel())) : nullptr;
    if (view != nullptr) view->AlignObjects(list, reference, code);
  };
  doc_state_.run_tool_form = [this](std::unique_ptr<CToolDlgForm> form) { RunToolDialog(this, std::move(form), app_.Context().Prompt()); };
  doc_state_.units_changed = [this] { app_.OnUnitsTableChanged(); };
  doc_state_.open_tool_window = [this](int command, std::function<std::unique_ptr<CToolDlgForm>()> make) {
    if (CKelviaDoc* doc = OpenDocument(doc_state_))
      OpenMeasureToolWindow(this, windows_->measuring, *doc, command, make, app_.Context().Prompt(), [this](int id) { SendCommand(id); });
  };
  doc_actions_ = MakeDocumentActions(doc_state_, [this] { UpdateBars(); });
  // Every command the user gives counts in the profile's use statistics.
  const auto count = [this](const actions::Action& a) {
    if (a.counted) app_.Profile().CountCommand(a.id);
  };
  gui::BindActions(doc_handler_, doc_actions_, registry_, {}, count);
  BuildFrameActions();
  AddLibraryActions(frame_actions_, app_);
  AddReportActions(frame_actions_, app_);
  AddSupportActions(frame_actions_, app_);
  RegisterAppExporters(app_);
  gui::BindActions(*this, frame_actions_, registry_, {}, count);
  registry_.Register(frame_actions_);
  registry_.Register(doc_actions_);
  BuildWaitingActions();
  registry_.Register(waiting_actions_);
  DisableWaitingRows(*this, waiting_actions_, registry_);
  SetRouteTargets([this] {
    return std::vector<wxEvtHandler*>{&documents_, &doc_handler_};
  });

  status_ = new CStatusLine(this);
  SetStatusBar(status_);
  status_->on_check_pane_double_click = [this] { SendCommand(cmd::kModelCheck); };
  bars_ = std::make_unique<gui::BarManager>(this);
  tool_bars_ = std::make_unique<MainToolBars>(app_, *this, *bars_, registry_, [this](int command) { SendCommand(command); });
  control_ = std::make_unique<MainControlBar>(ControlBarHost{
      *this, *bars_, registry_, [this](int command) { SendCommand(command); }, [this] { panels_->SetFocus(); }, [this] {
        return std::make_unique<GridModeBarFields>(
            [this]() -> CGridUi* {
              const CKelviaDoc* open = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
              return open != nullptr && open->GetEditMode() == 2 ? grid_ui_.get() : nullptr;
            },
            doc_state_.grid_edit_mode, app_.Context().Units());
      }});
  panels_ = new CMultiPanelWnd(this, layout_, [this](wxWindow* parent, wxWindowID id, int type) {
    return CreateModelView(parent, id, type, app_, [this]() -> CGridUi* { return grid_ui_.get(); },
                           [this](int command) { doc_state_.post_command(command); },
                           [this] { return panels_ != nullptr && panels_->IsMaximised(); });
  });
  bars_->Manager().AddPane(panels_, wxAuiPaneInfo().Name("Panels").CentrePane());
  if (!second_) {
    BuildMenus();
    tool_bars_->Build();
    control_->Build();
  }
  bars_->Update();

  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    UpdateBars();
    e.Skip();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    status_->RecalcPaneWidths(GetSize().x);
    e.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrameWnd::OnClose, this);
  if (!second_) gui::TheApp().SetKeyFilter([this](wxKeyEvent& key) { return KeyFilter(key); });
  gui::AcceptFileDrops(this, [this](const std::vector<std::string>& paths) {
    if (!paths.empty()) documents_.OpenDocumentFile(paths.front());
  });
  app_.Context().Listeners().Add(this);
  if (!second_) ConnectApplication();
}

void CMainFrameWnd::ForgetGridEditor() {
  control_->SetGridFields(false);
  grid_ui_.reset();
}

CMainFrameWnd::~CMainFrameWnd() {
  app_.Context().Listeners().Remove(this);
  if (!second_) DisconnectApplication();
  ForgetGridEditor();
  if (objects_manager_ != nullptr) objects_manager_->on_destroyed = nullptr;
  // A second window still open (the toolkit deletes the windows left at its end in any order)
  // no longer tells this one of its end.
  if (second_window_ != nullptr) second_window_->Unbind(wxEVT_DESTROY, &CMainFrameWnd::OnSecondWindowDestroyed, this);
  control_.reset();
  tool_bars_.reset();
  bars_.reset();
}

void CMainFrameWnd::SendCommand(int command) {
  wxCommandEvent event(wxEVT_MENU, registry_.ToolkitId(command));
  event.SetEventObject(this);
  ProcessWindowEvent(event);
}

void CMainFrameWnd::ShowDocument() {
  if (second_window_ != nullptr) second_window_->ShowDocument();
  FollowProjectFolder(project_.Path());  // a crash report's copy goes beside the project
  if (second_) {
    SetTitle(gui::ToWx(gui::DocumentFirstTitle(project_.Title(), "Boardwise")));
    return;
  }
  // A new document: its own grid editor, which the grid mode bar and the grid rows use.
  grid_ui_ = std::make_unique<CGridUi>(app_.Session().Document());
  grid_ui_->SetGridAndElements(&app_.Session().Grid().Pipeline());
  const bool made = control_->MadeGridModeBar() != nullptr;
  control_->SetGridFields(true);
  if (!made && app_.Session().Document().GetEditMode() == 2) GridModeBar();  // made with the fields
  control_->PackageModeBar()->SetFields(std::make_unique<PackageModeBarFields>(
      [this]() -> CKelviaDoc* { return app_.HasSession() ? app_.Session().OpenDocument() : nullptr; },
      app_.Context().Units()));
  const std::string title = project_.Title();
  SetTitle(gui::ToWx(gui::DocumentFirstTitle(title, "Boardwise")));
  status_->ClearPanes();
  // A project saved in grid mode opens in it: its cells as a switch to grid mode shows them.
  if (app_.Session().Document().GetEditMode() == 2) ShowGridCellCount();
  if (objects_manager_ != nullptr) {
    objects_manager_->RetitleFor(title);
    objects_manager_->Rebuild();
  }
  UpdateBars();
}

void CMainFrameWnd::OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) {
  if (objects_manager_ != nullptr) objects_manager_->OnUpdate(sender, hint, object);
  // The object copied last was of the project that went.
  if ((hint & doc_hints::kDocumentReset) != 0) object_clipboard_.source = nullptr;
  // A document going tells of each node it destroys: nothing of it is to be read now.
  CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
  if (doc == nullptr || hint == doc_hints::kNodeDestroyed) return;
  // In grid mode the views ask for the finished grid, as these placeholders do for them.
  const bool grid_mode = doc->GetEditMode() == 2;
  if (grid_mode && (hint & (doc_hints::kDocumentReset | doc_hints::kEditMode | doc_hints::kGrid)) != 0)
    ShowGridCellCount();
  // Outside grid mode a bar not made would show nothing: its fields have no grid editor then.
  if ((hint & hint_sets::kGridBarFields) != 0 && (control_->MadeGridModeBar() != nullptr || grid_mode))
    if (CGridModeBar* bar = GridModeBar()) bar->ShowFields((hint & hint_sets::kGridBarRestart) != 0);
  if (CPckgModeBar* package = control_->PackageModeBar(); package != nullptr && package->IsShown() && (hint & hint_sets::kPackageBarFields) != 0)
    package->ShowFields();
}

void CMainFrameWnd::ShowGridCellCount() {
  app_.Session().Grid().Pipeline().GetGrid(true);
  if (grid_ui_ == nullptr || grid_ui_->GetGrid() == nullptr) return;
  std::int32_t counts[3] = {0, 0, 0};
  const std::int64_t cells = grid_ui_->GetCellCounts(counts);
  status_->ShowCellCount(cells, counts);
}

bool CMainFrameWnd::KeyFilter(wxKeyEvent& key) {
  if (key.GetEventType() == wxEVT_KEY_DOWN && key.GetKeyCode() == WXK_F1 && key.GetModifiers() == wxMOD_NONE) {
    // The help of the frame the key was pressed in; other windows (the help's own) keep F1.
    const int context = HelpContextOf(dynamic_cast<wxWindow*>(key.GetEventObject()));
    if (context == 0 || !show_help) return false;
    app_.Profile().CountCommand(cmd::kHelpTopics);
    show_help(context);
    return true;
  }
  if (key.GetEventType() != wxEVT_KEY_DOWN || !key.ControlDown()) return false;
  const int code = key.GetKeyCode();
  if (code == 'P' && key.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
    // The user's own crash report: it ends the program.
    if (gui::TheApp().MessageBox(kForceCrashQuestion, gui::Buttons::yes_no, gui::Icon::error) == gui::Answer::yes)
      gui::ForceCrashReport();
    return true;
  }
  if (key.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
    // Ctrl+Shift+O (or the keypad's '/') resets the current group's origin; Ctrl+Shift+J (or
    // '*') is swallowed.
    if (code == 'O' || code == WXK_NUMPAD_DIVIDE) {
      SendCommand(cmd::kResetOrigin);
      return true;
    }
    if (code == 'J' || code == WXK_NUMPAD_MULTIPLY) return true;
  }
  if (code != WXK_TAB && code != WXK_F6) return false;
  // Only within this frame's panels.
  for (wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent())
    if (w == panels_) {
      panels_->CycleFocus(key.ShiftDown());
      return true;
    }
  return false;
}

void CMainFrameWnd::OnClose(wxCloseEvent& event) {
  if (second_) {
    // The second window goes alone; the program goes on.
    Destroy();
    return;
  }
  // A STEP file still converting: the worker is asked to stop and the close comes again after.
  if (import_window_ != nullptr && import_window_->Converting() && event.CanVeto()) {
    import_window_->CancelConversionThen([this] { Close(); });
    event.Veto();
    return;
  }
  closing_ = true;
  StoreLayout();
  if (event.CanVeto() && !project_.SaveModifiedAtClose()) {
    closing_ = false;
    event.Veto();
    return;
  }
  if (app_.HasSession())
    if (const CKelviaDoc* doc = app_.Session().OpenDocument())
      SaveAutomaticViewConfiguration(app_, doc->GetPathName(), AllPanelViews(), views_as_opened_);
  if (objects_manager_ != nullptr) {
    objects_manager_->on_destroyed = nullptr;
    objects_manager_->Destroy();
    objects_manager_ = nullptr;
  }
  if (second_window_ != nullptr) second_window_->Destroy();
  gui::TheApp().SetKeyFilter(nullptr);
  Destroy();
}

}  // namespace modeller::ui
