#include "dialogs/pattern_dialog.hpp"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/units/units_table.hpp"
#include "document/plot_document.hpp"
#include "fields/variables.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

namespace {

// A row of a page's two columns: the labels' column at least 150 pixels wide and as wide as its
// longest label (never cut), so that every field of the page starts at one edge.
wxTextCtrl* Row(wxWindow* parent, wxFlexGridSizer* grid, int id, const std::string& label) {
  auto* text = new wxStaticText(parent, wxID_ANY, gui::ToWx(label));
  text->SetMinSize(wxSize(std::max(150, text->GetBestSize().x), -1));
  grid->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* field = new wxTextCtrl(parent, id, "", wxDefaultPosition, wxSize(90, -1));
  row->Add(field, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(row, 0, wxALL, 2);
  return field;
}

// A count's field with its spin button: the arrows step within the range, typing is free (and
// checked when stored).
void CountRow(wxWindow* parent, wxFlexGridSizer* grid, int id, const std::string& label, forms::CountRange range) {
  wxTextCtrl* field = Row(parent, grid, id, label);
  auto* spin = new wxSpinButton(parent, id + 1, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  spin->SetRange(range.low, range.high);
  field->GetContainingSizer()->Add(spin);
  spin->Bind(wxEVT_SPIN, [field](wxSpinEvent& e) { field->SetValue(wxString::Format("%d", e.GetPosition())); });
}

const char* kAxisNames[3] = {"X", "Y", "Z"};

}  // namespace

CStreamlinePatternDlg::CStreamlinePatternDlg(wxWindow* parent, CPlot3DDoc& doc, const CObjManNode* picked,
                                             forms::PatternSettings& remembered, gui::Prompt& prompt)
    : wxDialog(parent, wxID_ANY, "Streamline Pattern"), doc_(doc), remembered_(remembered), prompt_(prompt) {
  forms::PatternSettings& s = remembered_;
  axes_.SetNormal(s.normal);
  forms::ProposePattern(doc_, picked, s, axes_);
  const int length = UnitCategoryIndex("Length");
  const std::string unit = doc_.units != nullptr && length >= 0 && length < doc_.units->CategoryCount()
                               ? doc_.units->Category(length).CurrentUnit().name
                               : std::string("m");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* kind = new wxChoice(this, kPatternKind);
  kind->Append("Rectangular");
  kind->Append("Circular");
  sizer->Add(kind, 0, wxALL, 4);
  sizer->Add(new wxStaticText(this, 1367, gui::ToWx("&Position (" + unit + ")")), 0, wxLEFT, 4);
  auto* position = new wxBoxSizer(wxHORIZONTAL);
  for (int a = 0; a < 3; ++a) {
    position->Add(new wxStaticText(this, wxID_ANY, gui::ToWx(std::string(kAxisNames[a]) + " :")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    position->Add(new wxTextCtrl(this, kPatternX + a, "", wxDefaultPosition, wxSize(80, -1)));
  }
  sizer->Add(position, 0, wxALL, 4);
  auto* normals = new wxStaticBoxSizer(wxHORIZONTAL, this, "&Orientation");
  for (int a = 0; a < 3; ++a) {
    auto* radio = new wxRadioButton(normals->GetStaticBox(), kPatternNormalX + a, gui::ToWx("&" + std::string(kAxisNames[a]) + " normal"),
                                    wxDefaultPosition, wxDefaultSize, a == 0 ? wxRB_GROUP : 0);
    normals->Add(radio, 0, wxALL, 3);
    radio->Bind(wxEVT_RADIOBUTTON, [this, a](wxCommandEvent&) {
      remembered_.normal = a;
      axes_.SetNormal(a);
      Modified();
    });
  }
  sizer->Add(normals, 0, wxEXPAND | wxALL, 4);
  for (int p = 0; p < 2; ++p) pages_[p] = new wxPanel(this);
  auto* rect_page = new wxBoxSizer(wxVERTICAL);
  auto* rect = new wxFlexGridSizer(2, 0, 0);
  rect_page->Add(rect);
  Row(pages_[0], rect, kPatternSize1, "First size (" + unit + ")");
  Row(pages_[0], rect, kPatternSize2, "Second size (" + unit + ")");
  CountRow(pages_[0], rect, kPatternCount1, "Count along first axis", forms::kRectangleCounts);
  CountRow(pages_[0], rect, kPatternCount2, "Count along second axis", forms::kRectangleCounts);
  rect_page->Add(new wxCheckBox(pages_[0], kPatternSuppress, "Suppress interior"), 0, wxALL, 2);
  pages_[0]->SetSizer(rect_page);
  auto* circle = new wxFlexGridSizer(2, 0, 0);
  Row(pages_[1], circle, kPatternDiameter, "Diameter (" + unit + ")");
  CountRow(pages_[1], circle, kPatternCircular, "Circular Count", forms::kCircularCounts);
  CountRow(pages_[1], circle, kPatternRadial, "Radial Count", forms::kRadialCounts);
  pages_[1]->SetSizer(circle);
  for (wxPanel* p : pages_) sizer->Add(p, 0, wxEXPAND | wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kPatternApply, "Apply"));
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(sizer);
  ShowValues();
  kind->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    ChooseKind(e.GetSelection());
    Modified();
  });
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Modified(); });
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Modified(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); }, kPatternApply);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (Ok()) EndModal(wxID_OK);
  }, wxID_OK);
  modified_ = true;
  Centre();
}

wxTextCtrl* CStreamlinePatternDlg::Field(int id) const { return static_cast<wxTextCtrl*>(FindWindow(id)); }

