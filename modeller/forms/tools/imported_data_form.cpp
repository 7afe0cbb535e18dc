#include "modeller/forms/tools/imported_data_form.hpp"

namespace modeller {

CImportedDataForm::CImportedDataForm(FormHost host, const std::vector<PowerImportRow>& rows)
    : CToolDlgForm(nullptr, std::move(host)) {
  SetCaption("Imported Data");
  for (const PowerImportRow& row : rows)
    cells_.push_back({row.name, row.display, row.target == nullptr, row.value.IsDependent()});
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
}

}  // namespace modeller
