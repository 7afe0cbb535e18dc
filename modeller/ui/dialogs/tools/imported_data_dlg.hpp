// "Imported Data" (1970): the power rows read, in a grid of two columns without headings (the
// name, red when it matched no object; the power, blue when it is a table) above OK and Cancel.
#pragma once

#include "modeller/forms/tools/imported_data_form.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

class wxGrid;

namespace modeller {

class CImportedDataDlg : public CPropertyPanel {
 public:
  CImportedDataDlg(wxWindow* parent, std::shared_ptr<CToolDlgForm> form, common::IUserPrompt& prompt);
  wxGrid* Grid() const { return grid_; }

 private:
  wxGrid* grid_ = nullptr;
};

}  // namespace modeller
