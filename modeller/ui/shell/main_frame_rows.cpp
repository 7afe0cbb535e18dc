// The frame's own command rows (files, windows, looks, panels, help, paintings, units, the
// program starts, the solve rows and the views'), the rows still waiting for their windows,
// and the program's action registry.
#include "modeller/commands/room_actions.hpp"
#include "modeller/ui/dialogs/datacentre/dc_lib_dlg.hpp"
#include "modeller/ui/dialogs/datacentre/room_dlg.hpp"
#include "modeller/ui/shell/main_frame.hpp"

#include "common/ui/textures_manager_dlg.hpp"
#include "modeller/profile/command_stat_table.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/ui/dialogs/materials/edit_materials_dlg.hpp"
#include "modeller/ui/dialogs/settings/enclosure_props_dlg.hpp"
#include "modeller/ui/dialogs/settings/global_settings_dlg.hpp"
#include "modeller/ui/dialogs/settings/grid_settings_dlg.hpp"
#include "modeller/ui/dialogs/settings/preferences_dlg.hpp"
#include "modeller/ui/dialogs/settings/solver_settings_dlg.hpp"
#include "modeller/ui/dialogs/studies/cmd_parameters_dlg.hpp"
#include "modeller/ui/dialogs/studies/opt_center_dlg.hpp"
#include "modeller/ui/dialogs/studies/parametrization_dlg.hpp"
#include "modeller/ui/shell/configure_panels_dialog.hpp"
#include "modeller/ui/shell/main_menu_bar.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/shell/program_starts.hpp"
#include "modeller/ui/shell/toolbars_dialog.hpp"
#include "modeller/ui/dialogs/packages/chips_lib_dlg.hpp"
#include "modeller/ui/dialogs/boards/pcb_comp_lib_dlg.hpp"
#include "modeller/ui/shell/small_window_rows.hpp"
#include "modeller/ui/shell/project_document.hpp"
#include "modeller/ui/shell/status_line.hpp"
#include "modeller/ui/views/label_wnd.hpp"
#include "modeller/ui/views/view_commands.hpp"
#include "platform/gui/app.hpp"

