#include "modeller/ui/shell/main_frame.hpp"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cctype>

#include "common/ui/clipboard.hpp"
#include "common/ui/units_dialogs.hpp"
#include "common/units/unit_listeners.hpp"
#include "modeller/commands/library_actions.hpp"
#include "modeller/commands/board_actions.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/file_actions.hpp"
#include "modeller/app/command_stat_table.hpp"
#include "modeller/ui/shell/configure_panels_dialog.hpp"
#include "modeller/ui/shell/crash_reports.hpp"
#include "modeller/ui/shell/export_model_dialog.hpp"
#include "modeller/ui/shell/main_menu_bar.hpp"
#include "modeller/ui/shell/object_clipboard.hpp"
#include "modeller/ui/shell/painting_combo.hpp"
#include "modeller/ui/look/button_pictures.hpp"
#include "modeller/ui/monitor/monitor_look.hpp"
#include "modeller/ui/monitor/monitor_wnd.hpp"
#include "modeller/ui/objects-manager/objects_manager_frame.hpp"
#include "modeller/ui/panes/grid_mode_bar.hpp"
#include "modeller/ui/panes/package_mode_bar.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/shell/program_starts.hpp"
#include "modeller/ui/shell/project_document.hpp"
#include "modeller/ui/dialogs/checks/model_errors_dlg.hpp"
#include "modeller/ui/shell/status_line.hpp"
#include "modeller/ui/shell/work_windows.hpp"
#include "modeller/ui/views/label_wnd.hpp"
#include "modeller/ui/views/model_views.hpp"
#include "modeller/ui/views/view_commands.hpp"
#include "platform/gui/action_builders.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/letter_pictures.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

constexpr int kMinWidth = 600, kMinHeight = 400;

// A button's picture: its own (the icon theme's for the standard actions); a button without
// one shows the first letters of its tip.
wxBitmap BarPicture(const actions::Action& action) {
  const wxBitmap own = ButtonPicture(action.id);
  if (own.IsOk()) return own;
  std::string mark;
  bool word_start = true;
  for (char c : action.tooltip.empty() ? action.label : action.tooltip) {
    if (std::isalnum(static_cast<unsigned char>(c)) && word_start && mark.size() < 2) mark += c;
    word_start = c == ' ' || c == '/' || c == '-';
  }
  return gui::LetterPicture(mark, wxColour(212, 208, 200));
}

bool InAnyTable(const actions::ActionRegistry& registry, int id) { return registry.Find(id) != nullptr; }

}  // namespace

actions::ActionRegistry ModellerActionRegistry() {
  actions::ActionRegistry registry(cmd::kToolkitOffset);
  for (const auto& [id, toolkit] :
       {std::pair{cmd::kNew, static_cast<int>(wxID_NEW)}, std::pair{cmd::kOpen, static_cast<int>(wxID_OPEN)},
        std::pair{cmd::kSave, static_cast<int>(wxID_SAVE)}, std::pair{cmd::kSaveAs, static_cast<int>(wxID_SAVEAS)},
        std::pair{cmd::kExit, static_cast<int>(wxID_EXIT)}, std::pair{cmd::kUndo, static_cast<int>(wxID_UNDO)},
        std::pair{cmd::kRedo, static_cast<int>(wxID_REDO)}, std::pair{cmd::kCopy, static_cast<int>(wxID_COPY)},
        std::pair{cmd::kCut, static_cast<int>(wxID_CUT)}, std::pair{cmd::kPaste, static_cast<int>(wxID_PASTE)},
        std::pair{cmd::kHelpTopics, static_cast<int>(wxID_HELP)}})
    registry.MapToolkitId(id, toolkit);
  return registry;
}

