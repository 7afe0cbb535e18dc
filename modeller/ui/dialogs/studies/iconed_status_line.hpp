// A one-line status control: an icon at its left end and a text after it, cut with an ellipsis
// where the control ends, on the menu colour. The study pages show there why their current row
// cannot be used, with the warning icon; an empty text shows neither.
#pragma once

#include <wx/control.h>
#include <wx/dc.h>

#include <string>

namespace modeller {

class CIconedStatusLineWnd : public wxControl {
 public:
  // The icons in the case list's state order; the warning is the fourth.
  static constexpr int kWarningIcon = 3;
  CIconedStatusLineWnd(wxWindow* parent, wxWindowID id);
  // With a text the warning icon and the text; empty: no icon, no text.
  void SetText(const std::string& text);
  const std::string& Text() const { return text_; }
  int Icon() const { return icon_; }
  // The line as its paint draws it, into `dc` over `size`.
  void Draw(wxDC& dc, const wxSize& size) const;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint();

  std::string text_;
  int icon_ = -1;
};

}  // namespace modeller
