#include "shell/options_view_pages.hpp"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "controls/control_utils.hpp"
#include "controls/slider_exchange.hpp"
#include "document/update_hints.hpp"
#include "shell/app_obj.hpp"
#include "shell/options_exchange.hpp"

namespace viewer::shell {

namespace {

// Every slider of the pages: a thumb 0.6 of its height, ticks dividing it into 10 intervals.
wxSlider* AddSlider(wxWindow* parent, wxSizer* sizer, int id, const char* label, int max) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  auto* slider = new wxSlider(parent, id, 0, 0, max, wxDefaultPosition, wxSize(200, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  row->Add(slider, 1, wxEXPAND);
  sizer->Add(row, 0, wxEXPAND | wxALL, 4);
  controls::SetTrackbarThumbLength(slider, 0.6);
  controls::SetTrackbarTicks(slider, 10);
  return slider;
}

void ExchangeRadio(bool saving, wxRadioButton* const* buttons, int count, std::int32_t& value) {
  if (saving) {
    for (int i = 0; i < count; ++i)
      if (buttons[i]->GetValue()) value = i;
  } else if (value >= 0 && value < count) {
    buttons[value]->SetValue(true);
  }
}

}  // namespace

COptions3DViewPage::COptions3DViewPage(wxWindow* parent, COptionsDlg& dialog, CAppObj& app)
    : wxPanel(parent), dialog_(dialog), app_(app) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Display Options");
  wxWindow* in = box->GetStaticBox();
  opacity_ = AddSlider(in, box, kOptSectionOpacity, "Section &Opacity", 255);
  fog_ = AddSlider(in, box, kOptFogOpacity, "Fog Opacity", 20);
  const std::pair<int, const char*> checks[6] = {
      {kOptHighlightEdges, "Highlight Component E&dges"}, {kOptFastRepaint, "&Fast Repaint"},
      {kOptAxesTriad, "Show Axes &Triad"},                {kOptEnclosureWireframe, "Draw En&closure Wireframe"},
      {kOptMinMax, "Show &Min/Max"},                      {kOptReverseWheel, "Reverse Mouse Wheel"}};
  for (int i = 0; i < 6; ++i) {
    checks_[i] = new wxCheckBox(in, checks[i].first, checks[i].second);
    box->Add(checks_[i], 0, wxALL, 4);
  }
  projection_[0] = new wxRadioButton(in, kOptOrthogonal, "Orthogonal Vie&w", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  projection_[1] = new wxRadioButton(in, kOptPerspective, "&Perspective View");
  box->Add(projection_[0], 0, wxALL, 4);
  box->Add(projection_[1], 0, wxALL, 4);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(box, 1, wxEXPAND | wxALL, 8);
  SetSizer(sizer);
  // Switches report on click, sliders once they are let go.
  const auto modified = [this](wxEvent&) { dialog_.OnPageModified(this); };
  Bind(wxEVT_CHECKBOX, modified);
  Bind(wxEVT_RADIOBUTTON, modified);
  Bind(wxEVT_SCROLL_CHANGED, modified);
}

void COptions3DViewPage::Exchange(bool saving) {
  CModelViewSettings& s = app_.ModelViewSettings();
  ExchangeCount(saving, opacity_, s.nSectionOpacity);
  ExchangeCount(saving, fog_, s.nFogOpacity);
  std::int32_t* fields[6] = {&s.bHighlightEdges, &s.bFastRepaint, &s.bShowAxesTriad,
                             &s.bDrawEnclosureWireframe, &s.bShowMinMax, &s.bReverseMouseWheel};
  for (int i = 0; i < 6; ++i) ExchangeCheck(saving, checks_[i], *fields[i]);
  ExchangeRadio(saving, projection_, 2, s.nProjection);
}

void COptions3DViewPage::Load() { Exchange(false); }
void COptions3DViewPage::Store() { Exchange(true); }
void COptions3DViewPage::Apply() { app_.Doc().UpdateViews(hints::kSceneViewSettings); }

COptionsSectViewPage::COptionsSectViewPage(wxWindow* parent, COptionsDlg& dialog, CAppObj& app)
    : wxPanel(parent), dialog_(dialog), app_(app) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  vectors_[0] = AddSlider(this, sizer, kOptVectorsX, "Vectors Along X", 200);
  vectors_[1] = AddSlider(this, sizer, kOptVectorsY, "Vectors Along Y", 200);
  vectors_[2] = AddSlider(this, sizer, kOptVectorsZ, "Vectors Along Z", 200);
  for (wxSlider* s : vectors_) s->SetRange(2, 200);
  vector_size_ = AddSlider(this, sizer, kOptVectorSize, "Vector &Size", 100000);
  arrowhead_size_ = AddSlider(this, sizer, kOptArrowheadSize, "Arrow&head Size", 100000);
  equal_size_ = new wxCheckBox(this, kOptVectorsEqualSize, "Vectors &Equal Size");
  sizer->Add(equal_size_, 0, wxALL, 4);
  auto* grid = new wxStaticBoxSizer(wxHORIZONTAL, this, "Grid");
  const char* grid_texts[3] = {"Hide", "Equally Spaced", "Obtained from Solver"};
  for (int i = 0; i < 3; ++i) {
    grid_[i] = new wxRadioButton(grid->GetStaticBox(), kOptGridHide + i, grid_texts[i], wxDefaultPosition, wxDefaultSize,
                                 i == 0 ? wxRB_GROUP : 0);
    grid->Add(grid_[i], 0, wxALL, 4);
  }
  sizer->Add(grid, 0, wxEXPAND | wxALL, 4);
  SetSizer(sizer);
  const auto modified = [this](wxEvent&) { dialog_.OnPageModified(this); };
  Bind(wxEVT_CHECKBOX, modified);
  Bind(wxEVT_RADIOBUTTON, modified);
  Bind(wxEVT_SCROLL_CHANGED, modified);
}

wxSlider* COptionsSectViewPage::Slider(int id) const {
  for (wxSlider* s : {vectors_[0], vectors_[1], vectors_[2], vector_size_, arrowhead_size_})
    if (s->GetId() == id) return s;
  return nullptr;
}

void COptionsSectViewPage::Exchange(bool saving) {
  CSectionViewSettings& s = app_.SectionViewSettings();
  ExchangeCount(saving, vectors_[0], s.nVectorsX);
  ExchangeCount(saving, vectors_[1], s.nVectorsY);
  ExchangeCount(saving, vectors_[2], s.nVectorsZ);
  gui::DataExchange dx(saving);
  controls::DDX_SliderExponential(dx, vector_size_, s.dVectorSize, 0.1, 50, 5);
  controls::DDX_SliderLinear(dx, arrowhead_size_, s.dArrowheadSize, 0, 2.5);
  ExchangeCheck(saving, equal_size_, s.bVectorsEqualSize);
  ExchangeRadio(saving, grid_, 3, s.nGridMode);
}

void COptionsSectViewPage::Load() { Exchange(false); }
void COptionsSectViewPage::Store() { Exchange(true); }
void COptionsSectViewPage::Apply() { app_.Doc().UpdateViews(hints::kSceneViewSettings | hints::kSectionViewSettings); }

}  // namespace viewer::shell
