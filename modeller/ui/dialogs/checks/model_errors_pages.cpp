#include "modeller/ui/dialogs/checks/model_errors_pages.hpp"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/ui/multi_line_list_box.hpp"
#include "common/ui/unit_label.hpp"
#include "common/units/number_text.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/ui/dialogs/checks/close_spacing_page.hpp"
#include "modeller/ui/dialogs/checks/list_columns.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {

CModelErrorSettings& CModelErrorsBasePage::Settings() { return *host_.doc.GetModelErrors(); }

namespace {

wxColour FromRgb(std::uint32_t rgb) { return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

class CModelErrorsDummyPage : public CModelErrorsBasePage {
 public:
  CModelErrorsDummyPage(wxWindow* parent, ModelErrorsPageHost& host) : CModelErrorsBasePage(parent, host) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Please select a subcategory"), 0, wxALL, 8);
    SetSizer(sizer);
  }
};

// Lines with keys: the property conflicts (a list box) and the miscellaneous warnings (wrapped
// lines of alternating colours).
class CModelErrorsKeyedPage : public CModelErrorsBasePage {
 public:
  CModelErrorsKeyedPage(wxWindow* parent, ModelErrorsPageHost& host, bool misc) : CModelErrorsBasePage(parent, host), misc_(misc) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (misc_) {
      lines_ = new common::CMultiLineListBox(this, 10757);
      sizer->Add(lines_, 1, wxEXPAND | wxALL, 4);
      lines_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Open(lines_->GetSelection()); });
    } else {
      list_ = new wxListBox(this, 11120, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
      sizer->Add(list_, 1, wxEXPAND | wxALL, 4);
      list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Open(list_->GetSelection()); });
    }
    SetSizer(sizer);
  }
  void RefreshRows() override {
    rows_ = misc_ ? MiscellaneousRows(Settings()) : PropertyConflictRows(Settings(), host_.supportAddress);
    if (misc_) {
      lines_->ClearItems();
      for (const KeyedRow& r : rows_) lines_->AddItem(r.text, FromRgb(r.background));
    } else {
      list_->Clear();
      for (const KeyedRow& r : rows_) list_->Append(gui::ToWx(r.text));
    }
  }

 private:
  void Open(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || !host_.open) return;
    host_.open(TargetOfKey(rows_[static_cast<std::size_t>(row)].key));
  }
  bool misc_;
  wxListBox* list_ = nullptr;
  common::CMultiLineListBox* lines_ = nullptr;
  std::vector<KeyedRow> rows_;
};

// Fan velocities and conductivities: the rows and the limit.
class CModelErrorsLimitPage : public CModelErrorsBasePage {
 public:
  CModelErrorsLimitPage(wxWindow* parent, ModelErrorsPageHost& host, const LimitPage& page, const char* title,
                        const char* limit_label)
      : CModelErrorsBasePage(parent, host), page_(page) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    title_ = new common::CUnitLabel(this, wxID_ANY, title, host.units, page.unitCategory);
    sizer->Add(title_, 0, wxALL, 4);
    list_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    list_->InsertColumn(0, "Object Name", wxLIST_FORMAT_LEFT, 320);
    list_->InsertColumn(1, "Value", wxLIST_FORMAT_LEFT, 90);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    limit_label_ = new common::CUnitLabel(this, wxID_ANY, limit_label, host.units, page.unitCategory);
    row->Add(limit_label_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    edit_ = new wxTextCtrl(this, wxID_ANY);
    row->Add(edit_, 0, wxALL, 4);
    sizer->Add(row, 0);
    SetSizer(sizer);
    ShowLimit();
    edit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (filling_) return;
      double v = 0;
      std::string message;
      if (common::ParseDouble(gui::FromWx(edit_->GetValue()).c_str(), v) &&
          ApplyLimit(page_, Settings(), host_.units, v, message, &host_.doc) && host_.updateChecks)
        host_.updateChecks();
    });
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
      const long r = e.GetIndex();
      if (r >= 0 && static_cast<std::size_t>(r) < rows_.size() && host_.open)
        host_.open(TargetOfKey(rows_[static_cast<std::size_t>(r)].path));
    });
  }
  bool ApplyOptions() override {
    double v = 0;
    std::string message;
    if (!common::ParseDouble(gui::FromWx(edit_->GetValue()).c_str(), v)) {
      wxMessageBox("Please enter a number.", "Model Check", wxOK | wxICON_WARNING, this);
      edit_->SetFocus();
      return false;
    }
    ApplyLimit(page_, Settings(), host_.units, v, message, &host_.doc);
    if (!message.empty()) {
      wxMessageBox(gui::ToWx(message), "Model Check", wxOK | wxICON_WARNING, this);
      edit_->SetFocus();
      return false;
    }
    return true;
  }
  void RefreshRows() override {
    rows_ = LimitPageRows(page_, Settings(), host_.units);
    list_->DeleteAllItems();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const long at = list_->InsertItem(static_cast<long>(i), gui::ToWx(rows_[i].path));
      list_->SetItem(at, 1, gui::ToWx(rows_[i].value));
    }
    WidenColumnsToText(*list_);
  }
  void RefreshUnitLabels() override {
    title_->UpdateUnit();
    limit_label_->UpdateUnit();
    ShowLimit();
    RefreshRows();
  }

 private:
  void ShowLimit() {
    filling_ = true;
    edit_->ChangeValue(gui::ToWx(common::FormatDouble(host_.units.FromSICurrent(page_.unitCategory, Settings().*page_.limit, false))));
    filling_ = false;
  }
  const LimitPage& page_;
  common::CUnitLabel* title_;
  common::CUnitLabel* limit_label_;
  wxListCtrl* list_;
  wxTextCtrl* edit_;
  bool filling_ = false;
  std::vector<ValueRow> rows_;
};

}  // namespace