CMainFrameWnd::CMainFrameWnd(CAppObj& app, FrameLayoutSettings& layout, gui::DocManager& documents,
                             ProjectDocument& project, int& look, bool second)
    : gui::RoutingFrame(nullptr, wxID_ANY, gui::ToWx(gui::DocumentFirstTitle("", "Boardwise")), wxDefaultPosition,
                        wxSize(1000, 700)),
      app_(app),
      layout_(layout),
      documents_(documents),
      project_(project),
      look_(look),
      second_(second),
      solve_(app, [this](int command) { SendCommand(command); }) {
  if (look_ < cmd::kLookFirst || look_ > cmd::kLookLast) look_ = cmd::kLookFirst;
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  doc_state_.document = [this]() -> CKelviaDoc* { return app_.HasSession() ? app_.Session().OpenDocument() : nullptr; };
  doc_state_.grid_editor = [this] { return grid_ui_.get(); };
  doc_state_.profile = &app_.Profile();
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
  doc_actions_ = MakeDocumentActions(doc_state_, [this] { UpdateBars(); });
  // Every command the user gives counts in the profile's use statistics.
  const auto count = [this](const actions::Action& a) {
    if (a.counted) app_.Profile().CountCommand(a.id);
  };
  gui::BindActions(doc_handler_, doc_actions_, registry_, {}, count);
  BuildFrameActions();
  AddLibraryActions(frame_actions_, app_);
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
  panels_ = new CMultiPanelWnd(this, layout_, [this](wxWindow* parent, wxWindowID id, int type) {
    return CreateModelView(parent, id, type, app_, [this]() -> CGridUi* { return grid_ui_.get(); },
                           [this](int command) { doc_state_.post_command(command); },
                           [this] { return panels_ != nullptr && panels_->IsMaximised(); });
  });
  bars_->Manager().AddPane(panels_, wxAuiPaneInfo().Name("Panels").CentrePane());
  if (!second_) {
    BuildMenus();
    BuildBars();
    BuildControlBar();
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
  if (second_) return;
  // A new project starts with its board (Create PCB on the document being made).
  app_.Context().addNewProjectBoard = [](CKelviaDoc& doc) { CreatePcb(doc); };
  // The model exports ask for their file and options in our own dialog over this window.
  RegisterModelExportDialog([this](const common::OpenFileRequest& request, CExportStlFileDialog& options) {
    return ChooseModelExport(this, request, options, app_.Context().Prompt());
  });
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
  app_.Context().openModelCheckWindow = [this] { ShowModelCheck(); };
  app_.Context().refreshModelCheckWindow = [this] {
    if (model_check_ != nullptr) model_check_->RefreshFindings();
  };
  // The solver's end is seen by its watcher thread; the project takes it here, on this thread.
  solve_.started = [this] { run_end_timer_.Start(200); };
  run_end_timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    solve_.TakeEnd();
    if (!solve_.RunPending()) run_end_timer_.Stop();
    UpdateBars();
  });
  // A run's records reach the monitor through the frame's events; a run's start opens it.
  app_.Host().monitorEvents = &monitor_events_;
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
    SaveAutomaticViewConfiguration(app_, doc.GetPathName(), AllPanelViews());
    ForgetGridEditor();
    ShowMonitor(false);  // it shows the document that goes
    if (model_check_ != nullptr) model_check_->DocumentClosing();
    if (kept_before_close_) kept_before_close_(doc);
  };
}

void CMainFrameWnd::ShowModelCheck() {
  constexpr int kGlobalConditions = 32868;
  CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
  if (doc == nullptr) return;
  app_.Session().Grid().UpdateEmissivities();
  if (model_check_ != nullptr) {
    model_check_->Raise();
    return;
  }
  ModelErrorsPageHost host{*doc, app_.Context().Units(), app_.Host().supportAddress, nullptr, nullptr};
  host.open = [this, doc](const RowTarget& target) {
    switch (target.kind) {
      case RowTarget::kGlobalConditions: SendCommand(kGlobalConditions); break;
      case RowTarget::kSolverSettings: SendCommand(cmd::kSolverSettings); break;
      case RowTarget::kObject:
        if (doc->SetCurrentObjectByName(target.path)) SendCommand(cmd::kObjectProperties);
        break;
      case RowTarget::kNothing: break;
    }
  };
  model_check_ = new CModelErrorsDlg(this, app_.Session().Checks(), std::move(host));
  model_check_->closed = [this] { model_check_ = nullptr; };
  if (show_help) model_check_->showHelp = [this] { show_help(0); };
  model_check_->Show();
}

void CMainFrameWnd::ShowMonitor(bool show, bool activate) {
  if (!show) {
    if (monitor_ != nullptr) {
      KeepMonitorPlacement();
      CMonitorWnd* going = monitor_;
      monitor_ = nullptr;
      going->closed = nullptr;
      going->Destroy();
    }
    return;
  }
  CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
  if (monitor_ != nullptr || doc == nullptr) return;
  monitor_ = ShowConvergenceMonitor(this, *doc, monitor_events_, MonitorLookFromProfile(app_.Profile()), activate);
  const WindowPlacementRecord& placed = layout_.monitor;
  if (placed.IsSet() && placed.right > placed.left && placed.bottom > placed.top)
    monitor_->SetSize(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);
  monitor_->closed = [this] {
    KeepMonitorPlacement();  // closed by the user: it comes back where it was left
    monitor_ = nullptr;
  };
}

void CMainFrameWnd::KeepMonitorPlacement() {
  if (monitor_ == nullptr || second_) return;
  const wxRect r = monitor_->GetRect();
  layout_.monitor = {44, 0, monitor_->IsMaximized() ? 3 : 1, -1, -1, -1, -1, r.x, r.y, r.x + r.width, r.y + r.height};
}

