#include "modeller/commands/chips_library_rows.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/library_script_dialog.hpp"
#include "modeller/forms/packages/chips_lib_dlg_form.hpp"
#include "modeller/forms/packages/chips_library_nodes.hpp"

namespace modeller {

void AddChipsLibraryScriptRow(actions::ActionTable& table, CAppObj& app) {
  table.Add(actions::Action(cmd::kIcPackages, "IC Packages").Tip("Display IC Packages Library dialog\nIC Packages").Does([&app] {
    OpenLibraryScriptDialog(app, [&app](FormHost host) {
      return std::make_unique<CChipsLibDlgForm>(std::move(host), app.ChipsLibraries(), false, ChipsNameResolver());
    });
  }));
}

}  // namespace modeller