CModelErrorsCCPage::CModelErrorsCCPage(wxWindow* parent, ModelErrorsPageHost& host) : CModelErrorsBasePage(parent, host) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  list_ = new wxListCtrl(this, 10771, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER);
  list_->InsertColumn(0, "", wxLIST_FORMAT_LEFT, 400);
  sizer->Add(list_, 1, wxEXPAND | wxALL, 4);
  first_ = new wxListBox(this, 10769, wxDefaultPosition, wxSize(-1, 40), 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
  second_ = new wxListBox(this, 10770, wxDefaultPosition, wxSize(-1, 40), 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
  sizer->Add(first_, 0, wxEXPAND | wxALL, 4);
  sizer->Add(second_, 0, wxEXPAND | wxALL, 4);
  // Parts drawn into one another (an imported board's): the later cut back to the earlier's face.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "Trim the later part:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  trim_ = new wxButton(this, wxID_ANY, "&Trim");
  trim_all_ = new wxButton(this, wxID_ANY, "Trim A&ll");
  row->Add(trim_, 0, wxALL, 4);
  row->Add(trim_all_, 0, wxALL, 4);
  sizer->Add(row, 0);
  trimmed_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(-1, 48),
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL);
  sizer->Add(trimmed_, 0, wxEXPAND | wxALL, 4);
  SetSizer(sizer);
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { ShowRow(e.GetIndex()); });
  list_->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    FitColumn();
    e.Skip();
  });
  for (wxListBox* box : {first_, second_})
    box->Bind(wxEVT_LISTBOX_DCLICK, [this, box](wxCommandEvent&) {
      if (box->GetCount() > 0) host_.doc.SetCurrentObjectByName(gui::FromWx(box->GetString(0)));
    });
  trim_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TrimSelected(); });
  trim_all_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TrimAll(); });
}

void CModelErrorsCCPage::RefreshRows() {
  rows_ = ComponentConflictRows(Settings());
  list_->DeleteAllItems();
  first_->Clear();
  second_->Clear();
  for (std::size_t i = 0; i < rows_.size(); ++i) list_->InsertItem(static_cast<long>(i), gui::ToWx(rows_[i].text));
  FitColumn();
  trim_->Enable(host_.grid != nullptr && !rows_.empty());
  trim_all_->Enable(host_.grid != nullptr && !rows_.empty());
}

void CModelErrorsCCPage::FitColumn() {
  // The whole line, however long, and never narrower than the list.
  WidenColumnsToText(*list_);
  if (list_->GetColumnWidth(0) < list_->GetClientSize().x) list_->SetColumnWidth(0, list_->GetClientSize().x);
}

void CModelErrorsCCPage::ShowRow(long row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
  first_->Clear();
  second_->Clear();
  first_->Append(gui::ToWx(rows_[static_cast<std::size_t>(row)].path1));
  second_->Append(gui::ToWx(rows_[static_cast<std::size_t>(row)].path2));
}

// By value: the re-runs the trims set off refill the page's own rows meanwhile.
void CModelErrorsCCPage::Trim(std::vector<ConflictRow> rows) {
  if (host_.grid == nullptr || rows.empty()) return;
  const TrimReport report = TrimConflictRows(host_.doc, *host_.grid, rows);
  std::string text;
  for (const std::string& line : report.lines) text += (text.empty() ? "" : "\n") + line;
  if (text.empty()) text = "Nothing to trim: the parts no longer overlap.";
  if (host_.updateChecks) host_.updateChecks();
  trimmed_->ChangeValue(gui::ToWx(text));
}

void CModelErrorsCCPage::TrimSelected() {
  const long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
  Trim({rows_[static_cast<std::size_t>(row)]});
}

void CModelErrorsCCPage::TrimAll() { Trim(rows_); }

CModelErrorsBasePage* CreateModelErrorsPage(wxWindow* parent, CheckPage kind, ModelErrorsPageHost& host) {
  switch (kind) {
    case CheckPage::kComponentConflicts: return new CModelErrorsCCPage(parent, host);
    case CheckPage::kPropertyConflicts: return new CModelErrorsKeyedPage(parent, host, false);
    case CheckPage::kMiscellaneous: return new CModelErrorsKeyedPage(parent, host, true);
    case CheckPage::kFanVelocity:
      return new CModelErrorsLimitPage(parent, host, kFanVelocityPage, "Fan Velocity (%s)", "&Max Velocity (%s)");
    case CheckPage::kConductivity:
      return new CModelErrorsLimitPage(parent, host, kConductivityPage, "&Thermal Conductivity (%s)",
                                       "&Max Thermal Conductivity (%s)");
    case CheckPage::kCloselySpaced: return new CModelErrorsCSpcPage(parent, host);
    case CheckPage::kMates: return new CModelErrorsMatingPage(parent, host);
    case CheckPage::kPlaceholder: break;
  }
  return new CModelErrorsDummyPage(parent, host);
}

}  // namespace modeller::ui