void CStreamlinePatternDlg::ChooseKind(int kind) {
  remembered_.kind = kind == 1 ? 1 : 0;
  static_cast<wxChoice*>(FindWindow(kPatternKind))->SetSelection(remembered_.kind);
  pages_[0]->Show(remembered_.kind == 0);
  pages_[1]->Show(remembered_.kind == 1);
  Layout();
}

void CStreamlinePatternDlg::ShowValues() {
  const forms::PatternSettings& s = remembered_;
  const int length = UnitCategoryIndex("Length");
  const bool has_units = doc_.units != nullptr && length >= 0 && length < doc_.units->CategoryCount();
  const auto shown = [&](double si) {
    return wxString::Format("%.6g", has_units ? doc_.units->FromSICurrent(length, si, false) : si);
  };
  for (int a = 0; a < 3; ++a) Field(kPatternX + a)->ChangeValue(shown(s.centre[a]));
  static_cast<wxRadioButton*>(FindWindow(kPatternNormalX + s.normal))->SetValue(true);
  Field(kPatternSize1)->ChangeValue(shown(s.size1));
  Field(kPatternSize2)->ChangeValue(shown(s.size2));
  Field(kPatternCount1)->ChangeValue(wxString::Format("%d", s.count1));
  Field(kPatternCount2)->ChangeValue(wxString::Format("%d", s.count2));
  static_cast<wxCheckBox*>(FindWindow(kPatternSuppress))->SetValue(s.suppress_interior);
  Field(kPatternDiameter)->ChangeValue(shown(s.diameter));
  Field(kPatternCircular)->ChangeValue(wxString::Format("%d", s.circular_count));
  Field(kPatternRadial)->ChangeValue(wxString::Format("%d", s.radial_count));
  ChooseKind(s.kind);
}

void CStreamlinePatternDlg::Modified() {
  modified_ = true;
  if (wxWindow* apply = FindWindow(kPatternApply)) apply->Enable();
}

bool CStreamlinePatternDlg::Refuse(const std::string& text, wxWindow* field) {
  gui::MessageRequest refuse;
  refuse.title = "Vistrane";
  refuse.text = text;
  refuse.buttons = gui::Buttons::ok;
  refuse.icon = gui::Icon::warning;
  refuse.owner = this;
  prompt_.Message(refuse);
  field->SetFocus();
  return false;
}

bool CStreamlinePatternDlg::ReadLength(int id, double& si) {
  double v = 0;
  if (!Field(id)->GetValue().ToCDouble(&v) || !std::isfinite(v)) return Refuse("Please enter a number.", Field(id));
  const int length = UnitCategoryIndex("Length");
  si = doc_.units != nullptr && length >= 0 && length < doc_.units->CategoryCount() ? doc_.units->ToSICurrent(length, v, false) : v;
  return true;
}

bool CStreamlinePatternDlg::ReadCount(int id, forms::CountRange range, int& count) {
  const std::string text = gui::FromWx(Field(id)->GetValue());
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  const bool whole = end != text.c_str() && errno != ERANGE && std::string(end).find_first_not_of(" \t") == std::string::npos;
  // A typed count is held to the spin's range: it sizes the seed array.
  if (!whole || v < INT_MIN || v > INT_MAX || !forms::CountInRange(static_cast<int>(v), range))
    return Refuse(forms::CountRangeMessage(range), Field(id));
  count = static_cast<int>(v);
  return true;
}

bool CStreamlinePatternDlg::Store() {
  forms::PatternSettings s = remembered_;
  for (int a = 0; a < 3; ++a)
    if (!ReadLength(kPatternX + a, s.centre[a])) return false;
  // Only the page in view.
  if (s.kind == 0) {
    if (!ReadLength(kPatternSize1, s.size1) || !ReadLength(kPatternSize2, s.size2) ||
        !ReadCount(kPatternCount1, forms::kRectangleCounts, s.count1) || !ReadCount(kPatternCount2, forms::kRectangleCounts, s.count2))
      return false;
    s.suppress_interior = static_cast<wxCheckBox*>(FindWindow(kPatternSuppress))->GetValue();
  } else if (!ReadLength(kPatternDiameter, s.diameter) || !ReadCount(kPatternCircular, forms::kCircularCounts, s.circular_count) ||
             !ReadCount(kPatternRadial, forms::kRadialCounts, s.radial_count)) {
    return false;
  }
  remembered_ = s;
  return true;
}

bool CStreamlinePatternDlg::CreatePattern() {
  const forms::PatternSettings& s = remembered_;
  const std::vector<Point3> seeds =
      s.kind == 0 ? forms::RectangularPattern(s.centre, axes_, s.size1, s.size2, s.count1, s.count2, s.suppress_interior)
                  : forms::CircularPattern(s.centre, s.normal, s.diameter, s.circular_count, s.radial_count);
  bool removed = false;
  const std::vector<Point3> kept = forms::ClipToEnclosure(seeds, doc_.extent_min, doc_.extent_max, removed);
  if (kept.empty()) return Refuse(forms::kAllOutsideMessage, this);
  if (removed) {
    gui::MessageRequest ask;
    ask.title = "Vistrane";
    ask.text = forms::kSomeOutsideQuestion;
    ask.buttons = gui::Buttons::yes_no;
    ask.icon = gui::Icon::question;
    ask.owner = this;
    if (prompt_.Message(ask) != gui::Answer::yes) return false;
  }
  group_ = forms::CreatePatternGroup(doc_, kept, group_);
  return group_ != nullptr;
}

bool CStreamlinePatternDlg::Apply() {
  if (!modified_) return true;
  if (!Store() || !CreatePattern()) return false;
  modified_ = false;
  FindWindow(kPatternApply)->Disable();
  return true;
}

bool CStreamlinePatternDlg::Ok() {
  if (group_ != nullptr && !modified_) return true;
  return Store() && CreatePattern();
}

}  // namespace viewer::dialogs
