// "Select Material" (4505): the materials and surface finishes of the catalogue and the open
// library, the chosen material's values, and "Library..." over the selection's form.
#pragma once

#include <wx/dialog.h>

#include "modeller/forms/materials/select_material_form.hpp"

class wxChoice;
class wxFlexGridSizer;
class wxStaticText;

namespace modeller {

class CSelectMaterialDlg : public wxDialog {
 public:
  CSelectMaterialDlg(wxWindow* parent, CSelectMaterialDlgForm& form);

 private:
  void FillChoices();
  void ShowValues();

  CSelectMaterialDlgForm& form_;
  wxChoice* materials_;
  wxChoice* surfaces_;
  wxFlexGridSizer* values_;
  wxStaticText* emissivity_;
  wxStaticText* absorptivity_;
};

}  // namespace modeller
