#include "dialogs/results_table_dialog.hpp"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "components/quantities.hpp"
#include "dialogs/object_picker.hpp"
#include "dialogs/params_picker.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"
#include "forms/report_options.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

namespace {

wxListBox* ListWithButtons(wxWindow* parent, wxSizer* sizer, const char* title, int list, int add, int remove, int remove_all) {
  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, title);
  auto* items = new wxListBox(box->GetStaticBox(), list, wxDefaultPosition, wxSize(300, 150), 0, nullptr, wxLB_MULTIPLE | wxLB_HSCROLL);
  box->Add(items, 1, wxEXPAND | wxALL, 3);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(box->GetStaticBox(), add, "<< &Add"), 0, wxEXPAND | wxBOTTOM, 3);
  buttons->Add(new wxButton(box->GetStaticBox(), remove, "&Remove >>"), 0, wxEXPAND | wxBOTTOM, 3);
  buttons->Add(new wxButton(box->GetStaticBox(), remove_all, "R&emove All"), 0, wxEXPAND);
  box->Add(buttons, 0, wxALL, 3);
  sizer->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
  return items;
}

std::vector<int> Selections(wxListBox* list) {
  wxArrayInt selected;
  list->GetSelections(selected);
  return {selected.begin(), selected.end()};
}

}  // namespace

CAddTableDlg::CAddTableDlg(wxWindow* parent, CPlot3DDoc& doc, CObjManTable& table, objects_manager::KeptIcons& icons)
    : wxDialog(parent, wxID_ANY, "Create Results Table", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      doc_(doc),
      table_(table),
      form_(forms::LoadResultsTableForm(table, doc.quantities)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* name_row = new wxBoxSizer(wxHORIZONTAL);
  name_row->Add(new wxStaticText(this, wxID_ANY, "Table Name"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  name_ = new wxTextCtrl(this, kTableName, gui::ToWx(form_.name), wxDefaultPosition, wxSize(220, -1));
  name_row->Add(name_, 1);
  sizer->Add(name_row, 0, wxEXPAND | wxALL, 6);
  // Grouping matters only over several time steps.
  auto* group_row = new wxBoxSizer(wxHORIZONTAL);
  auto* group_label = new wxStaticText(this, kTableGroupLabel, "Group By");
  auto* by_object = new wxRadioButton(this, kTableByObject, "Object", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  auto* by_parameter = new wxRadioButton(this, kTableByParameter, "Parameter");
  (form_.grouping == 1 ? by_parameter : by_object)->SetValue(true);
  group_row->Add(group_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  group_row->Add(by_object, 0, wxRIGHT, 6);
  group_row->Add(by_parameter);
  sizer->Add(group_row, 0, wxLEFT | wxRIGHT, 6);
  const bool over_time = doc_.frame_count() > 1;
  for (wxWindow* w : {static_cast<wxWindow*>(group_label), static_cast<wxWindow*>(by_object), static_cast<wxWindow*>(by_parameter)})
    w->Show(over_time);
  objects_ = ListWithButtons(this, sizer, "Selected Objects", kTableObjects, kTableAddObjects, kTableRemoveObjects, kTableRemoveAllObjects);
  quantities_ = ListWithButtons(this, sizer, "Selected Variables", kTableQuantities, kTableAddQuantities, kTableRemoveQuantities,
                                kTableRemoveAllQuantities);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, "&OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"));
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(sizer);
  SetMinSize(wxSize(445, 500));
  ShowLists();
  pick_objects = [this, &icons] { return PickComponents(this, icons, doc_.component_root.get()); };
  pick_codes = [this]() -> std::vector<std::int32_t> {
    if (!doc_.tables) return {};
    CSelectParamsDlg picker(this, doc_.quantities, doc_.tables->expanded_mask);
    return picker.ShowModal() == wxID_OK ? picker.GetSelectedCodes() : std::vector<std::int32_t>{};
  };
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddObjects(); }, kTableAddObjects);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddQuantities(); }, kTableAddQuantities);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(objects_); }, kTableRemoveObjects);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(quantities_); }, kTableRemoveQuantities);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    form_.objects.clear();
    ShowLists();
  }, kTableRemoveAllObjects);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    form_.quantities.clear();
    ShowLists();
  }, kTableRemoveAllQuantities);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
  CentreOnScreen();
}

void CAddTableDlg::ShowLists() {
  objects_->Clear();
  for (const std::string& o : form_.objects) objects_->Append(gui::ToWx(o));
  quantities_->Clear();
  for (const QuantityInfo* q : form_.quantities) quantities_->Append(gui::ToWx(q->caption));
}

void CAddTableDlg::AddObjects() {
  if (!pick_objects) return;
  std::vector<std::string> paths;
  for (const CObjManNode* n : pick_objects()) paths.push_back(GetPathName(*n));
  forms::AddReportPaths(form_.objects, paths);
  ShowLists();
}

void CAddTableDlg::AddQuantities() {
  if (!pick_codes) return;
  forms::AddTableQuantities(form_, doc_.quantities, pick_codes());
  ShowLists();
}

void CAddTableDlg::RemoveSelected(wxListBox* list) {
  if (list == objects_)
    forms::RemoveReportPaths(form_.objects, Selections(list));
  else
    forms::RemoveTableQuantities(form_, Selections(list));
  ShowLists();
}

void CAddTableDlg::Accept() {
  form_.name = gui::FromWx(name_->GetValue());
  if (doc_.frame_count() > 1)  // else hidden: the grouping stays
    form_.grouping = static_cast<wxRadioButton*>(FindWindow(kTableByParameter))->GetValue() ? 1 : 0;
  forms::ApplyResultsTableForm(form_, table_);
  if (IsModal()) EndModal(wxID_OK);
}

}  // namespace viewer::dialogs
