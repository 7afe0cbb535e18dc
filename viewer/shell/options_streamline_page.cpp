#include "shell/options_streamline_page.hpp"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cmath>

#include "common/ui/color_button.hpp"
#include "controls/control_utils.hpp"
#include "controls/page_selectors.hpp"
#include "controls/slider_exchange.hpp"
#include "shell/app_obj.hpp"
#include "shell/options_exchange.hpp"

namespace viewer::shell {

namespace {

constexpr int kStlFine = 100000;  // positions of the sliders of reals
constexpr int kLabelColumn = 150;  // the labels' column: as wide as this, or as the longest label

// A label of the column: at least the column's width, and never narrower than its text.
void FitLabel(wxStaticText* label) {
  label->SetMinSize(wxSize(std::max(kLabelColumn, label->GetBestSize().x), -1));
}

wxStaticText* ColumnLabel(wxWindow* parent, int id, const char* text) {
  auto* label = new wxStaticText(parent, id, text);
  FitLabel(label);
  return label;
}

// A labelled slider row; the label is returned through `label` when asked for.
wxSlider* AddLabelledSlider(wxWindow* parent, wxSizer* sizer, int id, const char* text, int min, int max,
                    wxStaticText** label = nullptr, int label_id = wxID_ANY) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* caption = ColumnLabel(parent, label_id, text);
  if (label != nullptr) *label = caption;
  row->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  auto* slider = new wxSlider(parent, id, min, min, max, wxDefaultPosition, wxSize(180, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  row->Add(slider, 1, wxEXPAND);
  sizer->Add(row, 0, wxEXPAND | wxALL, 3);
  controls::SetTrackbarThumbLength(slider, 0.6);
  controls::SetTrackbarTicks(slider, 10);
  return slider;
}

// The intervals run from 10 s at the left to 0.1 s at the right, 1 s in the middle.
const double kIntervalExponent = controls::SliderExponentForMiddle(10, 1, 0.1);
const double kSpacingExponent = controls::SliderExponentForMiddle(0.1, 1, 10);

}  // namespace

COptionsStreamtracePage::COptionsStreamtracePage(wxWindow* parent, COptionsDlg& dialog, CAppObj& app)
    : wxPanel(parent), dialog_(dialog), app_(app) {
  auto* types = new wxStaticBoxSizer(wxHORIZONTAL, this, "Type");
  const char* type_texts[3] = {"Streamline", "Streamribbon", "Streamrod"};
  for (int i = 0; i < 3; ++i) {
    types_[i] = new wxRadioButton(types->GetStaticBox(), kStlTypeLine + i, type_texts[i], wxDefaultPosition, wxDefaultSize,
                                  i == 0 ? wxRB_GROUP : 0);
    types->Add(types_[i], 0, wxALL, 4);
    types_[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      Relayout();
      Modified();
    });
  }
  tree_ = new controls::CTreePageSelector(this, kStlTree, wxDefaultPosition, wxSize(120, 200));
  wxWindow* pages[4] = {MakeAppearance(), MakeAnimation(), MakeArrowheads(), MakeInjector()};
  // The sub-pages share one place beside the tree (only the chosen one shows), as large as the
  // largest.
  wxSize room(0, 0);
  for (wxWindow* p : pages) room.IncTo(p->GetBestSize());
  auto* shown = new wxBoxSizer(wxVERTICAL);
  for (wxWindow* p : pages) shown->Add(p, 1, wxEXPAND);
  shown->SetMinSize(room);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(tree_, 0, wxEXPAND | wxRIGHT, 8);
  body->Add(shown, 1, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(types, 0, wxEXPAND | wxALL, 4);
  sizer->Add(body, 1, wxEXPAND | wxALL, 4);
  SetSizer(sizer);
  adaptor_.Attach(tree_, this, wxID_NONE, true);
  const char* titles[4] = {"Appearance", "Animation", "Arrowheads", "Injector"};
  for (int i = 0; i < 4; ++i) adaptor_.AddPage(titles[i], pages[i]);
  adaptor_.SelectPageAndSelector(0);
  Bind(common::EVT_MULTI_PAGE_CHANGED, [this](wxCommandEvent& e) {
    Layout();
    e.Skip();
  });
  Relayout();
}

COptionsStreamtracePage::~COptionsStreamtracePage() = default;

wxWindow* COptionsStreamtracePage::MakeAppearance() {
  auto* page = new wxPanel(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(ColumnLabel(page, wxID_ANY, "Scalar Variable:"), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  variable_ = new wxChoice(page, kStlVariable);
  row->Add(variable_, 1, wxEXPAND);
  sizer->Add(row, 0, wxEXPAND | wxALL, 3);
  row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(ColumnLabel(page, wxID_ANY, "Solid Color:"), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  solid_ = new common::CColorButton(page, kStlSolidColour);
  solid_->SetCustomColors(&app_.CustomColours());
  row->Add(solid_);
  sizer->Add(row, 0, wxEXPAND | wxALL, 3);
  opacity_ = AddLabelledSlider(page, sizer, kStlOpacity, "Opacity:", 0, 255);
  // The three size sliders share one place: the type shows one of them.
  diameter_ = AddLabelledSlider(page, sizer, kStlLineDiameter, "Diameter:", 1, 10, &size_label_, kStlSizeLabel);
  wxSizer* size_row = size_label_->GetContainingSizer();
  ribbon_ = new wxSlider(page, kStlRibbonWidth, 0, 0, kStlFine, wxDefaultPosition, wxSize(180, -1));
  rod_ = new wxSlider(page, kStlRodDiameter, 0, 0, kStlFine, wxDefaultPosition, wxSize(180, -1));
  size_row->Add(ribbon_, 1, wxEXPAND);
  size_row->Add(rod_, 1, wxEXPAND);
  row = new wxBoxSizer(wxHORIZONTAL);
  edges_label_ = ColumnLabel(page, kStlRodEdgesLabel, "Streamrod Edges:");
  row->Add(edges_label_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  edges_ = new wxChoice(page, kStlRodEdges);
  for (int n : forms::kRodEdgeChoices) edges_->Append(std::to_string(n));
  row->Add(edges_);
  sizer->Add(row, 0, wxEXPAND | wxALL, 3);
  page->SetSizer(sizer);
  variable_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    Relayout();
    Modified();
  });
  solid_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Modified(); });
  edges_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Modified(); });
  page->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent&) { Modified(); });
  return page;
}

