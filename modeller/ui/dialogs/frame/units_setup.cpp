#include "modeller/ui/dialogs/frame/units_setup.hpp"

#include "common/ui/units_dialogs.hpp"
#include "common/units/unit_listeners.hpp"
#include "modeller/app/app_obj.hpp"

namespace modeller {

bool ShowUnitsSetup(wxWindow* parent, CAppObj& app) {
  common::NotifyUnitsChanging();
  common::CUnitsSetupDlg dialog(parent, app.Context().Units());
  // Cancel puts the units back itself.
  if (dialog.ShowModal() != wxID_OK) return false;
  app.OnUnitsTableChanged();
  common::NotifyUnitsChanged();
  return true;
}

}  // namespace modeller
