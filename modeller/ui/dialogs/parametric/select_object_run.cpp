#include "modeller/ui/dialogs/parametric/select_object_run.hpp"

#include "modeller/forms/frame/select_object_form.hpp"
#include "modeller/ui/dialogs/studies/select_object_dlg.hpp"

namespace modeller {

bool RunSelectObject(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form) {
  auto select = std::dynamic_pointer_cast<CSelectObjectForm>(form);
  if (!select) return false;
  CSelectObjectDlg dialog(select->Root(), parent, select->Multiple(), select->Initial());
  if (dialog.ShowModal() == wxID_OK) {
    select->SelectNodes(dialog.Chosen());
    select->Press(form_buttons::kOk);
  } else {
    select->Press(form_buttons::kCancel);
  }
  return true;
}

}  // namespace modeller
