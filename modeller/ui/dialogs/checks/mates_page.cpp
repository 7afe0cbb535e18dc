#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdio>

#include "common/ui/sorted_header.hpp"
#include "common/ui/unit_label.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/ui/dialogs/checks/list_columns.hpp"
#include "modeller/ui/dialogs/checks/model_errors_pages.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {

namespace mates_page_parts {

constexpr int kMateLengthUnits = 9;
constexpr double kMatedGap = 1e-6;  // m: closer counts as on the face
const wxColour kMatchedText(0x57, 0x41, 0x2F);

std::string Coordinate(const common::CUnitsTable& units, double si) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", units.FromSICurrent(kMateLengthUnits, si, false));
  return text;
}

const char* AxisName(std::int32_t axis) { return axis == 0 ? "X" : axis == 1 ? "Y" : axis == 2 ? "Z" : ""; }

// The rows' marks: image 0 a red cross (broken), image 1 a green tick (intact), on white.
wxBitmap Mark(bool intact) {
  wxBitmap bitmap(16, 16, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(wxPen(intact ? wxColour(0, 160, 0) : wxColour(220, 0, 0), 2));
  if (intact) {
    dc.DrawLine(3, 8, 7, 12);
    dc.DrawLine(7, 12, 13, 4);
  } else {
    dc.DrawLine(4, 4, 12, 12);
    dc.DrawLine(12, 4, 4, 12);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace mates_page_parts

using namespace mates_page_parts;

CModelErrorsMatingPage::CModelErrorsMatingPage(wxWindow* parent, ModelErrorsPageHost& host)
    : CModelErrorsBasePage(parent, host) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new wxStaticText(this, wxID_ANY, "&Search"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  search_ = new wxTextCtrl(this, 11484);
  top->Add(search_, 1, wxALL, 4);
  auto* all = new wxRadioButton(this, 11482, "&All", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  auto* broken = new wxRadioButton(this, 11483, "&Broken only");
  broken->SetValue(true);
  top->Add(all, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  top->Add(broken, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  sizer->Add(top, 0, wxEXPAND);
  anchor_label_ = new common::CUnitLabel(this, 11475, "An&chor Mate (%s)", host.units, kMateLengthUnits);
  sizer->Add(anchor_label_, 0, wxLEFT, 4);
  groups_ = new wxListCtrl(this, 11476, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
  mates_ = new wxListCtrl(this, 11478, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
  for (wxListCtrl* list : {groups_, mates_}) {
    list->InsertColumn(0, "Object Name", wxLIST_FORMAT_LEFT, 200);
    list->InsertColumn(1, "Axis", wxLIST_FORMAT_LEFT, 50);
    list->InsertColumn(2, "Grid Line", wxLIST_FORMAT_LEFT, 80);
  }
  mates_->InsertColumn(3, "Distance", wxLIST_FORMAT_LEFT, 80);
  marks_ = std::make_unique<wxImageList>(16, 16, false, 2);
  marks_->Add(Mark(false));
  marks_->Add(Mark(true));
  groups_->SetImageList(marks_.get(), wxIMAGE_LIST_SMALL);
  mates_->SetImageList(marks_.get(), wxIMAGE_LIST_SMALL);
  group_header_ = std::make_unique<common::CSortedHeaderCtrl>(*groups_);
  mate_header_ = std::make_unique<common::CSortedHeaderCtrl>(*mates_);
  sizer->Add(groups_, 1, wxEXPAND | wxALL, 4);
  sizer->Add(new wxStaticText(this, 11477, "Ma&tes"), 0, wxLEFT, 4);
  sizer->Add(mates_, 1, wxEXPAND | wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  mate_all_ = new wxButton(this, 10784, "&Mate All");
  mate_selected_ = new wxButton(this, 11403, "Mate &Selected");
  delete_ = new wxButton(this, 11481, "&Delete");
  for (wxButton* b : {mate_all_, mate_selected_, delete_}) buttons->Add(b, 0, wxALL, 4);
  sizer->Add(buttons, 0);
  SetSizer(sizer);
  search_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { RefreshRows(); });
  all->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { broken_only_ = false; RefreshRows(); });
  broken->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { broken_only_ = true; RefreshRows(); });
  groups_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { FillMates(); });
  mate_all_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MateAll(); });
  mate_selected_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MateSelected(); });
  delete_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); });
  for (int l = 0; l < 2; ++l) {
    wxListCtrl* list = l == 0 ? groups_ : mates_;
    list->Bind(wxEVT_LIST_COL_CLICK, [this, l](wxListEvent& e) { SortBy(l, e.GetColumn()); });
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this, list](wxListEvent& e) { OpenRow(list, e.GetIndex()); });
    list->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& e) {
      if (e.GetKeyCode() == WXK_DELETE) DeleteSelected();
      else e.Skip();
    });
  }
}

CModelErrorsMatingPage::~CModelErrorsMatingPage() = default;

void CModelErrorsMatingPage::SetSearchText(const std::string& text) { search_->ChangeValue(gui::ToWx(text)); }

void CModelErrorsMatingPage::RefreshUnitLabels() {
  anchor_label_->UpdateUnit();
  RefreshRows();
}

