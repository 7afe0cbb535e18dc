// The frame's own command rows (files, windows, looks, panels, help, paintings, units, the
// program starts, the solve rows and the views') and the program's action registry.
#include "modeller/commands/room_actions.hpp"
#include "modeller/ui/dialogs/datacentre/dc_lib_dlg.hpp"
#include "modeller/ui/dialogs/datacentre/room_dlg.hpp"
#include "modeller/ui/shell/main_frame.hpp"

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
#include "modeller/ui/shell/panel_rows.hpp"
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
            .CheckedWhen([this] { return ObjectsManager() != nullptr; })
            .Does([this] { ShowObjectsManager(ObjectsManager() == nullptr); }));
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
  t.Add(Action(cmd::kHelpTopics, "&Help Topics").EnabledWhen([this] { return show_help != nullptr; }).Does([this] {
    show_help(kMainFrameHelpContext);
  }));
  t.Add(Action(cmd::kToolbars, "&Toolbars...").Tip("Customize Toolbars").EnabledWhen([this] { return !second_; })
            .Does([this] { RunToolbarsDialog(*this); }));
  t.Add(Action(cmd::kCustomize, "Customize...").Uncounted().EnabledWhen([this] { return customize_bar != nullptr; })
            .Does([this] { customize_bar(tool_bars_->CustomizedBar()); }));
  paintings_.AddRows(t);
  batch_.AddRows();
  AddSettingsDialogRows(t, {*this, app_, *windows_, layout_.optimisation_centre,
                             [this] { return ObjectsManager() != nullptr ? ObjectsManager()->TakeSettingsPage() : -1; },
                             [this](int command) { SendCommand(command); }, registry_,
                             [this] {
                               if (show_help) show_help(HelpContextOf(this));
                             },
                             [this] { ShowMonitor(false); }});
  t.Add(Action(cmd::kCheckForUpdates, "Check for &Updates").EnabledWhen([this] { return check_updates != nullptr; })
            .Does([this] { check_updates(); }));
  if (!second_) {
    solve_.AddRows(t);
    AddProgramRows(t, app_);
    AddSmallWindowRows(t, app_, this);
  }
  AddPanelRows(t, {*this, app_, [this] { return panels_; }, [this] { return AllPanelViews(); }});
}

}  // namespace modeller::ui
