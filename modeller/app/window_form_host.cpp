#include "modeller/app/window_form_host.hpp"

#include "modeller/app/app_obj.hpp"

namespace modeller {

FormHost WindowFormHost(CAppObj& app, CKelviaDoc* doc) {
  FormHost host;
  host.doc = doc;
  host.materials = &app;
  host.units = &app.Context().Units();
  host.unitsSetup = [&app] { return app.ShowUnitsSetup(); };
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  host.prompt = &app.Context().Prompt();
  host.memory = &app.Context().Dialogs();
  return host;
}

}  // namespace modeller