wxWindow* COptionsStreamtracePage::MakeAnimation() {
  auto* page = new wxPanel(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  particle_size_ = AddLabelledSlider(page, sizer, kStlParticleSize, "Particle Size:", 1, 10, &length_label_, kStlLengthLabel);
  trace_length_ = new wxSlider(page, kStlTraceLength, 0, 0, kStlFine, wxDefaultPosition, wxSize(180, -1));
  length_label_->GetContainingSizer()->Add(trace_length_, 1, wxEXPAND);
  particles_ = AddLabelledSlider(page, sizer, kStlParticles, "Number of Particles:", 1, kStlParticlesMax, &count_label_, kStlCountLabel);
  tracing_time_ = AddLabelledSlider(page, sizer, kStlTracingTime, "&Maximum Tracing Time:", 0, kStlFine);
  frequency_ = AddLabelledSlider(page, sizer, kStlFrequency, "Particles Frequency:", 0, kStlFine);
  speed_ = AddLabelledSlider(page, sizer, kStlSpeed, "&Animation Speed:", 0, kStlFine);
  page->SetSizer(sizer);
  page->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent&) { Modified(); });
  return page;
}

wxWindow* COptionsStreamtracePage::MakeArrowheads() {
  auto* page = new wxPanel(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  show_arrowheads_ = new wxCheckBox(page, kStlShowArrowheads, "Show Arrowheads");
  sizer->Add(show_arrowheads_, 0, wxALL, 3);
  arrowhead_size_ = AddLabelledSlider(page, sizer, kStlArrowheadSize, "Arrowheads Size:", 0, kStlFine);
  spacing_ = AddLabelledSlider(page, sizer, kStlArrowheadSpacing, "Arrowheads Spacing:", 0, kStlFine, &spacing_label_, kStlSpacingLabel);
  sizer->Add(new wxStaticText(page, wxID_ANY, "Arrowheads Color:"), 0, wxALL, 3);
  same_colour_ = new wxCheckBox(page, kStlSameColour, "Same As Line Color");
  sizer->Add(same_colour_, 0, wxALL, 3);
  arrowhead_colour_ = new common::CColorButton(page, kStlArrowheadColour);
  arrowhead_colour_->SetCustomColors(&app_.CustomColours());
  sizer->Add(arrowhead_colour_, 0, wxALL, 3);
  page->SetSizer(sizer);
  page->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    Relayout();
    Modified();
  });
  arrowhead_colour_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Modified(); });
  page->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent&) { Modified(); });
  return page;
}

wxWindow* COptionsStreamtracePage::MakeInjector() {
  auto* page = new wxPanel(this);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(page, wxID_ANY, "Injector Type:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  injector_ = new wxChoice(page, kStlInjector);
  // The entries in the order of their kinds, so an entry's index is its kind.
  for (const char* text : {"Source", "Sink", "Source + Sink"}) injector_->Append(text);
  row->Add(injector_, 0, wxALL, 3);
  page->SetSizer(row);
  injector_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Modified(); });
  return page;
}

int COptionsStreamtracePage::ShownType() const {
  for (int i = 0; i < 3; ++i)
    if (types_[i]->GetValue()) return i;
  return 0;
}