void CMainFrameWnd::ForgetGridEditor() {
  grid_fields_ = false;
  if (grid_bar_ != nullptr) grid_bar_->SetFields(nullptr);
  grid_ui_.reset();
}

CMainFrameWnd::~CMainFrameWnd() {
  app_.Context().Listeners().Remove(this);
  if (!second_ && app_.HasSession()) app_.Session().beforeClose = kept_before_close_;
  if (!second_) {
    app_.Context().addNewProjectBoard = nullptr;
    RegisterModelExportDialog(nullptr);
    app_.Context().viewMouseTool = nullptr;
    app_.Context().viewGridTool = nullptr;
    app_.Context().viewPaintTarget = nullptr;
    app_.Context().setViewMouseTool = nullptr;
    app_.Context().showCheckCounts = nullptr;
    app_.Context().openModelCheckWindow = nullptr;
    app_.Context().refreshModelCheckWindow = nullptr;
    if (model_check_ != nullptr) model_check_->DocumentClosing();
    run_end_timer_.Stop();
    ShowMonitor(false);
    app_.Host().monitorEvents = nullptr;
    app_.Host().showMonitor = nullptr;
    RemoveWorkWindows(app_);
  }
  ForgetGridEditor();
  if (objects_manager_ != nullptr) objects_manager_->on_destroyed = nullptr;
  // A second window still open (the toolkit deletes the windows left at its end in any order)
  // no longer tells this one of its end.
  if (second_window_ != nullptr) second_window_->Unbind(wxEVT_DESTROY, &CMainFrameWnd::OnSecondWindowDestroyed, this);
  bars_.reset();
}

void CMainFrameWnd::OnSecondWindowDestroyed(wxWindowDestroyEvent& e) {
  if (e.GetWindow() == second_window_) second_window_ = nullptr;
  e.Skip();
}

