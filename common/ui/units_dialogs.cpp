#include "common/ui/units_dialogs.hpp"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/units/number_text.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace common {

namespace {
wxSizer* Buttons(wxDialog* dialog) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxButton(dialog, wxID_OK, "OK"), 0, wxALL, 4);
  row->Add(new wxButton(dialog, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  return row;
}
}  // namespace

CUnitSelectionDlg::CUnitSelectionDlg(wxWindow* parent, CUnitsCategory& category)
    : wxDialog(parent, wxID_ANY, wxString()), category_(category) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  list_ = new wxListBox(this, kUnitSelectionList, wxDefaultPosition, wxSize(200, 160));
  for (std::size_t i = 0; i < category.units.size(); ++i) {
    list_->Append(gui::ToWx(category.units[i].name), reinterpret_cast<void*>(i));
  }
  if (category.current >= 0 && static_cast<std::size_t>(category.current) < category.units.size()) {
    list_->SetSelection(category.current);
  }
  sizer->Add(list_, 1, wxALL | wxEXPAND, 6);
  sizer->Add(Buttons(this), 0, wxALIGN_RIGHT);
  SetSizerAndFit(sizer);
  gui::FitDialogToScreen(*this, nullptr);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); EndModal(wxID_OK); }, wxID_OK);
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); EndModal(wxID_OK); });
}

void CUnitSelectionDlg::OnOK() {
  int sel = list_->GetSelection();
  if (sel == wxNOT_FOUND) return;
  category_.current = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(list_->GetClientData(static_cast<unsigned>(sel))));
}

CUnitsEditDlg::CUnitsEditDlg(wxWindow* parent, CUnitsCategory& category)
    : wxDialog(parent, wxID_ANY, "Edit Units"), category_(category), saved_(category) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, kUnitsEditCategory, gui::ToWx(category.name)), 0, wxALL, 6);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  list_ = new wxListBox(this, kUnitsEditList, wxDefaultPosition, wxSize(160, 160));
  body->Add(list_, 1, wxALL | wxEXPAND, 6);
  auto* fields = new wxFlexGridSizer(2, 4, 4);
  auto field = [&](int id, const char* label) {
    fields->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* text = new wxTextCtrl(this, id);
    fields->Add(text, 1, wxEXPAND);
    return text;
  };
  name_ = field(kUnitsEditName, "&Name:");
  scale_ = field(kUnitsEditScale, "&Scale:");
  offset_ = field(kUnitsEditOffset, "&Offset:");
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(fields, 0, wxEXPAND);
  side->Add(new wxButton(this, kUnitsEditAdd, "&Add"), 0, wxTOP, 6);
  side->Add(new wxButton(this, kUnitsEditRemove, "&Remove"), 0, wxTOP, 4);
  side->Add(new wxButton(this, kUnitsEditUpdate, "U&pdate"), 0, wxTOP, 4);
  body->Add(side, 0, wxALL, 6);
  sizer->Add(body, 1, wxEXPAND);
  sizer->Add(Buttons(this), 0, wxALIGN_RIGHT);
  SetSizerAndFit(sizer);
  gui::FitDialogToScreen(*this, nullptr);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); }, kUnitsEditAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Remove(); }, kUnitsEditRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UpdateUnit(); }, kUnitsEditUpdate);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); EndModal(wxID_CANCEL); }, wxID_CANCEL);
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { Select(e.GetSelection()); });
  Fill(category_.current);
}

void CUnitsEditDlg::Fill(int select) {
  int top = list_->GetCount() > 0 ? list_->GetTopItem() : 0;
  list_->Clear();
  for (const CUnitDef& unit : category_.units) list_->Append(gui::ToWx(unit.name));
  if (select >= 0 && static_cast<unsigned>(select) < list_->GetCount()) list_->SetSelection(select);
  if (top > 0 && static_cast<unsigned>(top) < list_->GetCount()) list_->SetFirstItem(top);
  ShowUnit();
}

void CUnitsEditDlg::ShowUnit() {
  int sel = list_->GetSelection();
  bool changeable = sel > 0;  // the first unit can be neither removed nor changed
  FindWindow(kUnitsEditRemove)->Enable(changeable);
  FindWindow(kUnitsEditUpdate)->Enable(changeable);
  if (sel == wxNOT_FOUND) return;
  const CUnitDef& unit = category_.units[static_cast<std::size_t>(sel)];
  name_->ChangeValue(gui::ToWx(unit.name));
  scale_->ChangeValue(gui::ToWx(FormatDouble(unit.factor)));
  offset_->ChangeValue(gui::ToWx(FormatDouble(unit.offset)));
}

void CUnitsEditDlg::Select(int unit) {
  if (unit < 0 || static_cast<std::size_t>(unit) >= category_.units.size()) return;
  category_.current = unit;
  list_->SetSelection(unit);
  ShowUnit();
}

bool CUnitsEditDlg::ReadFields(CUnitDef& unit) {
  double factor = 0, offset = 0;
  std::string scale = gui::FromWx(scale_->GetValue()), off = gui::FromWx(offset_->GetValue());
  if (!ParseDouble(scale.c_str(), factor)) {
    scale_->SetFocus();
    return false;
  }
  if (!ParseDouble(off.c_str(), offset)) {
    offset_->SetFocus();
    return false;
  }
  CUnitDef read{gui::FromWx(name_->GetValue()), "", factor, offset};
  if (!read.IsUsable()) {  // a factor of 0 would divide every shown value by zero
    scale_->SetFocus();
    return false;
  }
  unit = read;
  return true;
}

