#include "modeller/ui/dialogs/frame/name_conflict_dlg.hpp"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "modeller/model/tree/node_paths.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace {
constexpr int kConflictGap = 8;
}  // namespace

CNameConflictDlg::CNameConflictDlg(wxWindow* parent, CNameConflictForm& form)
    : wxDialog(parent, wxID_ANY, "Name Conflict"), form_(form) {
  namespace c = name_conflict_controls;
  auto* top = new wxBoxSizer(wxVERTICAL);
  label_ = new wxStaticText(this, c::kLabel, gui::ToWx(form.Label()));
  name_ = new wxTextCtrl(this, c::kNewName, gui::ToWx(form.NewName()));
  top->Add(label_, 0, wxALL, kConflictGap);
  top->Add(name_, 0, wxEXPAND | wxLEFT | wxRIGHT, kConflictGap);
  top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kConflictGap);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
  name_->SelectAll();
}

void CNameConflictDlg::OnOk() {
  form_.SetNewName(gui::FromWx(name_->GetValue()));
  if (form_.Ok()) {
    EndModal(wxID_OK);
    return;
  }
  label_->SetLabel(gui::ToWx(form_.Label()));
  name_->ChangeValue(gui::ToWx(form_.NewName()));
  name_->SelectAll();
  name_->SetFocus();
  Layout();
}

int ResolveNameConflict(const CNodeNameChecker& checker, const std::string& name, std::string& result,
                        CParentWindow* /*parent*/) {
  const auto is_free = [&checker](const std::string& n) { return checker.IsValidName(n) && checker.IsUnique(n); };
  if (is_free(name)) {
    result = name;
    return 1;
  }
  CNameConflictForm form(is_free, name, "-%d");
  CNameConflictDlg dialog(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, form);
  if (dialog.ShowModal() != wxID_OK) return 0;
  result = form.NewName();
  return 2;
}

}  // namespace modeller
