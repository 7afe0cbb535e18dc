#include "shell/xy_settings_dialog.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "common/ui/color_button.hpp"
#include "platform/gui/wx_text.hpp"
#include "document/plot_document.hpp"
#include "document/xy_plot_nodes.hpp"

namespace viewer::shell {
namespace {

constexpr const char* kLineStyles[] = {"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot"};
constexpr const char* kTabTitles[] = {"Graph Style", "X Axis", "Y Axis"};


}  // namespace

CXyGraphPanelSettingsDlg::CXyGraphPanelSettingsDlg(wxWindow* parent, CPlot3DDoc& doc, CXyPlotSingleGraph& plot,
                                                   const common::CUnitsTable& units, XyMessage tell, int tab)
    : wxDialog(parent, wxID_ANY, "XY-Plot Options"), doc_(doc), plot_(plot), tell_(std::move(tell)) {
  const CSVarDescriptor* variable = plot_.plot->variable();
  for (auto& axis : axes_)
    axis.page = std::make_unique<XyAxisPage>(units, doc_.frame_count() > 1, variable ? variable->name() : std::string(),
                                             variable ? variable->caption() : std::string(),
                                             variable ? variable->unit_category() : -1);
  auto* top = new wxBoxSizer(wxVERTICAL);
  tabs_ = new wxNotebook(this, 1267);
  tabs_->AddPage(MakeStylePage(), kTabTitles[0]);
  tabs_->AddPage(MakeAxisPage(0), kTabTitles[1]);
  tabs_->AddPage(MakeAxisPage(1), kTabTitles[2]);
  shown_tab_ = std::clamp(tab, 0, 2);
  tabs_->SetSelection(static_cast<std::size_t>(shown_tab_));
  top->Add(tabs_, 1, wxEXPAND | wxALL, 6);
  top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (StoreAndApply()) EndModal(wxID_OK);
  }, wxID_OK);
}

CXyGraphPanelSettingsDlg::~CXyGraphPanelSettingsDlg() = default;

wxWindow* CXyGraphPanelSettingsDlg::MakeStylePage() {
  auto* page = new wxPanel(tabs_);
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  const XyScaleSettings& line = plot_.plot->line();
  colour_ = new common::CColorButton(page, kXyStyleColour);
  colour_->SetColor(line.colour);
  line_style_ = new wxChoice(page, kXyStyleLine);
  for (const char* s : kLineStyles) line_style_->Append(s);
  line_style_->SetSelection(std::clamp(line.style, 0, 4));
  line_weight_ = new wxChoice(page, kXyStyleWeight);
  for (int w : kXyLineWeights) line_weight_->Append(wxString::Format("%d", w));
  line_weight_->SetSelection(XyWeightEntry(line.weight));
  grid->Add(new wxStaticText(page, wxID_ANY, "Line Color: "), 0, wxALIGN_CENTRE_VERTICAL);
  grid->Add(colour_);
  grid->Add(new wxStaticText(page, wxID_ANY, "Line Style: "), 0, wxALIGN_CENTRE_VERTICAL);
  grid->Add(line_style_, 0, wxEXPAND);
  grid->Add(new wxStaticText(page, wxID_ANY, "Line Weight:"), 0, wxALIGN_CENTRE_VERTICAL);
  grid->Add(line_weight_, 0, wxEXPAND);
  auto* border = new wxBoxSizer(wxVERTICAL);
  border->Add(grid, 0, wxALL, 8);
  page->SetSizer(border);
  return page;
}