void CMainFrameWnd::BuildFrameActions() {
  using actions::Action;
  actions::ActionTable& t = frame_actions_;
  // The document manager on the routing answers these first; the rows give menus and bars.
  t.Add(Action(cmd::kNew, "&New").Key("Ctrl+N").Tip("New").Does([this] { documents_.NewDocument(); }));
  t.Add(Action(cmd::kOpen, "&Open...").Key("Ctrl+O").Tip("Open").Does([this] { documents_.PromptOpen(); }));
  t.Add(Action(cmd::kSave, "&Save").Key("Ctrl+S").Tip("Save").Does([this] {
    if (project_.Save()) ShowDocument();
  }));
  t.Add(Action(cmd::kSaveAs, "Save &As...").Does([this] {
    if (project_.SaveAs()) ShowDocument();
  }));
  t.Add(Action(cmd::kExit, "E&xit").Does([this] { Close(); }));
  t.Add(Action(cmd::kObjectsManager, "Ob&jects Manager").Key("B").Tip("Objects Manager")
            .CheckedWhen([this] { return objects_manager_ != nullptr; })
            .Does([this] { ShowObjectsManager(objects_manager_ == nullptr); }));
  t.Add(Action(cmd::kModelCheck, "Model C&heck...").Tip("Runs model check")
            .EnabledWhen([this] { return app_.HasSession() && app_.Session().OpenDocument() != nullptr; })
            .CheckedWhen([this] { return model_check_ != nullptr; })
            .Does([this] { ShowModelCheck(); }));
  t.Add(Action(cmd::kConvergenceMonitor, "Convergence &Monitor").Tip("Convergence Monitor")
            .EnabledWhen([this] { return app_.HasSession() && app_.Session().OpenDocument() != nullptr; })
            .CheckedWhen([this] { return monitor_ != nullptr; })
            .Does([this] { ShowMonitor(monitor_ == nullptr); }));
  t.Add(Action(cmd::kControlBar, "C&ontrol Bar").Key("C").Tip("Control Bar")
            .CheckedWhen([this] { return control_bar_ != nullptr && control_bar_->IsShown(); })
            .Does([this] { ShowControlBar(!control_bar_->IsShown()); }));
  t.Add(Action(cmd::kStatusBar, "&Status Bar").CheckedWhen([this] { return status_->IsShown(); }).Does([this] {
    status_->Show(!status_->IsShown());
    SendSizeEvent();
  }));
  static const char* const looks[] = {"Windows &2000", "Office &XP", "&Windows XP", "Office 200&3",
                                      "Visual Studio 200&5", "Visual Studio 200&8", "Office 2007 &Blue Style",
                                      "Office 2007 B&lack Style", "Office 2007 &Silver Style",
                                      "Office 2007 &Aqua Style", "Windows &Vista"};
  for (int id = cmd::kLookFirst; id <= cmd::kLookLast; ++id)
    t.Add(Action(id, looks[id - cmd::kLookFirst]).CheckedWhen([this, id] { return look_ == id; }).Does([this, id] {
      look_ = id;
    }));
  t.Add(Action(cmd::kSecondWindow, "Add &Second Window").EnabledWhen([this] { return !second_; }).Does([this] {
    AddSecondWindow();
  }));
  // Also the view label's "More...".
  t.Add(Action(cmd::kConfigurePanels, "&Configure Panels...").Does([this] { ConfigurePanels(this, *panels_); }));
  t.Add(Action(cmd::kMaximizeView, "&Maximize View").Key("W")
            .CheckedWhen([this] { return panels_->IsMaximised(); })
            .Does([this] { panels_->ToggleMaximize(); }));
  // The view-caption menu's projections: the active panel shows the one chosen.
  for (int kind = 0; kind < kPanelViewTypes; ++kind)
    t.Add(Action(ViewKindCommand(kind), ViewKindCaption(kind))
              .CheckedWhen([this, kind] { return panels_->PanelType(panels_->ActivePanel()) == kind; })
              .Does([this, kind] { panels_->SetPanelViewType(panels_->ActivePanel(), kind); }));
  t.Add(Action(cmd::kHelpTopics, "&Help Topics").EnabledWhen([this] { return show_help != nullptr; }).Does([this] {
    show_help(0);
  }));
  t.Add(Action(cmd::kCustomize, "Customize...").Uncounted().EnabledWhen([this] { return customize_bar != nullptr; })
            .Does([this] { customize_bar(customized_bar_); }));
  // The recent paintings' list is always there; a colour chosen joins it.
  t.Add(Action(cmd::kPaintingCache).Tip("Last used colors/textures").EnabledWhen([] { return true; }).Uncounted());
  t.Add(Action(cmd::kPaintSelectColour).Tip("Select color").EnabledWhen([] { return true; })
            .Does([this] {
              CAppProfile& profile = app_.Profile();
              std::array<std::uint32_t, 16> custom{};
              for (std::size_t k = 0; k < custom.size(); ++k) custom[k] = profile.CustomColour(k);
              const std::optional<std::uint32_t> colour =
                  gui::TheApp().GetPrompt().ChooseColour(profile.ViewColour(12), custom, this);
              for (std::size_t k = 0; k < custom.size(); ++k) profile.SetCustomColour(k, custom[k]);
              if (colour) app_.Paintings().AddColor(*colour);
            }));
  t.Add(Action(cmd::kUnitsSetup, "&Units Setup...").Does([this] { EditUnits(); }));
  t.Add(Action(cmd::kCheckForUpdates, "Check for &Updates").EnabledWhen([this] { return check_updates != nullptr; })
            .Does([this] { check_updates(); }));
  if (!second_) {
    solve_.AddRows(t);
    AddProgramRows(t, app_);
  }
  ui::ModelViewRowSources views;
  views.active_view = [this]() -> wxWindow* { return panels_ != nullptr ? panels_->Panel(panels_->ActivePanel()) : nullptr; };
  views.panel_views = [this] { return AllPanelViews(); };
  views.refresh = [this] {
    for (int i = 0; panels_ != nullptr && i < 4; ++i)
      if (wxWindow* view = panels_->Panel(i)) view->Refresh(false);
  };
  AddModelViewRows(t, app_, std::move(views));
}

void CMainFrameWnd::BuildWaitingActions() {
  // Every button of the bars has its row; those no window handles yet stay disabled.
  for (const ToolBarContents& contents : MainWindowToolBars())
    for (int id : contents.buttons)
      if (id != kBarSeparator && !InAnyTable(registry_, id) && waiting_actions_.Find(id) == nullptr)
        waiting_actions_.Add(actions::Action(id).Tip(ToolBarButtonTip(id)));
  // The menu rows still waiting.
  const std::pair<int, const char*> labels[] = {{cmd::kCut, "Cu&t"},          {cmd::kCopy, "&Copy"},
                                               {cmd::kPaste, "&Paste"},       {cmd::kDelete, "&Delete"},
                                               {cmd::kClone, "C&lone..."},    {cmd::kModelCheck, "&Model Check"}};
  for (const auto& [id, label] : labels) {
    if (InAnyTable(registry_, id)) continue;
    if (waiting_actions_.Find(id) == nullptr) waiting_actions_.Add(actions::Action(id));
    waiting_actions_.Find(id)->label = label;
  }
  // Every other row of the menu whose command is not built yet, by its path's text.
  for (const MenuItemPath& item : MainMenuItems(MainMenuLayout())) {
    if (item.id == kRecentFileRow || InAnyTable(registry_, item.id) || waiting_actions_.Find(item.id) != nullptr) continue;
    waiting_actions_.Add(actions::Action(item.id, item.path.substr(item.path.rfind('/') + 1)));
  }
}

