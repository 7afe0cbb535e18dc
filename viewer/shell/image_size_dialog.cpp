#include "shell/image_size_dialog.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

#include "common/ui/dialog_items.hpp"
#include "common/ui/numeric_fields.hpp"
#include "views/section/section_view.hpp"

namespace viewer::shell {

void UpdateImageSizeFromView(CImageSize& size, int view_width, int view_height, int screen_ppi) {
  const double w = view_width, h = view_height;
  if (size.mode == 2) {
    if (size.keep_aspect) {
      const double r = h > 0 ? w / h : 1;
      size.height = std::max(1, static_cast<std::int32_t>(size.width / r));
    }
    return;
  }
  // A view without width keeps the size it has: there is nothing to take it from.
  if (!(w > 0)) return;
  const double k = (0.095 * h + 1.04 * w) * 1.1 / w;
  const auto W = static_cast<std::int32_t>(w * k), H = static_cast<std::int32_t>(h * k);
  if (size.mode == 1) {
    const int factor = screen_ppi > 0 ? 300 / screen_ppi : 1;
    size.width = W * factor;
    size.height = H * factor;
  } else {
    size.width = W;
    size.height = H;
  }
}

CImageSizeDlg::CImageSizeDlg(wxWindow* parent, CImageSize& size, int view_width, int view_height, int screen_ppi)
    : wxDialog(parent, wxID_ANY, "Image Size"),
      size_(size),
      view_width_(view_width),
      view_height_(view_height),
      screen_ppi_(screen_ppi) {
  aspect_ = view_width > 0 ? static_cast<double>(view_height) / view_width : 1;
  auto* top = new wxBoxSizer(wxVERTICAL);
  const char* mode_names[3] = {"Screen Resolution", "Print Resolution", "Custom"};
  for (int i = 0; i < 3; ++i) {
    modes_[i] = new wxRadioButton(this, kImageSizeScreen + i, mode_names[i], wxDefaultPosition, wxDefaultSize,
                                  i == 0 ? wxRB_GROUP : 0);
    top->Add(modes_[i], 0, wxALL, 4);
    modes_[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnMode(); });
  }
  auto* grid = new wxFlexGridSizer(3, 4, 4);
  width_ = new wxTextCtrl(this, kImageSizeWidth);
  height_ = new wxTextCtrl(this, kImageSizeHeight);
  keep_ = new wxCheckBox(this, kImageSizeKeepAspect, wxString());
  grid->Add(new wxStaticText(this, 1090, "&Width (pixels)"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(width_);
  grid->AddSpacer(1);
  grid->Add(new wxStaticText(this, 1083, "&Height (pixels)"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(height_);
  grid->Add(keep_, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(grid, 0, wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "&OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT);
  SetSizerAndFit(top);
  keep_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnKeepAspect(); });
  width_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnWidthChanged(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (OnOK()) EndModal(wxID_OK);
  }, wxID_OK);

  // The record's values, then the size the mode gives.
  common::SetRadioIndex(this, kImageSizeScreen, std::clamp(static_cast<int>(size_.mode), 0, 2));
  keep_->SetValue(size_.keep_aspect != 0);
  refreshing_ = true;
  common::SetDlgItemPlainDouble(width_, size_.width);
  common::SetDlgItemPlainDouble(height_, size_.height);
  refreshing_ = false;
  EnableControls();
  RefreshSize();
}

void CImageSizeDlg::EnableControls() {
  const bool custom = common::GetRadioIndex(this, kImageSizeScreen) == 2;
  width_->Enable(custom);
  keep_->Enable(custom);
  height_->Enable(custom && !keep_->GetValue());
}

bool CImageSizeDlg::Exchange() {
  for (wxTextCtrl* field : {width_, height_}) {
    double value = 0;
    if (!common::GetDlgItemPlainDouble(field, value) || value != std::floor(value) || value < 1 ||
        value > kMaxImageSide) {
      field->SetFocus();
      field->SelectAll();
      return false;
    }
  }
  double w = 0, h = 0;
  common::GetDlgItemPlainDouble(width_, w);
  common::GetDlgItemPlainDouble(height_, h);
  size_.mode = common::GetRadioIndex(this, kImageSizeScreen);
  size_.width = static_cast<std::int32_t>(w);
  size_.height = static_cast<std::int32_t>(h);
  size_.keep_aspect = keep_->GetValue() ? 1 : 0;
  return true;
}

void CImageSizeDlg::RefreshSize() {
  if (!Exchange()) return;
  UpdateImageSizeFromView(size_, view_width_, view_height_, screen_ppi_);
  refreshing_ = true;
  common::SetDlgItemPlainDouble(width_, size_.width);
  common::SetDlgItemPlainDouble(height_, size_.height);
  refreshing_ = false;
}

void CImageSizeDlg::OnMode() {
  EnableControls();
  RefreshSize();
}

void CImageSizeDlg::OnKeepAspect() {
  EnableControls();
  RefreshSize();
}

void CImageSizeDlg::OnWidthChanged() {
  if (refreshing_ || !keep_->GetValue()) return;
  double w = 0;
  if (!common::GetDlgItemPlainDouble(width_, w)) return;
  refreshing_ = true;
  common::SetDlgItemPlainDouble(height_, std::round(w * aspect_));
  refreshing_ = false;
}

bool CImageSizeDlg::OnOK() {
  if (!Exchange()) return false;
  UpdateImageSizeFromView(size_, view_width_, view_height_, screen_ppi_);
  return true;
}

}  // namespace viewer::shell
