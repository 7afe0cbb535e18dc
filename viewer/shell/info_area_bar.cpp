#include "shell/info_area_bar.hpp"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/numeric_fields.hpp"
#include "common/ui/unit_label.hpp"
#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "platform/gui/wx_text.hpp"
#include "shell/layout_records.hpp"

namespace viewer::shell {

namespace {

constexpr std::array<std::pair<int, forms::InfoCorner>, 4> kCorners{{{kInfoFirstMin, forms::InfoCorner::first_min},
                                                                     {kInfoSecondMin, forms::InfoCorner::second_min},
                                                                     {kInfoFirstMax, forms::InfoCorner::first_max},
                                                                     {kInfoSecondMax, forms::InfoCorner::second_max}}};

}  // namespace

CInfoBar::CInfoBar(wxWindow* parent, CPlot3DDoc& doc, common::CUnitsTable& units, CWndPlacement* placement)
    : wxDialog(parent, wxID_ANY, "Information Area", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT),
      doc_(doc),
      units_(units),
      placement_(placement) {
  const int length = forms::LengthCategory();
  auto* grid = new wxFlexGridSizer(3, 4, 6);
  grid->AddGrowableCol(1);
  grid->AddGrowableCol(2);
  grid->AddSpacer(1);
  grid->Add(new common::CUnitLabel(this, kInfoFirstHeading, "X (%s)", units_, length, this, wxALIGN_CENTRE_HORIZONTAL), 0, wxEXPAND);
  grid->Add(new common::CUnitLabel(this, kInfoSecondHeading, "Y (%s)", units_, length, this, wxALIGN_CENTRE_HORIZONTAL), 0, wxEXPAND);
  for (const auto& [heading, first, second] : {std::tuple{"Min", kInfoFirstMin, kInfoSecondMin}, std::tuple{"Max", kInfoFirstMax, kInfoSecondMax}}) {
    grid->Add(new wxStaticText(this, wxID_ANY, heading), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(new wxTextCtrl(this, first, "", wxDefaultPosition, wxSize(80, -1), wxTE_CENTRE), 0, wxEXPAND);
    grid->Add(new wxTextCtrl(this, second, "", wxDefaultPosition, wxSize(80, -1), wxTE_CENTRE), 0, wxEXPAND);
  }
  grid->Add(new wxStaticText(this, wxID_ANY, "Size"), 0, wxALIGN_CENTRE_VERTICAL);
  grid->Add(new wxStaticText(this, kInfoFirstSize, "", wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE), 0, wxEXPAND);
  grid->Add(new wxStaticText(this, kInfoSecondSize, "", wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE), 0, wxEXPAND);
  auto* rows = new wxFlexGridSizer(3, 2, 6);
  rows->AddGrowableCol(1);
  for (std::size_t r = 0; r < kInfoRows.size(); ++r) {
    const auto& [caption, value, unit] = kInfoRows[r];
    rows->Add(new wxStaticText(this, caption, "", wxDefaultPosition, wxSize(150, -1), wxST_NO_AUTORESIZE));
    rows->Add(new wxStaticText(this, value, "", wxDefaultPosition, wxSize(80, -1), wxST_NO_AUTORESIZE), 0, wxEXPAND);
    auto* label = new common::CUnitLabel(this, unit, "%s", units_, r == 0 ? forms::AreaCategory() : -1, this);
    label->Hide();
    rows->Add(label);
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 0, wxEXPAND | wxALL, 6);
  sizer->Add(rows, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  SetSizerAndFit(sizer);
  RestoreWindowPlace(*this, placement_);
  for (const auto& [id, corner] : kCorners)
    Bind(wxEVT_TEXT, [this, id = id](wxCommandEvent&) { OnCornerTyped(id); }, id);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { ShowForSection(false); });
}

wxTextCtrl* CInfoBar::Corner(int id) const { return static_cast<wxTextCtrl*>(FindWindow(id)); }
wxStaticText* CInfoBar::Text(int id) const { return static_cast<wxStaticText*>(FindWindow(id)); }
common::CUnitLabel* CInfoBar::UnitLabel(int id) const { return static_cast<common::CUnitLabel*>(FindWindow(id)); }

void CInfoBar::ShowForSection(bool show) {
  if (!show && IsShown()) KeepWindowPlace(placement_, GetRect());
  Show(show);
  if (show) Raise();
  forms::SwitchInfoArea(doc_, show);
}

void CInfoBar::OnDocUpdate(std::uint64_t) { ShowRectangle(!editing_); }

void CInfoBar::ShowRectangle(bool captions) {
  updating_ = true;
  const forms::InfoAreaTexts t = forms::DescribeInfoArea(doc_.GetCurrentSection(), &units_);
  if (t.has_rectangle) {
    if (!editing_)
      for (std::size_t i = 0; i < kCorners.size(); ++i) Corner(kCorners[i].first)->ChangeValue(gui::ToWx(t.corners[i]));
    Text(kInfoFirstSize)->SetLabel(gui::ToWx(t.sizes[0]));
    Text(kInfoSecondSize)->SetLabel(gui::ToWx(t.sizes[1]));
    for (std::size_t r = 0; r < kInfoRows.size(); ++r) {
      Text(kInfoRows[r][1])->SetLabel(gui::ToWx(t.rows[r].value));
      if (!captions) continue;
      Text(kInfoRows[r][0])->SetLabel(gui::ToWx(t.rows[r].caption));
      common::CUnitLabel* unit = UnitLabel(kInfoRows[r][2]);
      unit->SetCategory(t.rows[r].category);
      unit->Show(t.rows[r].unit_shown);
    }
    if (captions) {
      UnitLabel(kInfoFirstHeading)->SetText(gui::ToWx(t.axis_headings[0]));
      UnitLabel(kInfoSecondHeading)->SetText(gui::ToWx(t.axis_headings[1]));
    }
  } else {
    // The corners and captions keep what they show.
    Text(kInfoFirstSize)->SetLabel("");
    Text(kInfoSecondSize)->SetLabel("");
    for (const auto& row : kInfoRows) {
      Text(row[1])->SetLabel("");
      UnitLabel(row[2])->Hide();
    }
  }
  for (int id : {kInfoFirstHeading, kInfoSecondHeading}) UnitLabel(id)->UpdateUnit();
  for (const auto& row : kInfoRows) UnitLabel(row[2])->UpdateUnit();
  Layout();
  updating_ = false;
}

void CInfoBar::OnCornerTyped(int id) {
  if (updating_) return;
  double si = 0;
  if (!common::GetDlgItemDoubleUnit(Corner(id), si, units_, forms::LengthCategory())) return;
  for (const auto& [field, corner] : kCorners)
    if (field == id) {
      // The refresh this brings leaves the corner being typed alone.
      editing_ = true;
      forms::TypeInfoCorner(doc_, corner, si);
      editing_ = false;
    }
}

void CInfoBar::OnUnitsChanged() {
  doc_.UpdateViews(hints::kUnits);
  ShowRectangle(true);
}

}  // namespace viewer::shell
