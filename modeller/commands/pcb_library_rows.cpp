#include "modeller/commands/pcb_library_rows.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/library_script_dialog.hpp"
#include "modeller/forms/boards/pcb_comp_lib_dlg_form.hpp"
#include "modeller/forms/boards/pcb_comp_library_nodes.hpp"

namespace modeller {

void AddPcbComponentsLibraryScriptRow(actions::ActionTable& table, CAppObj& app) {
  // The placement page's "Library..." in a scripted run reaches the same library.
  PcbComponentsLibraryAccess access;
  access.library = [&app] { return app.PcbComponentsLibrary().Library(); };
  access.path = [&app] { return app.PcbComponentsLibrary().PathName(); };
  access.run = [&app](int command) {
    if (app.runCommand) (void)app.runCommand(command);
  };
  app.Context().Services().pcbComponentsLibrary = access;
  table.Add(actions::Action(cmd::kPcbComponentsLibrary, "PCB Components &Library...").Does([&app] {
    OpenLibraryScriptDialog(app, [&app](FormHost host) {
      CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
      return std::make_unique<CPcbCompLibDlgForm>(std::move(host), doc, app.Context().Services().pcbComponentsLibrary, false, nullptr,
                                                  PcbComponentNameResolver());
    });
  }));
}

}  // namespace modeller