long CModelErrorsMatingPage::SelectedGroup() const { return groups_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

void CModelErrorsMatingPage::SelectGroup(long row) {
  if (row < 0 || row >= groups_->GetItemCount()) return;
  groups_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  groups_->EnsureVisible(row);
}

void CModelErrorsMatingPage::RefreshRows() {
  const long kept = std::max(SelectedGroup(), 0L);
  page_ = BuildMateGroups(host_.doc, gui::FromWx(search_->GetValue()), broken_only_);
  if (group_header_->SortColumn() >= 0) SortMateRows(page_.groups, group_header_->SortColumn(), group_header_->Ascending());
  FillGroups();
  SelectGroup(kept);
  FillMates();
  mate_all_->Enable(page_.anyBroken);
}

void CModelErrorsMatingPage::FillGroups() {
  const bool highlight = !search_->GetValue().empty();
  groups_->DeleteAllItems();
  for (std::size_t i = 0; i < page_.groups.size(); ++i) {
    const MateGroupRow& g = page_.groups[i];
    const long at = groups_->InsertItem(static_cast<long>(i), gui::ToWx(g.name), g.intact ? 1 : 0);
    groups_->SetItem(at, 1, AxisName(g.axis));
    groups_->SetItem(at, 2, gui::ToWx(Coordinate(host_.units, g.coordinate)));
    if (highlight && g.matched) groups_->SetItemTextColour(at, kMatchedText);
  }
  WidenColumnsToText(*groups_);
}

void CModelErrorsMatingPage::FillMates() {
  mates_->DeleteAllItems();
  const long selected = SelectedGroup();
  mate_selected_->Enable(false);
  if (selected < 0 || static_cast<std::size_t>(selected) >= page_.groups.size()) return;
  MateGroupRow& g = page_.groups[static_cast<std::size_t>(selected)];
  if (mate_header_->SortColumn() >= 0) SortMateRows(g.mates, mate_header_->SortColumn(), mate_header_->Ascending());
  const bool highlight = !search_->GetValue().empty();
  bool broken = false;
  for (std::size_t i = 0; i < g.mates.size(); ++i) {
    const MateRow& m = g.mates[i];
    const long at = mates_->InsertItem(static_cast<long>(i), gui::ToWx(m.name), m.intact ? 1 : 0);
    mates_->SetItem(at, 1, AxisName(m.axis));
    mates_->SetItem(at, 2, gui::ToWx(Coordinate(host_.units, m.coordinate)));
    const double gap = g.coordinate - m.coordinate;
    mates_->SetItem(at, 3, gui::ToWx(Coordinate(host_.units, std::fabs(gap) < kMatedGap ? 0.0 : gap)));
    if (highlight && m.matched) mates_->SetItemTextColour(at, kMatchedText);
    broken = broken || !m.intact;
  }
  WidenColumnsToText(*mates_);
  mate_selected_->Enable(broken);
}

void CModelErrorsMatingPage::SortBy(int list, int column) {
  common::CSortedHeaderCtrl& header = list == 0 ? *group_header_ : *mate_header_;
  if (column < 0 || column > (list == 0 ? 2 : 3)) return;
  header.SetSortColumn(column, header.NextOrderFor(column));
  if (list == 0) {
    const long kept = SelectedGroup();
    const MateRow* row = kept >= 0 ? &page_.groups[static_cast<std::size_t>(kept)] : nullptr;
    const std::int32_t group = row ? row->groupIndex : -1;
    SortMateRows(page_.groups, column, header.Ascending());
    FillGroups();
    for (std::size_t i = 0; i < page_.groups.size(); ++i)
      if (page_.groups[i].groupIndex == group) SelectGroup(static_cast<long>(i));
  }
  FillMates();
}

void CModelErrorsMatingPage::MateAll() {
  const long kept = SelectedGroup();
  ReapplyMating(host_.doc, -1);
  RefreshRows();
  SelectGroup(kept);
  FillMates();
}

void CModelErrorsMatingPage::MateSelected() {
  const long row = SelectedGroup();
  if (row < 0 || static_cast<std::size_t>(row) >= page_.groups.size()) return;
  ReapplyMating(host_.doc, page_.groups[static_cast<std::size_t>(row)].groupIndex);
  RefreshRows();
  SelectGroup(row);
  FillMates();
}

void CModelErrorsMatingPage::DeleteSelected() {
  const long row = SelectedGroup();
  if (row < 0 || static_cast<std::size_t>(row) >= page_.groups.size()) return;
  const MateGroupRow& g = page_.groups[static_cast<std::size_t>(row)];
  const long mate = mates_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  const std::int32_t entry =
      mate >= 0 && static_cast<std::size_t>(mate) < g.mates.size() ? g.mates[static_cast<std::size_t>(mate)].entryIndex : -1;
  DeleteMating(host_.doc, g.groupIndex, entry);
  RefreshRows();
}

void CModelErrorsMatingPage::OpenRow(wxListCtrl* list, long row) {
  const MateRow* chosen = nullptr;
  const long group = SelectedGroup();
  if (list == groups_ && row >= 0 && static_cast<std::size_t>(row) < page_.groups.size())
    chosen = &page_.groups[static_cast<std::size_t>(row)];
  else if (list == mates_ && group >= 0 && static_cast<std::size_t>(group) < page_.groups.size() && row >= 0 &&
           static_cast<std::size_t>(row) < page_.groups[static_cast<std::size_t>(group)].mates.size())
    chosen = &page_.groups[static_cast<std::size_t>(group)].mates[static_cast<std::size_t>(row)];
  if (!chosen) return;
  if (CNodeObj* node = RowObject(host_.doc, *chosen)) host_.doc.SetCurrentObject(node, true, true, true);
}

}  // namespace modeller::ui
