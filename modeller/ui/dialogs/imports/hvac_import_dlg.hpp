// The window of File > Import > HVAC Files...: dialog 209 "Import HVAC Model" over its form,
// run modal over the main window.
#pragma once

#include <memory>

#include "modeller/forms/imports/hvac_import_form.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller::ui {

class CHvacImportDlg : public CPropertyPanel {
 public:
  CHvacImportDlg(wxWindow* parent, std::shared_ptr<CHvacImportDlgForm> form, common::IUserPrompt& prompt);
};

// The dialog modal over `parent` with the session's remembered values; true when Import read
// the three tables into `tables`, false when cancelled. Refused rows are logged in `doc`.
bool RunHvacImportDialog(wxWindow* parent, CKelviaDoc& doc, FormHost host, HvacTables& tables);

}  // namespace modeller::ui
