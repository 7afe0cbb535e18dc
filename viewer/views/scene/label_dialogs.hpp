// The "Properties" dialogs of the mark-up labels: a text label's text, font and colour, a line
// or ellipse label's width and colour. Both edit the label in place, with a live preview while
// "&Preview" is checked, and give back the label's state of the opening on Cancel.
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <optional>

#include "common/ui/color_button.hpp"
#include "document/plot_nodes.hpp"

namespace viewer {

// A label's lines end with "\r\n"; a text field's with "\n".
std::string LabelTextForField(const std::string& label_text);
std::string LabelTextFromField(const std::string& field_text);
// The typed width as the label keeps it: cut towards zero, kept within the int range.
std::int32_t LabelWidthOf(double width);

// Exactly one number with blanks or tabs around it; anything else leaves `value` as it was.
bool ReadPlainNumber(const std::string& text, double& value);

// Ends a dialog shown modally, or hides one shown otherwise, with the code.
void EndLabelDialog(wxDialog& dialog, int code);

// What both dialogs share: the label edited in place, its state of the opening, the colour
// button, the live preview while "&Preview" is checked, OK and Cancel.
class CLabelDialogBase : public wxDialog {
 public:
  common::CColorButton* colour_button() const { return colour_; }
  wxCheckBox* preview_box() const { return preview_box_; }
  // The fields become the label's.
  virtual void ApplyToLabel() = 0;

 protected:
  // `repaint` redraws the 3D scene (the preview); the label must outlive the dialog.
  CLabelDialogBase(CObjManLabel& label, wxWindow* parent, std::function<void()> repaint);
  // Adds the colour row, the preview box and the buttons below the kind's own rows.
  void FinishLayout(wxBoxSizer* sizer);
  // Gives the label back what this dialog edits of it.
  virtual void RestoreLabel(const CObjManLabel& opening) = 0;
  void Preview();

  CObjManLabel& label_;

 private:
  void OnPreviewCheck(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  std::unique_ptr<CObjManNode> backup_;
  std::function<void()> repaint_;
  common::CColorButton* colour_ = nullptr;
  wxCheckBox* preview_box_ = nullptr;
  bool preview_ = true;
};

class CLabelPropDlg : public CLabelDialogBase {
 public:
  CLabelPropDlg(CObjManLabel& label, wxWindow* parent, std::function<void()> repaint);
  // The font dialog over a font; none when cancelled. By default the standard one with the
  // screen fonts.
  std::function<std::optional<LabelFont>(const LabelFont&)> choose_font;

  wxTextCtrl* text_field() const { return text_field_; }
  // The fields' text, font and colour become the label's.
  void ApplyToLabel() override;

 private:
  void RestoreLabel(const CObjManLabel& opening) override;
  void OnSelectFont(wxCommandEvent& event);

  wxTextCtrl* text_field_ = nullptr;
  LabelFont font_;
};

class CGeomLabelPropDlg : public CLabelDialogBase {
 public:
  CGeomLabelPropDlg(CObjManLabel& label, wxWindow* parent, std::function<void()> repaint);

  wxTextCtrl* width_field() const { return width_field_; }
  // The colour and the width (the last good one when the field holds no number) become the
  // label's.
  void ApplyToLabel() override;

 private:
  void RestoreLabel(const CObjManLabel& opening) override;

  wxTextCtrl* width_field_ = nullptr;
  double width_ = 1;
};

// The label node's properties: the geometry dialog for a line or ellipse, else the text one;
// true when the user pressed OK.
bool EditLabelProperties(CObjManLabel& label, wxWindow* parent, std::function<void()> repaint);

}  // namespace viewer