bool CUnitsEditDlg::Add() {
  CUnitDef unit;
  if (!ReadFields(unit)) return false;
  category_.AddUnit(unit);
  category_.current = static_cast<std::int32_t>(category_.units.size() - 1);
  Fill(category_.current);
  return true;
}

void CUnitsEditDlg::Remove() {
  int sel = list_->GetSelection();
  if (sel <= 0) return;
  category_.RemoveUnit(static_cast<std::size_t>(sel));
  Fill(std::min(sel, static_cast<int>(category_.units.size()) - 1));
}

bool CUnitsEditDlg::UpdateUnit() {
  int sel = list_->GetSelection();
  if (sel <= 0) return false;
  CUnitDef unit;
  if (!ReadFields(unit)) return false;
  category_.units[static_cast<std::size_t>(sel)] = unit;
  Fill(sel);
  return true;
}

void CUnitsEditDlg::OnCancel() { category_.CopyFrom(saved_); }

CUnitsSetupDlg::CUnitsSetupDlg(wxWindow* parent, CUnitsTable& table)
    : wxDialog(parent, wxID_ANY, "Units Setup"), table_(table) {
  for (int i = 0; i < table.CategoryCount(); ++i) saved_.push_back(table.Category(i).current);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  list_ = new wxListCtrl(this, kUnitsSetupList, wxDefaultPosition, wxSize(360, 260), wxLC_REPORT | wxLC_SINGLE_SEL);
  int width = list_->GetClientSize().x;
  list_->AppendColumn("Variables", wxLIST_FORMAT_LEFT, width * 3 / 5 - 10);
  list_->AppendColumn("Units", wxLIST_FORMAT_LEFT, width * 2 / 5 - 10);
  sizer->Add(list_, 1, wxALL | wxEXPAND, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxButton(this, kUnitsSetupSelect, "&Select"), 0, wxALL, 4);
  row->Add(new wxButton(this, kUnitsSetupEdit, "&Edit"), 0, wxALL, 4);
  row->Add(new wxButton(this, kUnitsSetupDefault, "&Default"), 0, wxALL, 4);
  row->Add(new wxButton(this, wxID_HELP, "Help"), 0, wxALL, 4);
  sizer->Add(row);
  sizer->Add(Buttons(this), 0, wxALIGN_RIGHT);
  SetSizerAndFit(sizer);
  gui::FitDialogToScreen(*this, nullptr);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelect(); }, kUnitsSetupSelect);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, kUnitsSetupEdit);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDefault(); }, kUnitsSetupDefault);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (on_help) on_help();
  }, wxID_HELP);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& key) {
    if (key.GetKeyCode() == WXK_F1 && key.GetModifiers() == wxMOD_NONE && on_help) {
      on_help();
      return;
    }
    key.Skip();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); EndModal(wxID_CANCEL); }, wxID_CANCEL);
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
    SelectRow(static_cast<int>(e.GetIndex()));
    OnSelect();
  });
  Fill();
  SelectRow(0);
}

void CUnitsSetupDlg::Fill() {
  int selected = SelectedCategory();
  list_->DeleteAllItems();
  for (int i = 0; i < table_.CategoryCount(); ++i) {
    const CUnitsCategory& c = table_.Category(i);
    long row = list_->InsertItem(i, gui::ToWx(c.name));
    list_->SetItem(row, 1, c.units.empty() ? wxString() : gui::ToWx(c.CurrentUnit().name));
    list_->SetItemData(row, i);
  }
  if (selected >= 0) SelectRow(selected);
}

int CUnitsSetupDlg::SelectedCategory() const {
  long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return row < 0 ? -1 : static_cast<int>(list_->GetItemData(row));
}

void CUnitsSetupDlg::SelectRow(int row) {
  if (row < 0 || row >= list_->GetItemCount()) return;
  list_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  list_->EnsureVisible(row);
}

void CUnitsSetupDlg::OnSelect() {
  int category = SelectedCategory();
  if (category < 0) return;
  CUnitSelectionDlg dialog(this, table_.Category(category));
  if (dialog.ShowModal() == wxID_OK) Fill();
}

void CUnitsSetupDlg::OnEdit() {
  int category = SelectedCategory();
  if (category < 0) return;
  CUnitsEditDlg dialog(this, table_.Category(category));
  if (dialog.ShowModal() == wxID_OK) Fill();
}

void CUnitsSetupDlg::OnDefault() {
  table_.SelectFirstUnits();
  Fill();
}

void CUnitsSetupDlg::OnCancel() {
  for (int i = 0; i < table_.CategoryCount() && static_cast<std::size_t>(i) < saved_.size(); ++i) {
    CUnitsCategory& c = table_.Category(i);
    if (!c.units.empty()) c.current = std::min<std::int32_t>(saved_[static_cast<std::size_t>(i)], static_cast<std::int32_t>(c.units.size()) - 1);
  }
}

}  // namespace common