void CMainFrameWnd::EditUnits() {
  common::NotifyUnitsChanging();
  common::CUnitsSetupDlg dialog(this, app_.Context().Units());
  if (show_help) dialog.on_help = [this] { show_help(kUnitsSetupHelpContext); };
  // Cancel puts the units back itself; nothing else is told then.
  if (dialog.ShowModal() != wxID_OK) return;
  app_.OnUnitsTableChanged();
  common::NotifyUnitsChanged();
}

void CMainFrameWnd::BuildMenus() {
  wxMenuBar* menus = BuildMainMenuBar(MainMenuLayout(), registry_, documents_.History(), registry_.ToolkitId(cmd::kExit));
  SetMenuBar(menus);
  SetAcceleratorTable(gui::BuildAccelerators(registry_, menus));
}

void CMainFrameWnd::BuildBars() {
  // Main left of Painting at the top; View and Edit left of Align on the next row; PCB at the
  // bottom. A bar docks only on the sides of its alignment.
  struct Dock {
    int window_id, row, position;
    bool bottom;
  };
  const Dock docks[] = {{59392, 0, 0, false}, {59429, 0, 1, false}, {59428, 1, 0, false},
                        {59427, 1, 1, false}, {59431, 1, 2, false}, {59430, 0, 0, true}};
  for (const Dock& dock : docks) {
    const ToolBarContents& contents = *FindToolBar(dock.window_id);
    auto* bar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_OVERFLOW);
    bar->SetToolBitmapSize(wxSize(16, 15));
    bar->SetName(gui::ToWx(contents.name));
    auto buttons = std::make_unique<ToolBarButtons>(contents);
    FillBar(*bar, buttons->Shown());
    // "Customize..." at the end of the overflow menu; a right click or a double click on the
    // bar asks for it too.
    wxAuiToolBarItemArray overflow;
    wxAuiToolBarItem customize;
    customize.SetId(registry_.ToolkitId(cmd::kCustomize));
    customize.SetKind(wxITEM_NORMAL);
    customize.SetLabel("Customize...");
    overflow.Add(customize);
    bar->SetCustomOverflowItems(wxAuiToolBarItemArray(), overflow);
    const std::string name = contents.name;
    const auto ask_customize = [this, name] {
      customized_bar_ = name;
      const actions::Action* row = registry_.Find(cmd::kCustomize);
      if (row != nullptr && row->IsEnabled() && row->run) row->run();
    };
    bar->Bind(wxEVT_AUITOOLBAR_RIGHT_CLICK, [ask_customize](wxAuiToolBarEvent&) { ask_customize(); });
    bar->Bind(wxEVT_LEFT_DCLICK, [ask_customize](wxMouseEvent&) { ask_customize(); });
    bar->Bind(wxEVT_MENU, [this, name](wxCommandEvent& e) {
      if (e.GetId() == registry_.ToolkitId(cmd::kCustomize)) customized_bar_ = name;
      e.Skip();
    });
    bar->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, [this, bar](wxAuiToolBarEvent& e) {
      if (!e.IsDropDownClicked()) {
        e.Skip();
        return;
      }
      OpenDropDown(registry_.FromToolkitId(e.GetId()), *bar, bar->ScreenToClient(wxGetMousePosition()));
    });
    bar_buttons_.emplace_back(contents.name, std::move(buttons));
    bars_->AddBar(bar, contents.name, contents.caption);
    wxAuiPaneInfo& pane = bars_->Manager().GetPane(bar);
    pane.Row(dock.row).Position(dock.position).RightDockable(false).LeftDockable(contents.alignment == 0xB000);
    if (dock.bottom) pane.Bottom();
  }
}

void CMainFrameWnd::BuildControlBar() {
  auto* panel = new wxPanel(this, 216);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  mode_label_ = new wxStaticText(panel, wxID_ANY, "");
  sizer->Add(mode_label_, 0, wxALL, 6);
  // The grid mode bar comes between the label and the package mode bar when grid mode comes.
  package_bar_ = new CPckgModeBar(
      panel, [this](int command) { SendCommand(command); },
      [](const std::string& text) { gui::TheApp().MessageBox(text, gui::Buttons::ok, gui::Icon::error); },
      [this] { panels_->SetFocus(); });
  package_bar_->SetCommandRule([this](int command) {
    const actions::Action* row = registry_.Find(command);
    return row != nullptr && row->run && row->IsEnabled();
  });
  package_bar_->Hide();
  sizer->Add(package_bar_, 1, wxEXPAND);
  panel->SetSizer(sizer);
  control_bar_ = panel;
  const wxSize size = panel->ConvertDialogToPixels(wxSize(90, 400));
  bars_->Manager().AddPane(panel, wxAuiPaneInfo()
                                      .Name("ControlBar")
                                      .Caption("Control Bar")
                                      .Right()
                                      .LeftDockable(false)
                                      .TopDockable(false)
                                      .BottomDockable(false)
                                      .BestSize(size)
                                      .MinSize(wxSize(size.x, 100)));
}

