#include "dialogs/find_dialog.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/units/units_table.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"
#include "fields/variables.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

namespace {

wxChoice* RuleChoice(wxWindow* parent, int id, std::initializer_list<const char*> texts) {
  auto* c = new wxChoice(parent, id);
  for (const char* t : texts) c->Append(t);
  return c;
}

int PowerCategory(const common::CUnitsTable* units) {
  const int c = UnitCategoryIndex("Power");
  return units != nullptr && c >= 0 && c < units->CategoryCount() ? c : -1;
}

}  // namespace

CFindObjectDlg::CFindObjectDlg(wxWindow* parent, CPlot3DDoc& doc, forms::FindCriteria& remembered, gui::Prompt& prompt)
    : wxDialog(parent, wxID_ANY, "Find Object", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      doc_(doc),
      remembered_(remembered),
      prompt_(prompt) {
  const forms::FindCriteria& c = remembered_;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* name = new wxBoxSizer(wxHORIZONTAL);
  auto* name_rule = RuleChoice(this, kFindNameRule, {"Ignore Name", "Match Exact Name", "Match Partial Name", "Match Partial Name + Path"});
  name->Add(name_rule, 0, wxRIGHT, 4);
  name->Add(new wxTextCtrl(this, kFindName, gui::ToWx(c.name)), 1, wxRIGHT, 4);
  name->Add(new wxCheckBox(this, kFindCase, "&Case Sensitive"), 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(name, 0, wxEXPAND | wxALL, 4);
  sizer->Add(new wxStaticText(this, wxID_ANY, "And"), 0, wxLEFT, 8);
  auto* type = new wxBoxSizer(wxHORIZONTAL);
  auto* type_rule = RuleChoice(this, kFindTypeRule, {"Ignore Component Type", "Match Component Type"});
  type->Add(type_rule, 0, wxRIGHT, 4);
  auto* types = new wxChoice(this, kFindType);
  std::size_t solid = 0;
  for (const ObjectTypeName& t : SortedObjectTypeNames(solid)) {
    types->Append(t.name);
    type_codes_.push_back(t.code);
  }
  // The list always opens on "Solid Block".
  types->SetSelection(static_cast<int>(solid));
  type->Add(types, 1);
  sizer->Add(type, 0, wxEXPAND | wxALL, 4);
  sizer->Add(new wxStaticText(this, wxID_ANY, "And"), 0, wxLEFT, 8);
  auto* power = new wxBoxSizer(wxHORIZONTAL);
  auto* power_rule = RuleChoice(this, kFindPowerRule, {"Ignore Power", "Match Non-zero Power", "Match Zero Power",
                                                       "Match Power Greater Than", "Match Power Less Than"});
  power->Add(power_rule, 0, wxRIGHT, 4);
  const int category = PowerCategory(doc_.units);
  const double shown = category >= 0 ? doc_.units->FromSICurrent(category, c.power, false) : c.power;
  power->Add(new wxTextCtrl(this, kFindPower, wxString::Format("%g", shown)), 1, wxRIGHT, 4);
  const std::string unit = category >= 0 ? doc_.units->Category(category).CurrentUnit().name : std::string("W");
  power->Add(new wxStaticText(this, kFindPowerUnit, gui::ToWx("(" + unit + ")")), 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(power, 0, wxEXPAND | wxALL, 4);
  auto* total = new wxBoxSizer(wxHORIZONTAL);
  total->Add(new wxStaticText(this, wxID_ANY, "Search &results"), 1);
  total->Add(new wxStaticText(this, wxID_ANY, "Total:"), 0, wxRIGHT, 4);
  total->Add(new wxStaticText(this, kFindCount, "0 "));
  sizer->Add(total, 0, wxEXPAND | wxALL, 4);
  results_ = new wxListCtrl(this, kFindResults, wxDefaultPosition, wxSize(420, 200), wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER);
  results_->InsertColumn(0, "", wxLIST_FORMAT_LEFT, 410);
  sizer->Add(results_, 1, wxEXPAND | wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* find = new wxButton(this, kFindButton, "&Find");
  find->SetDefault();
  buttons->Add(find, 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Close"));
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(sizer);
  name_rule->SetSelection(c.name_rule);
  static_cast<wxCheckBox*>(FindWindow(kFindCase))->SetValue(c.case_sensitive);
  type_rule->SetSelection(c.match_type ? 1 : 0);
  power_rule->SetSelection(c.power_rule);
  EnableFields();
  for (wxChoice* rule : {name_rule, type_rule, power_rule}) rule->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { EnableFields(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Find(); }, kFindButton);
  results_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { ChooseRow(e.GetIndex()); });
  FindWindow(kFindName)->SetFocus();
  Centre();
}

wxChoice* CFindObjectDlg::Rule(int id) const { return static_cast<wxChoice*>(FindWindow(id)); }

void CFindObjectDlg::EnableFields() {
  forms::FindCriteria c;
  c.name_rule = Rule(kFindNameRule)->GetSelection();
  c.match_type = Rule(kFindTypeRule)->GetSelection() == 1;
  c.power_rule = Rule(kFindPowerRule)->GetSelection();
  const forms::FindEnabling e = forms::FindFieldsEnabled(c);
  FindWindow(kFindName)->Enable(e.name);
  FindWindow(kFindCase)->Enable(e.name);
  FindWindow(kFindType)->Enable(e.type);
  FindWindow(kFindPower)->Enable(e.power);
}

bool CFindObjectDlg::ReadCriteria(forms::FindCriteria& c) {
  c.name_rule = Rule(kFindNameRule)->GetSelection();
  c.name = gui::FromWx(static_cast<wxTextCtrl*>(FindWindow(kFindName))->GetValue());
  c.case_sensitive = static_cast<wxCheckBox*>(FindWindow(kFindCase))->GetValue();
  c.match_type = Rule(kFindTypeRule)->GetSelection() == 1;
  const int type = Rule(kFindType)->GetSelection();
  c.type_code = type >= 0 && static_cast<std::size_t>(type) < type_codes_.size() ? type_codes_[static_cast<std::size_t>(type)] : 1;
  c.power_rule = Rule(kFindPowerRule)->GetSelection();
  double shown = 0;
  if (!static_cast<wxTextCtrl*>(FindWindow(kFindPower))->GetValue().ToCDouble(&shown)) {
    gui::MessageRequest refuse;
    refuse.title = "Vistrane";
    refuse.text = "Please enter a number.";
    refuse.buttons = gui::Buttons::ok;
    refuse.icon = gui::Icon::warning;
    refuse.owner = this;
    prompt_.Message(refuse);
    return false;
  }
  const int category = PowerCategory(doc_.units);
  c.power = category >= 0 ? doc_.units->ToSICurrent(category, shown, false) : shown;
  return true;
}

bool CFindObjectDlg::Find() {
  forms::FindCriteria c;
  if (!ReadCriteria(c)) return false;
  remembered_ = c;
  found_ = forms::FindObjects(doc_, c);
  results_->DeleteAllItems();
  for (std::size_t i = 0; i < found_.size(); ++i) {
    const long item = results_->InsertItem(static_cast<long>(i), gui::ToWx(found_[i].path));
    results_->SetItemData(item, static_cast<long>(i));
  }
  static_cast<wxStaticText*>(FindWindow(kFindCount))->SetLabel(wxString::Format("%d", static_cast<int>(found_.size())));
  return true;
}

void CFindObjectDlg::ChooseRow(long row) {
  if (row < 0 || row >= results_->GetItemCount()) return;
  const auto index = static_cast<std::size_t>(results_->GetItemData(row));
  if (index < found_.size() && found_[index].node != nullptr) doc_.SelectNode(const_cast<CObjManNode*>(found_[index].node));
}

}  // namespace viewer::dialogs
