#include "modeller/ui/dialogs/parametric/import_obj_dlg.hpp"

#include <wx/colordlg.h>

#include "modeller/forms/parametric/import_obj_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace import_obj_dlg {

std::vector<FrameItem> ImportObjLayout() {
  namespace c = import_obj_controls;
  namespace u = unit_categories;
  return {
      {c::kName, kDialogItself, "&Name"},
      {c::kEditProps, kDialogItself, "&Properties: Edit..."},
      {c::kColor, kDialogItself, "&Color"},
      {c::kStepX, kDialogItself, "dx (%s)", 11538, u::kLength},
      {c::kAutoX, kDialogItself, "Automatic"},
      {c::kStepX + 1, kDialogItself, "dy (%s)", 11539, u::kLength},
      {c::kAutoX + 1, kDialogItself, "Automatic"},
      {c::kStepX + 2, kDialogItself, "dz (%s)", 11540, u::kLength},
      {c::kAutoX + 2, kDialogItself, "Automatic"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

// 0x00BBGGRR, as the layout stores it.
wxColour FromStored(std::int32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
std::int32_t ToStored(const wxColour& c) { return c.Red() | (c.Green() << 8) | (c.Blue() << 16); }

}  // namespace import_obj_dlg

CImportObjDlg::CImportObjDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), import_obj_dlg::ImportObjLayout(), 0, prompt) {
  SetHelpContext(kImportObjHelpContext);
  if (wxWindow* button = Item(import_obj_controls::kColor)) {
    // Bound after the frame's handler, so it runs first and the form is not pressed.
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseColor(); });
  }
  ShowColor();
}

void CImportObjDlg::ShowColor() {
  auto* form = dynamic_cast<CImportObjDlgForm*>(&Form());
  wxWindow* button = Item(import_obj_controls::kColor);
  if (form != nullptr && button != nullptr) button->SetBackgroundColour(import_obj_dlg::FromStored(form->Color()));
}

void CImportObjDlg::ChooseColor() {
  auto* form = dynamic_cast<CImportObjDlgForm*>(&Form());
  if (form == nullptr) return;
  wxColourData data;
  data.SetColour(import_obj_dlg::FromStored(form->Color()));
  wxColourDialog chooser(this, &data);
  if (chooser.ShowModal() != wxID_OK) return;
  form->SetColor(import_obj_dlg::ToStored(chooser.GetColourData().GetColour()));
  ShowColor();
}

}  // namespace modeller