CGridModeBar* CMainFrameWnd::GridModeBar() {
  if (grid_bar_ != nullptr || control_bar_ == nullptr) return grid_bar_;
  grid_bar_ = new CGridModeBar(
      control_bar_, [this](int command) { SendCommand(command); },
      [](const std::string& text) { gui::TheApp().MessageBox(text, gui::Buttons::ok, gui::Icon::error); },
      [this] { panels_->SetFocus(); });
  grid_bar_->Hide();
  control_bar_->GetSizer()->Insert(1, grid_bar_, 1, wxEXPAND);
  grid_bar_->MoveBeforeInTabOrder(package_bar_);
  if (grid_fields_) grid_bar_->SetFields(NewGridModeBarFields());
  return grid_bar_;
}

std::unique_ptr<GridModeBarFields> CMainFrameWnd::NewGridModeBarFields() {
  return std::make_unique<GridModeBarFields>(
      [this]() -> CGridUi* {
        const CKelviaDoc* open = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
        return open != nullptr && open->GetEditMode() == 2 ? grid_ui_.get() : nullptr;
      },
      doc_state_.grid_edit_mode, app_.Context().Units());
}

void CMainFrameWnd::FillBar(wxAuiToolBar& bar, const std::vector<int>& shown) {
  // The recent paintings' button is the list itself.
  const auto combo_at = std::find(shown.begin(), shown.end(), cmd::kPaintingCache);
  gui::AddTools(bar, registry_, std::vector<int>(shown.begin(), combo_at), BarPicture);
  if (combo_at != shown.end()) {
    painting_combo_ = new CComboBoxPainting(&bar, registry_.ToolkitId(cmd::kPaintingCache), app_.Paintings(),
                                            app_.Context().Listeners(), [this] {
                                              CallAfter([this] { SendCommand(cmd::kPaintApply); });
                                            });
    bar.AddControl(painting_combo_, "Last used colors/textures");
    gui::AddTools(bar, registry_, std::vector<int>(combo_at + 1, shown.end()), BarPicture);
  }
  MarkDropDowns(bar);
}

void CMainFrameWnd::MarkDropDowns(wxAuiToolBar& bar) {
  for (const ToolBarDropDown& menu : ToolBarDropDowns())
    if (bar.FindTool(registry_.ToolkitId(menu.button)) != nullptr) bar.SetToolDropDown(registry_.ToolkitId(menu.button), true);
}

void CMainFrameWnd::OpenDropDown(int button, wxWindow& owner, const wxPoint& at) {
  const ToolBarDropDown* menu = FindToolBarDropDown(button);
  if (menu == nullptr) return;
  // The last command chosen there carries the check mark.
  const std::int32_t last = app_.Profile().GetLastMenuCommand(menu->kind);
  wxMenu popup;
  for (const auto& [command, text] : menu->items) {
    popup.AppendCheckItem(registry_.ToolkitId(command), gui::ToWx(text));
    popup.Check(registry_.ToolkitId(command), command == last);
  }
  const int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(&owner, popup, at);
  if (chosen <= 0) return;
  const int command = registry_.FromToolkitId(chosen);
  app_.Profile().SetLastMenuCommand(menu->kind, command);
  SendCommand(command);
}

ToolBarButtons* CMainFrameWnd::BarButtons(const std::string& name) {
  for (auto& [bar, buttons] : bar_buttons_)
    if (bar == name) return buttons.get();
  return nullptr;
}

void CMainFrameWnd::RebuildBar(const std::string& name) {
  ToolBarButtons* buttons = BarButtons(name);
  wxAuiToolBar* bar = bars_->Bar(name);
  if (buttons == nullptr || bar == nullptr) return;
  if (painting_combo_ != nullptr && painting_combo_->GetParent() == bar) {
    painting_combo_->Destroy();  // the bar's Clear leaves its controls' windows
    painting_combo_ = nullptr;
  }
  bar->Clear();
  FillBar(*bar, buttons->Shown());
  bar->Realize();
  bars_->Manager().GetPane(bar).BestSize(bar->GetBestSize());
  bars_->Update();
}