void COptionsStreamtracePage::Relayout() {
  const forms::StreamlineLayout l = forms::LayoutForType(ShownType());
  size_label_->SetLabel(l.size_label);
  FitLabel(size_label_);
  diameter_->Show(l.line_diameter);
  ribbon_->Show(l.ribbon_width);
  rod_->Show(l.rod_diameter);
  edges_->Show(l.rod_diameter);
  edges_label_->Show(l.rod_diameter);
  solid_->Enable(forms::CStreamlineVariableList::SolidColourEnabled(variable_->GetSelection()));
  length_label_->SetLabel(l.length_label);
  count_label_->SetLabel(l.count_label);
  for (wxStaticText* label : {length_label_, count_label_}) FitLabel(label);
  particle_size_->Show(l.particle_size);
  trace_length_->Show(!l.particle_size);
  spacing_label_->Show(l.arrowhead_spacing);
  spacing_->Show(l.arrowhead_spacing);
  const forms::ArrowheadsEnabling e = forms::ArrowheadsEnabled(show_arrowheads_->GetValue(), same_colour_->GetValue());
  same_colour_->Enable(e.same_colour);
  arrowhead_size_->Enable(e.size);
  spacing_->Enable(e.spacing);
  arrowhead_colour_->Enable(e.colour);
  for (std::size_t i = 0; i < adaptor_.PageCount(); ++i) adaptor_.Page(i)->Layout();
}

void COptionsStreamtracePage::Exchange(bool saving) {
  CStreamtraceSettings& s = app_.StreamtraceSettings();
  gui::DataExchange dx(saving);
  if (saving) {
    s.nType = ShownType();
    s.strVariable = variables_ ? variables_->NameFor(variable_->GetSelection()) : std::string();
    if (edges_->GetSelection() != wxNOT_FOUND) s.nRodEdges = forms::RodEdgesOfText(edges_->GetStringSelection().ToStdString());
    forms::StoreParticles(s, particles_->GetValue(), kStlParticlesMax);
    injector_hint_ = forms::StoreInjector(s, injector_->GetSelection());
  } else {
    types_[s.nType >= 0 && s.nType < 3 ? s.nType : 0]->SetValue(true);
    // The document's variables now (the file may have changed since the last showing).
    variables_ = std::make_unique<forms::CStreamlineVariableList>(app_.Doc());
    variable_->Clear();
    for (const auto& entry : variables_->Entries()) variable_->Append(entry.caption);
    variable_->SetSelection(static_cast<int>(variables_->EntryFor(app_.Doc(), s.strVariable)));
    edges_->SetSelection(forms::RodEdgesEntry(s.nRodEdges));
    particles_->SetValue(forms::ParticlesPosition(s, kStlParticlesMax));
    injector_->SetSelection(s.nInjectorType >= 0 && s.nInjectorType < 3 ? s.nInjectorType : 0);
  }
  controls::DDX_ColorButton(dx, solid_, s.crSolidColor);
  ExchangeCount(saving, opacity_, s.nOpacity);
  ExchangeCount(saving, diameter_, s.nDiameter);
  controls::DDX_SliderLinear(dx, ribbon_, s.dRibbonWidth, 0, 1);
  controls::DDX_SliderLinear(dx, rod_, s.dRodDiameter, 0, 1);
  ExchangeCount(saving, particle_size_, s.nParticleSize);
  controls::DDX_SliderLinear(dx, trace_length_, s.dTraceLength, 0, 1);
  controls::DDX_SliderLinear(dx, tracing_time_, s.dMaxTracingTime, 0, 1);
  controls::DDX_SliderExponential(dx, frequency_, s.dParticleFrequency, 10, 0.1, kIntervalExponent);
  controls::DDX_SliderExponential(dx, speed_, s.dAnimationSpeed, 10, 0.1, kIntervalExponent);
  ExchangeCheck(saving, show_arrowheads_, s.bShowArrowheads);
  controls::DDX_SliderLinear(dx, arrowhead_size_, s.dArrowheadSize, 0, 1);
  controls::DDX_SliderExponential(dx, spacing_, s.dArrowheadSpacing, 0.1, 10, kSpacingExponent);
  ExchangeCheck(saving, same_colour_, s.bArrowheadsLineColor);
  controls::DDX_ColorButton(dx, arrowhead_colour_, s.crArrowheads);
}

void COptionsStreamtracePage::Load() {
  Exchange(false);
  Relayout();
}

void COptionsStreamtracePage::Store() { Exchange(true); }

void COptionsStreamtracePage::Apply() { app_.Doc().UpdateViews(forms::StreamlinePageHints(injector_hint_)); }

void COptionsStreamtracePage::SelectSubPage(int index) {
  if (index >= 0 && index < 4) adaptor_.SelectPageAndSelector(index);
  Layout();
}

}  // namespace viewer::shell