wxWindow* CXyGraphPanelSettingsDlg::MakeAxisPage(int a) {
  AxisControls& axis = axes_[a];
  axis.page->Load(plot_.plot->GetAxisSettings(a));
  auto* page = new wxPanel(tabs_);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* column_row = new wxBoxSizer(wxHORIZONTAL);
  axis.column = new wxChoice(page, kXyAxisColumn);
  for (const std::string& c : axis.page->Columns()) axis.column->Append(gui::ToWx(c));
  column_row->Add(new wxStaticText(page, wxID_ANY, "Assigned &Column:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  column_row->Add(axis.column, 1);
  top->Add(column_row, 0, wxEXPAND | wxALL, 8);
  auto* log_row = new wxBoxSizer(wxHORIZONTAL);
  // What a logarithmic scale would draw is not settled: the flag passes through.
  auto* logarithmic = new wxCheckBox(page, kXyAxisLogarithmic, " ");
  logarithmic->SetValue(plot_.plot->GetAxisSettings(a).logarithmic == 1);
  logarithmic->Disable();
  log_row->Add(new wxStaticText(page, wxID_ANY, "&Logarithmic Scale:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  log_row->Add(logarithmic);
  top->Add(log_row, 0, wxLEFT | wxRIGHT, 8);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, page, "");
  axis.box = box->GetStaticBox();
  auto* ends = new wxFlexGridSizer(2, 6, 6);
  const wxString automatic[] = {kXyAutomatic};
  axis.minimum = new wxComboBox(axis.box, kXyAxisMinimum, "", wxDefaultPosition, wxSize(110, -1), 1, automatic);
  axis.maximum = new wxComboBox(axis.box, kXyAxisMaximum, "", wxDefaultPosition, wxSize(110, -1), 1, automatic);
  // Wide enough for "Automatic" whole beside the list's button (its best size counts that button).
  for (wxComboBox* field : {axis.minimum, axis.maximum})
    field->SetMinSize(wxSize(std::max(110, field->GetSizeFromTextSize(field->GetTextExtent(kXyAutomatic).x + 12).x), -1));
  ends->Add(new wxStaticText(axis.box, wxID_ANY, "Minimum :"), 0, wxALIGN_CENTRE_VERTICAL);
  ends->Add(axis.minimum);
  ends->Add(new wxStaticText(axis.box, wxID_ANY, "Maximum :"), 0, wxALIGN_CENTRE_VERTICAL);
  ends->Add(axis.maximum);
  box->Add(ends, 0, wxALL, 6);
  top->Add(box, 0, wxEXPAND | wxALL, 8);
  page->SetSizer(top);
  axis.column->SetSelection(axis.page->column());
  ShowColumn(a);
  axis.column->Bind(wxEVT_CHOICE, [this, a](wxCommandEvent&) {
    axes_[a].page->SelectColumn(axes_[a].column->GetSelection());
    ShowColumn(a);
  });
  return page;
}

void CXyGraphPanelSettingsDlg::ShowColumn(int a) {
  AxisControls& axis = axes_[a];
  axis.box->SetLabel(gui::ToWx(axis.page->RangeCaption()));
  axis.minimum->SetValue(gui::ToWx(axis.page->min_text));
  axis.maximum->SetValue(gui::ToWx(axis.page->max_text));
}

bool CXyGraphPanelSettingsDlg::StoreAndApply() {
  XyAxisRanges records[2];
  for (int a = 0; a < 2; ++a) {
    AxisControls& axis = axes_[a];
    axis.page->min_text = gui::FromWx(axis.minimum->GetValue());
    axis.page->max_text = gui::FromWx(axis.maximum->GetValue());
    const XyAxisPage::Stored stored = axis.page->Store(records[a]);
    if (stored == XyAxisPage::Stored::kOk) continue;
    // The refused page shows, its field focused, and says why.
    tabs_->SetSelection(static_cast<std::size_t>(a + 1));
    wxComboBox* field = stored == XyAxisPage::Stored::kBadMinimum ? axis.minimum : axis.maximum;
    if (tell_) tell_(stored == XyAxisPage::Stored::kMinimumNotBelowMaximum ? kXyRangeMessage : "Please enter a number.");
    field->SetFocus();
    return false;
  }
  XyScaleSettings line;
  const int weight_entry = line_weight_->GetSelection() == wxNOT_FOUND ? 0 : line_weight_->GetSelection();
  line.Set(colour_->GetColor(), XyWeightOfEntry(gui::FromWx(line_weight_->GetString(static_cast<unsigned>(weight_entry)))),
           line_style_->GetSelection());
  shown_tab_ = std::clamp(tabs_->GetSelection(), 0, 2);
  doc_.SetXyPlotSettings(&plot_, line, records[0], records[1]);
  return true;
}

CXyPlotIntermediateDlg::CXyPlotIntermediateDlg(wxWindow* parent, int count, XyMessage tell)
    : wxDialog(parent, wxID_ANY, "Intermediate Points"), tell_(std::move(tell)), count_(count) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  field_ = new wxTextCtrl(this, kXyIntermediateField, wxString::Format("%d", count));
  row->Add(new wxStaticText(this, wxID_ANY, "Number of Intermediate Points:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  row->Add(field_, 1);
  top->Add(row, 0, wxEXPAND | wxALL, 8);
  top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (Store()) EndModal(wxID_OK);
  }, wxID_OK);
}

bool CXyPlotIntermediateDlg::Store() {
  std::string message;
  if (!ReadIntermediateCount(gui::FromWx(field_->GetValue()), count_, message)) {
    if (tell_) tell_(message);
    field_->SetFocus();
    return false;
  }
  return true;
}

bool RunXyOptionsDialog(wxWindow* parent, CPlot3DDoc& doc, const common::CUnitsTable& units, const XyMessage& tell, int tab) {
  CXyPlotSingleGraph* plot = doc.GetCurrentSingleGraph();
  if (plot == nullptr) return false;
  CXyGraphPanelSettingsDlg dialog(parent, doc, *plot, units, tell, tab);
  return dialog.ShowModal() == wxID_OK;
}

bool RunXyIntermediateDialog(wxWindow* parent, CPlot3DDoc& doc, const XyMessage& tell) {
  CXyPlotSingleGraph* plot = doc.GetCurrentSingleGraph();
  if (plot == nullptr) return false;
  CXyPlotIntermediateDlg dialog(parent, plot->plot->intermediate_count(), tell);
  if (dialog.ShowModal() != wxID_OK) return false;
  return doc.SetXyPlotIntermediateCount(plot, dialog.count());
}

}  // namespace viewer::shell