void CMainFrameWnd::UpdateBars() {
  for (const auto& [name, buttons] : bar_buttons_)
    if (wxAuiToolBar* bar = bars_->Bar(name)) gui::UpdateToolBar(*bar, *this);
  if (wxAuiToolBar* main_bar = bars_->Bar("Main"))
    for (int slot : {0, 1}) run_buttons_.Show(*main_bar, registry_, slot, solve_.RunButtonCommand(slot));
  if (mode_label_ != nullptr) {
    const CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
    const int mode = doc != nullptr ? doc->GetEditMode() : -1;
    const wxString text = mode == 1 ? "Components Mode" : mode == 0 ? "Build Mode" : "";
    if (mode_label_->GetLabel() != text) mode_label_->SetLabel(text);
    // Grid mode shows the grid mode bar, the other modes the package mode bar.
    const bool grid_shown = grid_bar_ != nullptr && grid_bar_->IsShown();
    if (grid_shown != (mode == 2) || package_bar_->IsShown() != (mode == 0 || mode == 1)) {
      if (mode == 2)
        GridModeBar()->Show();
      else if (grid_bar_ != nullptr)
        grid_bar_->Hide();
      package_bar_->Show(mode == 0 || mode == 1);
      mode_label_->Show(mode != 2);
      if (mode == 2) grid_bar_->ShowFields(true);
      else package_bar_->ShowFields();
      control_bar_->Layout();
    }
    package_bar_->ShowMates(doc_state_.mouse_tool == 6);  // the Mate tool
    for (int id : CGridModeBar::CommandIds()) {
      if (grid_bar_ == nullptr) break;
      const gui::CommandState rule = gui::QueryCommand(*this, registry_.ToolkitId(id));
      grid_bar_->CommandButton(id)->Enable(rule.handled && rule.enabled);
    }
  }
}

void CMainFrameWnd::SendCommand(int command) {
  wxCommandEvent event(wxEVT_MENU, registry_.ToolkitId(command));
  event.SetEventObject(this);
  ProcessWindowEvent(event);
}

void CMainFrameWnd::ShowObjectsManager(bool show) {
  layout_.objects_manager_shown = show ? 1 : 0;
  if (!show) {
    if (objects_manager_ != nullptr) {
      objects_manager_->StorePlacement();
      objects_manager_->on_destroyed = nullptr;
      objects_manager_->Destroy();
      objects_manager_ = nullptr;
    }
    return;
  }
  if (objects_manager_ == nullptr) {
    objects_manager_ = new CObjectsManagerFrame(
        this, [this]() -> CKelviaDoc* { return app_.HasSession() ? app_.Session().OpenDocument() : nullptr; }, layout_,
        [this](int command) { SendCommand(command); });
    objects_manager_->on_destroyed = [this] { objects_manager_ = nullptr; };
    objects_manager_->show_mates = [this](const std::string& name) {
      ShowModelCheck();
      if (model_check_ != nullptr) model_check_->OpenPage(3, name);
    };
    objects_manager_->owner_closing = [this] { return closing_; };
    objects_manager_->UseCommands(registry_, *this);
    objects_manager_->model_data = [this] { return app_.HasSession() ? app_.Session().Grid().GetActiveModelData() : nullptr; };
    objects_manager_->solver_grid = [this]() -> const CSolverGrid* {
      return app_.HasSession() ? app_.Session().Grid().Pipeline().GetRootGrid() : nullptr;
    };
    objects_manager_->RetitleFor(project_.Title());
  }
  objects_manager_->Show();
  objects_manager_->Raise();
}

void CMainFrameWnd::AddSecondWindow() {
  if (second_ || second_window_ != nullptr) {
    if (second_window_ != nullptr) second_window_->Raise();
    return;
  }
  second_window_ = new CMainFrameWnd(app_, layout_, documents_, project_, look_, true);
  second_window_->Bind(wxEVT_DESTROY, &CMainFrameWnd::OnSecondWindowDestroyed, this);
  const wxRect r = IsMaximized() ? wxRect(GetPosition(), wxSize(1000, 700)) : GetRect();
  second_window_->SetSize(r.x + 50, r.y + 50, r.width, r.height);
  second_window_->ShowDocument();
  second_window_->Show();
}

void CMainFrameWnd::ShowControlBar(bool show) {
  if (control_bar_ == nullptr) return;
  bars_->Manager().GetPane(control_bar_).Show(show);
  bars_->Update();
}

