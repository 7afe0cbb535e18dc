#include "views/scene/label_dialogs.hpp"

#include <wx/button.h>
#include <wx/fontdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>


namespace viewer {

std::string LabelTextForField(const std::string& label_text) {
  std::string out;
  for (std::size_t i = 0; i < label_text.size(); ++i) {
    if (label_text[i] == '\r' && i + 1 < label_text.size() && label_text[i + 1] == '\n') continue;
    out += label_text[i];
  }
  return out;
}

std::string LabelTextFromField(const std::string& field_text) {
  std::string out;
  for (char c : field_text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::int32_t LabelWidthOf(double width) {
  if (!(width == width)) return 1;
  // Beyond the int range the cut would be undefined.
  return static_cast<std::int32_t>(std::clamp(std::trunc(width), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

bool ReadPlainNumber(const std::string& text, double& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double read = std::strtod(begin, &end);
  if (end == begin) return false;
  for (const char* p = end; *p != 0; ++p)
    if (*p != ' ' && *p != '\t') return false;
  for (const char* p = begin; p != end; ++p)
    if (*p == 'n' || *p == 'N' || *p == 'i' || *p == 'I') return false;  // no nan or inf
  value = read;
  return true;
}

void EndLabelDialog(wxDialog& dialog, int code) {
  if (dialog.IsModal()) {
    dialog.EndModal(code);
  } else {
    dialog.SetReturnCode(code);
    dialog.Hide();
  }
}

namespace {

constexpr int kFontButton = 1435, kColourButton = 1436, kTextField = 1437, kPreviewBox = 1440, kWidthField = 1448;

std::optional<LabelFont> StandardFontDialog(wxWindow* parent, const LabelFont& font) {
  wxFontData data;
  wxFont initial(wxFontInfo(wxSize(0, std::clamp(std::abs(font.height), 4, 400)))
                     .FaceName(wxString::FromUTF8(font.face))
                     .Bold(font.weight >= 700)
                     .Italic(font.bytes[0] != 0));
  if (initial.IsOk()) data.SetInitialFont(initial);
  wxFontDialog dialog(parent, data);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const wxFont chosen = dialog.GetFontData().GetChosenFont();
  LabelFont out = font;
  out.height = -std::max(1, chosen.GetPixelSize().y);
  out.weight = chosen.GetWeight() >= wxFONTWEIGHT_BOLD ? 700 : 400;
  out.bytes[0] = chosen.GetStyle() == wxFONTSTYLE_ITALIC ? 1 : 0;
  out.face = chosen.GetFaceName().utf8_string();
  return out;
}

std::unique_ptr<CObjManNode> Backup(const CObjManLabel& label) { return label.Clone(); }

wxBoxSizer* Row(wxWindow* parent, const wxString& caption, wxWindow* control) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(control, 1, wxEXPAND);
  return row;
}

}  // namespace

CLabelDialogBase::CLabelDialogBase(CObjManLabel& label, wxWindow* parent, std::function<void()> repaint)
    : wxDialog(parent, wxID_ANY, "Properties"), label_(label), backup_(Backup(label)), repaint_(std::move(repaint)) {}

void CLabelDialogBase::FinishLayout(wxBoxSizer* sizer) {
  colour_ = new common::CColorButton(this, kColourButton);
  colour_->SetColor(label_.colour);
  preview_box_ = new wxCheckBox(this, kPreviewBox, "&Preview");
  preview_box_->SetValue(true);
  sizer->Add(Row(this, "&Color", colour_), 0, wxEXPAND | wxALL, 6);
  sizer->Add(preview_box_, 0, wxALL, 6);
  sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(sizer);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Preview(); }, kColourButton);
  Bind(wxEVT_CHECKBOX, &CLabelDialogBase::OnPreviewCheck, this, kPreviewBox);
  Bind(wxEVT_BUTTON, &CLabelDialogBase::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CLabelDialogBase::OnCancel, this, wxID_CANCEL);
}

void CLabelDialogBase::Preview() {
  if (!preview_) return;
  ApplyToLabel();
  if (repaint_) repaint_();
}

void CLabelDialogBase::OnPreviewCheck(wxCommandEvent&) {
  preview_ = preview_box_->GetValue();
  Preview();
}

void CLabelDialogBase::OnOK(wxCommandEvent&) {
  ApplyToLabel();
  EndLabelDialog(*this, wxID_OK);
}

void CLabelDialogBase::OnCancel(wxCommandEvent&) {
  RestoreLabel(static_cast<const CObjManLabel&>(*backup_));
  if (repaint_) repaint_();
  EndLabelDialog(*this, wxID_CANCEL);
}

CLabelPropDlg::CLabelPropDlg(CObjManLabel& label, wxWindow* parent, std::function<void()> repaint)
    : CLabelDialogBase(label, parent, std::move(repaint)) {
  choose_font = [this](const LabelFont& font) { return StandardFontDialog(this, font); };
  font_ = label.font;
  text_field_ = new wxTextCtrl(this, kTextField, wxString::FromUTF8(LabelTextForField(label.text)), wxDefaultPosition,
                               wxSize(260, 80), wxTE_MULTILINE | wxHSCROLL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(Row(this, "&Text", text_field_), 1, wxEXPAND | wxALL, 6);
  sizer->Add(Row(this, "&Font", new wxButton(this, kFontButton, "Select...")), 0, wxEXPAND | wxALL, 6);
  FinishLayout(sizer);
  Bind(wxEVT_BUTTON, &CLabelPropDlg::OnSelectFont, this, kFontButton);
  text_field_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Preview(); });
}

void CLabelPropDlg::ApplyToLabel() {
  label_.text = LabelTextFromField(text_field_->GetValue().utf8_string());
  label_.font = font_;
  label_.colour = colour_button()->GetColor();
}

void CLabelPropDlg::RestoreLabel(const CObjManLabel& opening) {
  label_.name = opening.name, label_.text = opening.text, label_.font = opening.font, label_.colour = opening.colour;
}

void CLabelPropDlg::OnSelectFont(wxCommandEvent&) {
  if (choose_font)
    if (const std::optional<LabelFont> chosen = choose_font(font_)) font_ = *chosen;
  // A cancelled font dialog still applies what was typed so far.
  Preview();
}

CGeomLabelPropDlg::CGeomLabelPropDlg(CObjManLabel& label, wxWindow* parent, std::function<void()> repaint)
    : CLabelDialogBase(label, parent, std::move(repaint)) {
  width_ = label.line_width;
  width_field_ = new wxTextCtrl(this, kWidthField);
  width_field_->ChangeValue(wxString::Format("%g", width_));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(Row(this, "&Width", width_field_), 0, wxEXPAND | wxALL, 6);
  FinishLayout(sizer);
  width_field_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Preview(); });
}

void CGeomLabelPropDlg::ApplyToLabel() {
  ReadPlainNumber(width_field_->GetValue().utf8_string(), width_);
  label_.colour = colour_button()->GetColor();
  label_.line_width = LabelWidthOf(width_);
}

void CGeomLabelPropDlg::RestoreLabel(const CObjManLabel& opening) {
  label_.name = opening.name, label_.line_width = opening.line_width, label_.colour = opening.colour;
}

bool EditLabelProperties(CObjManLabel& label, wxWindow* parent, std::function<void()> repaint) {
  if (label.kind != 0) {
    CGeomLabelPropDlg dialog(label, parent, std::move(repaint));
    return dialog.ShowModal() == wxID_OK;
  }
  CLabelPropDlg dialog(label, parent, std::move(repaint));
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace viewer