namespace modeller::ui {
namespace {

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

void CMainFrameWnd::BuildFrameActions() {
  using actions::Action;
  actions::ActionTable& t = frame_actions_;
  // The document manager on the routing answers these first; the rows give menus and bars.
  // Not while the optimisation centre works on the open project (its document is busy).
  const auto not_busy = [this] { return !app_.HasSession() || app_.Session().OpenDocument() == nullptr || !app_.Session().OpenDocument()->IsBusy(); };
  t.Add(Action(cmd::kNew, "&New").Key("Ctrl+N").Tip("New").EnabledWhen(not_busy).Does([this] { documents_.NewDocument(); }));
  t.Add(Action(cmd::kOpen, "&Open...").Key("Ctrl+O").Tip("Open").EnabledWhen(not_busy).Does([this] { documents_.PromptOpen(); }));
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
            .EnabledWhen([this] {
              CKelviaDoc* doc = app_.HasSession() ? app_.Session().OpenDocument() : nullptr;
              return doc != nullptr && !GetOptCenter(*doc).BlocksConvergenceMonitor() && !OptCenterRunsOnNetwork(*windows_);
            })
            .CheckedWhen([this] { return Monitor() != nullptr; })
            .Does([this] { ShowMonitor(Monitor() == nullptr); }));
  t.Add(Action(cmd::kControlBar, "C&ontrol Bar").Key("C").Tip("Control Bar")
            .CheckedWhen([this] { return ControlBar() != nullptr && ControlBar()->IsShown(); })
            .Does([this] { ShowControlBar(!ControlBar()->IsShown()); }));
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
    show_help(kMainFrameHelpContext);
  }));
  t.Add(Action(cmd::kToolbars, "&Toolbars...").Tip("Customize Toolbars").EnabledWhen([this] { return !second_; })
            .Does([this] { RunToolbarsDialog(*this); }));
  t.Add(Action(cmd::kCustomize, "Customize...").Uncounted().EnabledWhen([this] { return customize_bar != nullptr; })
            .Does([this] { customize_bar(tool_bars_->CustomizedBar()); }));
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
  // The texture chooser: every texture chosen joins the recent paintings.
  t.Add(Action(cmd::kPaintSelectTexture).Tip("Select texture").EnabledWhen([] { return true; })
            .Does([this] {
              common::CTexturesManagerDlg dialog(this, app_.Context().Textures(), textures_tree_, app_.Context().Prompt());
              if (dialog.ShowModal() != wxID_OK) return;
              for (common::CTexture* texture : dialog.Chosen()) app_.Paintings().AddTexture(texture);
            }));
  batch_.AddRows();
  t.Add(Action(cmd::kUnitsSetup, "&Units Setup...").Does([this] { EditUnits(); }));
  t.Add(Action(cmd::kMaterials, "&Materials...").Tip("Materials").Does([this] { EditMaterials(this, app_); }));
  t.Add(Action(cmd::kPcbComponentsLibrary, "PCB Components &Library...").Tip("PCB Components Library")
            .Does([this] { RunPcbComponentsLibraryDialog(this, app_); }));
  t.Add(Action(cmd::kDCLibrary, "&Data Center Library...").Does([this] { RunDCLibraryDialog(this, app_); }));
  t.Add(Action(cmd::kIcPackages, "IC Packages").Tip("Display IC Packages Library dialog\nIC Packages").Does([this] { RunChipsLibraryDialog(this, app_); }));
  t.Add(Action(cmd::kGlobalConditions, "&Global Settings...").EnabledWhen([this] { return app_.HasSession() && app_.Session().OpenDocument() != nullptr; })
            .Does([this] { ShowGlobalSettings(this, app_, *windows_); }));
  t.Add(Action(cmd::kOptions, "&Options...").EnabledWhen([this] { return app_.HasSession(); }).Does([this] { EditOptions(this, app_); }));
  t.Add(Action(cmd::kGridSettings, "&Grid Settings...").EnabledWhen([this] { return app_.HasSession() && app_.Session().OpenDocument() != nullptr; })
            .Does([this] { EditGridSettings(this, app_, objects_manager_ != nullptr ? objects_manager_->TakeSettingsPage() : -1); }));
  t.Add(Action(cmd::kSolverSettings, "S&ettings...").EnabledWhen([this] { return app_.HasSession() && app_.Session().OpenDocument() != nullptr; })
            .Does([this] { EditSolverSettings(this, app_, objects_manager_ != nullptr ? objects_manager_->TakeSettingsPage() : -1); }));
  t.Add(Action(cmd::kModelParameters, "Optimization &Parameters...").Tip("Optimization Parameters")
            .EnabledWhen([this] { return app_.HasSession() && app_.Session().OpenDocument() != nullptr; })
            .Does([this] { RunModelParametersDialog(this, app_, ParametersMode::kManage, -1); }));
  t.Add(Action(cmd::kOptimisationCentre, "Vantrel").Tip("Display Vantrel dialog")
            .EnabledWhen([this] { return app_.HasSession() && app_.Session().OpenDocument() != nullptr; })
            .Does([this] {
              OptCenterPrograms programs;
              programs.start = &StartProgram;
              programs.openInViewer = [this](const std::string& file) {
                return OpenInViewer(app_.Paths().viewer, file, app_.Context().Prompt());
              };
              programs.help = [this] {
                if (show_help) show_help(HelpContextOf(this));
              };
              programs.command = [this](int command) { SendCommand(command); };
              programs.commandState = [this](int command, bool& checked) {
                const actions::Action* row = registry_.Find(command);
                checked = row != nullptr && row->checked && row->checked();
                return row != nullptr && (!row->enabled || row->enabled());
              };
              programs.closeMonitor = [this] { ShowMonitor(false); };
              OpenOptCenter(this, app_, *windows_, layout_.optimisation_centre, programs);
            }));
  t.Add(Action(cmd::kParametrization, "P&arameterization...")
            .EnabledWhen([this] { return app_.HasSession() && app_.Session().OpenDocument() != nullptr; })
            .Does([this] { RunParametrizationDialog(this, app_); }));
  t.Add(Action(cmd::kEnclosureProperties, "&Enclosure...").EnabledWhen([this] { return app_.HasSession() && app_.Session().OpenDocument() != nullptr; })
            .Does([this] { EditEnclosureProperties(this, app_); }));
  t.Add(Action(cmd::kRoomSettings, "&Room...").EnabledWhen([this] { return app_.HasSession() && RoomDialogAllowed(app_.Session().OpenDocument()); })
            .Does([this] { RunRoomDialog(this, app_, *app_.Session().OpenDocument()); }));
  t.Add(Action(cmd::kCheckForUpdates, "Check for &Updates").EnabledWhen([this] { return check_updates != nullptr; })
            .Does([this] { check_updates(); }));
  if (!second_) {
    solve_.AddRows(t);
    AddProgramRows(t, app_);
    AddSmallWindowRows(t, app_, this);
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
                                               {cmd::kModelCheck, "&Model Check"}};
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

void CMainFrameWnd::EditUnits() { app_.ShowUnitsSetup(); }

}  // namespace modeller::ui
