#include "modeller/ui/shell/settings_dialog_rows.hpp"

#include <memory>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/frame_layout.hpp"
#include "modeller/commands/room_actions.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/ui/dialogs/boards/pcb_comp_lib_dlg.hpp"
#include "modeller/ui/dialogs/datacentre/dc_lib_dlg.hpp"
#include "modeller/ui/dialogs/datacentre/room_dlg.hpp"
#include "modeller/ui/dialogs/frame/frame_windows.hpp"
#include "modeller/ui/dialogs/materials/edit_materials_dlg.hpp"
#include "modeller/ui/dialogs/packages/chips_lib_dlg.hpp"
#include "modeller/ui/dialogs/settings/enclosure_props_dlg.hpp"
#include "modeller/ui/dialogs/settings/global_settings_dlg.hpp"
#include "modeller/ui/dialogs/settings/grid_settings_dlg.hpp"
#include "modeller/ui/dialogs/settings/preferences_dlg.hpp"
#include "modeller/ui/dialogs/settings/solver_settings_dlg.hpp"
#include "modeller/ui/dialogs/studies/cmd_parameters_dlg.hpp"
#include "modeller/ui/dialogs/studies/opt_center_dlg.hpp"
#include "modeller/ui/dialogs/studies/parametrization_dlg.hpp"
#include "modeller/ui/shell/program_starts.hpp"

namespace modeller::ui {

void AddSettingsDialogRows(actions::ActionTable& t, SettingsDialogRowsHost host) {
  using actions::Action;
  // The rows outlive this call: they share the host.
  const auto h = std::make_shared<const SettingsDialogRowsHost>(std::move(host));
  const auto project_open = [h] { return h->app.HasSession() && h->app.Session().OpenDocument() != nullptr; };
  t.Add(Action(cmd::kUnitsSetup, "&Units Setup...").Does([h] { h->app.ShowUnitsSetup(); }));
  t.Add(Action(cmd::kMaterials, "&Materials...").Tip("Materials").Does([h] { EditMaterials(&h->owner, h->app); }));
  t.Add(Action(cmd::kPcbComponentsLibrary, "PCB Components &Library...").Tip("PCB Components Library")
            .Does([h] { RunPcbComponentsLibraryDialog(&h->owner, h->app); }));
  t.Add(Action(cmd::kDCLibrary, "&Data Center Library...").Does([h] { RunDCLibraryDialog(&h->owner, h->app); }));
  t.Add(Action(cmd::kIcPackages, "IC Packages").Tip("Display IC Packages Library dialog\nIC Packages").Does([h] { RunChipsLibraryDialog(&h->owner, h->app); }));
  t.Add(Action(cmd::kGlobalConditions, "&Global Settings...").EnabledWhen(project_open)
            .Does([h] { ShowGlobalSettings(&h->owner, h->app, h->windows); }));
  t.Add(Action(cmd::kOptions, "&Options...").EnabledWhen([h] { return h->app.HasSession(); }).Does([h] { EditOptions(&h->owner, h->app); }));
  t.Add(Action(cmd::kGridSettings, "&Grid Settings...").EnabledWhen(project_open)
            .Does([h] { EditGridSettings(&h->owner, h->app, h->settings_page()); }));
  t.Add(Action(cmd::kSolverSettings, "S&ettings...").EnabledWhen(project_open)
            .Does([h] { EditSolverSettings(&h->owner, h->app, h->settings_page()); }));
  t.Add(Action(cmd::kModelParameters, "Optimization &Parameters...").Tip("Optimization Parameters")
            .EnabledWhen(project_open)
            .Does([h] { RunModelParametersDialog(&h->owner, h->app, ParametersMode::kManage, -1); }));
  t.Add(Action(cmd::kOptimisationCentre, "Vantrel").Tip("Display Vantrel dialog")
            .EnabledWhen(project_open)
            .Does([h] {
              OptCenterPrograms programs;
              programs.start = &StartProgram;
              programs.openInViewer = [h](const std::string& file) {
                return OpenInViewer(h->app.Paths().viewer, file, h->app.Context().Prompt());
              };
              programs.help = h->help;
              programs.command = h->command;
              programs.commandState = [h](int command, bool& checked) {
                const actions::Action* row = h->registry.Find(command);
                checked = row != nullptr && row->checked && row->checked();
                return row != nullptr && (!row->enabled || row->enabled());
              };
              programs.closeMonitor = h->close_monitor;
              OpenOptCenter(&h->owner, h->app, h->windows, h->centre_placement, programs);
            }));
  t.Add(Action(cmd::kParametrization, "P&arameterization...")
            .EnabledWhen(project_open)
            .Does([h] { RunParametrizationDialog(&h->owner, h->app); }));
  t.Add(Action(cmd::kEnclosureProperties, "&Enclosure...").EnabledWhen(project_open)
            .Does([h] { EditEnclosureProperties(&h->owner, h->app); }));
  t.Add(Action(cmd::kRoomSettings, "&Room...").EnabledWhen([h] { return h->app.HasSession() && RoomDialogAllowed(h->app.Session().OpenDocument()); })
            .Does([h] { RunRoomDialog(&h->owner, h->app, *h->app.Session().OpenDocument()); }));
}

}  // namespace modeller::ui
