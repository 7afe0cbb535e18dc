#include "dialogs/section_variables_dialog.hpp"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "document/plot_document.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

namespace {

template <typename Variable>
wxListBox* VariableList(wxWindow* parent, wxSizer* sizer, int id, const char* label, const std::vector<const Variable*>& list,
                        int selection) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxBOTTOM, 3);
  auto* box = new wxListBox(parent, id, wxDefaultPosition, wxSize(170, 120));
  for (const Variable* v : list) box->Append(v != nullptr ? gui::ToWx(v->caption()) : wxString(forms::kNoVariable));
  if (selection >= 0 && static_cast<unsigned>(selection) < box->GetCount()) box->SetSelection(selection);
  column->Add(box, 1, wxEXPAND);
  sizer->Add(column, 1, wxEXPAND | wxALL, 6);
  return box;
}

}  // namespace

CSelectVariableDialog::CSelectVariableDialog(wxWindow* parent, CPlot3DDoc& doc)
    : wxDialog(parent, wxID_ANY, "Select Variable"), doc_(doc), choices_(forms::LoadSectionVariableChoices(doc)) {
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  scalars_ = VariableList(this, lists, kScalarVariables, "&Scalar Variables", choices_.scalars, choices_.scalar_selection);
  vectors_ = VariableList(this, lists, kVectorVariables, "&Vector Variables", choices_.vectors, choices_.vector_selection);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxEXPAND | wxBOTTOM, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxEXPAND);
  lists->Add(buttons, 0, wxTOP | wxRIGHT, 6);
  SetSizerAndFit(lists);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
}

void CSelectVariableDialog::Accept() {
  forms::ApplySectionVariables(doc_, choices_, scalars_->GetSelection(), vectors_->GetSelection());
  if (IsModal()) EndModal(wxID_OK);
}

}  // namespace viewer::dialogs
