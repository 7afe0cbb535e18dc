#include "modeller/ui/shell/toolbars_dialog.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "modeller/ui/shell/main_frame.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {

int FrameToolBars::BarCount() const {
  // The second window has no bars.
  return frame_.BarButtons(MainWindowToolBars().front().name) != nullptr
             ? static_cast<int>(MainWindowToolBars().size())
             : 0;
}

const ToolBarContents& FrameToolBars::BarContents(int bar) const {
  return MainWindowToolBars()[static_cast<std::size_t>(bar)];
}

bool FrameToolBars::IsBarShown(int bar) const { return frame_.Bars().IsBarShown(BarContents(bar).name); }

void FrameToolBars::ShowBar(int bar, bool show) {
  frame_.Bars().ShowBar(BarContents(bar).name, show);
  frame_.Bars().Update();
}

ToolBarButtons& FrameToolBars::Buttons(int bar) { return *frame_.BarButtons(BarContents(bar).name); }

void FrameToolBars::RefreshBar(int bar) { frame_.RebuildBar(BarContents(bar).name); }

int FrameToolBars::IndexOf(const std::string& name) const {
  for (int bar = 0; bar < BarCount(); ++bar)
    if (BarContents(bar).name == name) return bar;
  return -1;
}

CToolbarsDlg::CToolbarsDlg(wxWindow* parent, IToolBarFrame& bars, std::function<void(wxWindow*, int)> configure)
    : wxDialog(parent, wxID_ANY, "Toolbars"), form_(bars) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Rows for the bars there are only: the dialog is as short as its bars.
  auto* rows = new wxFlexGridSizer(2, 4, 12);
  for (int row = 0; row < form_.RowCount(); ++row) {
    auto* box = new wxCheckBox(this, ToolbarCheckBoxId(row), gui::ToWx(form_.RowAt(row).text));
    auto* button = new wxButton(this, ToolbarConfigureButtonId(row), "Configure...");
    rows->Add(box, 1, wxALIGN_CENTER_VERTICAL);
    rows->Add(button);
    boxes_.push_back(box);
    configure_.push_back(button);
    box->Bind(wxEVT_CHECKBOX, [this, row](wxCommandEvent& e) {
      form_.Check(row, e.IsChecked());
      ShowRows();
    });
    button->Bind(wxEVT_BUTTON, [this, row, configure](wxCommandEvent&) { configure(this, row); });
  }
  rows->AddGrowableCol(0);
  sizer->Add(rows, 0, wxEXPAND | wxALL, 10);
  sizer->Add(new wxStaticLine(this, kToolbarsSeparator), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* close = new wxButton(this, wxID_OK, "Close");
  close->SetDefault();
  sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(sizer);
  gui::FitDialogToScreen(*this, nullptr);
  ShowRows();
}

void CToolbarsDlg::ShowRows() {
  for (int row = 0; row < form_.RowCount(); ++row) {
    const CToolbarsDlgForm::Row shown = form_.RowAt(row);
    boxes_[static_cast<std::size_t>(row)]->SetValue(shown.checked);
    configure_[static_cast<std::size_t>(row)]->Enable(shown.configurable);
  }
}

CToolbarConfigDlg::CToolbarConfigDlg(wxWindow* parent, IToolBarFrame& bars, int bar,
                                     const std::function<wxBitmap(int)>& picture)
    : wxDialog(parent, wxID_ANY, gui::ToWx(CToolbarConfigDlgForm(bars, bar).Caption())), form_(bars, bar) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  list_ = new wxListCtrl(this, kToolbarButtonList, wxDefaultPosition, wxSize(280, 300),
                         wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
  filling_ = true;
  list_->EnableCheckBoxes();
  auto* images = new wxImageList(16, 15, true, static_cast<int>(form_.Lines().size()) + 8);
  for (const CToolbarConfigDlgForm::Line& line : form_.Lines()) {
    wxBitmap image = picture ? picture(line.command) : wxBitmap();
    if (!image.IsOk()) image = wxBitmap(16, 15);
    if (image.GetWidth() != 16 || image.GetHeight() != 15)
      image = wxBitmap(image.ConvertToImage().Rescale(16, 15, wxIMAGE_QUALITY_HIGH));
    images->Add(image);
  }
  list_->AssignImageList(images, wxIMAGE_LIST_SMALL);
  list_->InsertColumn(0, "-", wxLIST_FORMAT_LEFT,
                      list_->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) -
                          wxSystemSettings::GetMetric(wxSYS_FRAMESIZE_X, this));
  for (std::size_t i = 0; i < form_.Lines().size(); ++i)
    list_->InsertItem(static_cast<long>(i), gui::ToWx(form_.Lines()[i].text), static_cast<int>(i));
  ShowChecks();
  filling_ = false;
  sizer->Add(list_, 1, wxEXPAND | wxALL, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kToolbarResetButton, "&Reset"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(sizer);
  gui::FitDialogToScreen(*this, nullptr);

  const auto checked = [this](wxListEvent& e, bool on) {
    if (filling_) return;
    form_.Check(static_cast<int>(e.GetIndex()), on);
  };
  list_->Bind(wxEVT_LIST_ITEM_CHECKED, [checked](wxListEvent& e) { checked(e, true); });
  list_->Bind(wxEVT_LIST_ITEM_UNCHECKED, [checked](wxListEvent& e) { checked(e, false); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    form_.Reset();
    filling_ = true;
    ShowChecks();
    filling_ = false;
  }, kToolbarResetButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    form_.Cancel();
    EndModal(wxID_CANCEL);
  }, wxID_CANCEL);
}

void CToolbarConfigDlg::ShowChecks() {
  for (std::size_t i = 0; i < form_.Lines().size(); ++i)
    list_->CheckItem(static_cast<long>(i), form_.IsChecked(static_cast<int>(i)));
}

namespace {

void RunConfigDialog(CMainFrameWnd& frame, IToolBarFrame& bars, wxWindow* parent, int bar) {
  CToolbarConfigDlg dialog(parent, bars, bar, [&frame](int command) { return frame.BarButtonPicture(command); });
  dialog.ShowModal();
}

}  // namespace

void RunToolbarsDialog(CMainFrameWnd& frame) {
  FrameToolBars bars(frame);
  CToolbarsDlg dialog(&frame, bars,
                      [&frame, &bars](wxWindow* parent, int bar) { RunConfigDialog(frame, bars, parent, bar); });
  dialog.ShowModal();
}

void RunToolbarConfigDialog(CMainFrameWnd& frame, wxWindow* parent, const std::string& bar) {
  FrameToolBars bars(frame);
  const int index = bars.IndexOf(bar);
  if (index >= 0) RunConfigDialog(frame, bars, parent, index);
}

}  // namespace modeller::ui
