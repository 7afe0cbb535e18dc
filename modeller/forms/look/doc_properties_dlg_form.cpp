#include "modeller/forms/look/doc_properties_dlg_form.hpp"

#include <string>

#include "modeller/document/settings/global_settings.hpp"

namespace modeller {

namespace {
namespace dc = doc_properties_controls;

// The texts in the order the dialog shows them, each with its control.
struct TextField {
  int control;
  std::string CDocProperties::*member;
};
constexpr TextField kFields[] = {{dc::kTitle, &CDocProperties::title},
                                 {dc::kSubject, &CDocProperties::subject},
                                 {dc::kAuthor, &CDocProperties::author},
                                 {dc::kCompany, &CDocProperties::company},
                                 {dc::kComments, &CDocProperties::comments}};
}  // namespace

CDocPropertiesDlgForm::CDocPropertiesDlgForm(FormHost host, CDocProperties& properties)
    : CPropDlgBaseForm(std::move(host)), properties_(properties) {
  SetCaption("Project Properties");
  for (const TextField& f : kFields) Controls().Add(f.control, ControlKind::kEdit).text = properties.*f.member;
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
}

void CDocPropertiesDlgForm::StoreProperties() {
  for (const TextField& f : kFields) properties_.*f.member = Controls().FindIn(f.control, kDialogItself)->text;
}

std::string AboutVersionsText(const std::string& programs) {
  return programs + "Detected " + std::to_string(sizeof(void*) * 8) + "-bit OS";
}

}  // namespace modeller