void CMainFrameWnd::RestoreLayout() {
  if (second_) return;
  const WindowPlacementRecord& frame = layout_.frame;
  if (frame.IsSet() && frame.right > frame.left && frame.bottom > frame.top) {
    SetSize(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    if (frame.show == 3) Maximize();
  } else {
    Maximize();
  }
  ShowObjectsManager(layout_.objects_manager_shown != 0);
  ShowControlBar(layout_.control_bar_shown == 1);
}

void CMainFrameWnd::StoreLayout() {
  if (second_) return;
  const wxRect r = GetRect();
  const bool maximised = IsMaximized();
  // A maximised frame keeps the normal rectangle it had.
  if (!maximised || !layout_.frame.IsSet())
    layout_.frame = {44, 0, maximised ? 3 : 1, -1, -1, -1, -1, r.x, r.y, r.x + r.width, r.y + r.height};
  else
    layout_.frame.show = 3;
  layout_.control_bar_shown = control_bar_->IsShown() ? 1 : 0;
  for (int i = 0; i < 4; ++i) layout_.panel_types[static_cast<std::size_t>(i)] = panels_->PanelType(i);
  layout_.panel_layout = panels_->PanelLayout();
  layout_.second_panel_layout = panels_->DefaultPanelLayout();
  for (int i = 0; i < 4; ++i) layout_.default_panel_types[static_cast<std::size_t>(i)] = panels_->DefaultPanelType(i);
  if (objects_manager_ != nullptr) objects_manager_->StorePlacement();
  KeepMonitorPlacement();
}

std::vector<wxWindow*> CMainFrameWnd::AllPanelViews() const {
  std::vector<wxWindow*> out(8, nullptr);
  for (int i = 0; panels_ != nullptr && i < 4; ++i) out[static_cast<std::size_t>(i)] = panels_->Panel(i);
  const CMultiPanelWnd* second = second_window_ != nullptr ? second_window_->Panels() : nullptr;
  for (int i = 0; second != nullptr && i < 4; ++i) out[static_cast<std::size_t>(4 + i)] = second->Panel(i);
  return out;
}

void CMainFrameWnd::RestoreViewConfiguration() {
  if (const CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr)
    LoadAutomaticViewConfiguration(app_, doc->GetPathName(), AllPanelViews());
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
  grid_fields_ = true;
  if (grid_bar_ != nullptr)
    grid_bar_->SetFields(NewGridModeBarFields());
  else if (app_.Session().Document().GetEditMode() == 2)
    GridModeBar();  // made with the fields
  package_bar_->SetFields(std::make_unique<PackageModeBarFields>(
      [this]() -> CKelviaDoc* { return app_.HasSession() ? app_.Session().OpenDocument() : nullptr; },
      app_.Context().Units()));
  const std::string title = project_.Title();
  SetTitle(gui::ToWx(gui::DocumentFirstTitle(title, "Boardwise")));
  status_->ClearPanes();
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
  if (grid_mode && (hint & (doc_hints::kDocumentReset | doc_hints::kEditMode | doc_hints::kGrid)) != 0) {
    app_.Session().Grid().Pipeline().GetGrid(true);
    if (grid_ui_ != nullptr && grid_ui_->GetGrid() != nullptr) {
      std::int32_t counts[3] = {0, 0, 0};
      const std::int64_t cells = grid_ui_->GetCellCounts(counts);
      status_->ShowCellCount(cells, counts);
    }
  }
  // Outside grid mode a bar not made would show nothing: its fields have no grid editor then.
  if ((hint & hint_sets::kGridBarFields) != 0 && (grid_bar_ != nullptr || grid_mode))
    if (CGridModeBar* bar = GridModeBar()) bar->ShowFields((hint & hint_sets::kGridBarRestart) != 0);
  if (package_bar_ != nullptr && package_bar_->IsShown() && (hint & hint_sets::kPackageBarFields) != 0) package_bar_->ShowFields();
}

bool CMainFrameWnd::KeyFilter(wxKeyEvent& key) {
  if (key.GetEventType() == wxEVT_KEY_DOWN && key.GetKeyCode() == WXK_F1 && key.GetModifiers() == wxMOD_NONE) {
    // The help of the frame the key was pressed in; other windows (the help's own) keep F1.
    auto* from = dynamic_cast<wxWindow*>(key.GetEventObject());
    wxWindow* top = from != nullptr ? wxGetTopLevelParent(from) : nullptr;
    const int context = top == this ? kMainFrameHelpContext
                        : top != nullptr && top == objects_manager_ ? kObjectsManagerHelpContext
                                                                    : 0;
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
  closing_ = true;
  StoreLayout();
  if (event.CanVeto() && !project_.SaveModifiedAtClose()) {
    closing_ = false;
    event.Veto();
    return;
  }
  if (app_.HasSession())
    if (const CKelviaDoc* doc = app_.Session().OpenDocument())
      SaveAutomaticViewConfiguration(app_, doc->GetPathName(), AllPanelViews());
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
