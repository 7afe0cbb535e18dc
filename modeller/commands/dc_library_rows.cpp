#include "modeller/commands/dc_library_rows.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/library_script_dialog.hpp"
#include "modeller/forms/datacentre/dc_lib_dlg_form.hpp"
#include "modeller/forms/datacentre/dc_library_nodes.hpp"

namespace modeller {

void AddDCLibraryScriptRow(actions::ActionTable& table, CAppObj& app) {
  table.Add(actions::Action(cmd::kDCLibrary, "&Data Center Library...").Does([&app] {
    OpenLibraryScriptDialog(app, [&app](FormHost host) {
      return std::make_unique<CDCLibDlgForm>(std::move(host), app.DCLibraries(), false, -1, DCNameResolver());
    });
  }));
}

}  // namespace modeller
