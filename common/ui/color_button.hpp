#pragma once
// A button that shows a colour swatch and "...", and opens the colour dialog when clicked.
// Colours are 0x00BBGGRR values, the form the settings store.
#include <wx/control.h>

#include <array>
#include <cstdint>

namespace common {

using ColorRef = std::uint32_t;
using CustomColors = std::array<ColorRef, 16>;

// The custom colours every button shares unless given its own, for the program's run.
CustomColors& DefaultCustomColors();

class CColorButton : public wxControl {
 public:
  CColorButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxSize(80, 26));

  ColorRef GetColor() const { return color_; }
  // Stores the colour; a changed colour repaints the swatch.
  void SetColor(ColorRef color);
  // The colours the dialog shows and updates; null for the shared default ones.
  void SetCustomColors(CustomColors* colors) { custom_ = colors != nullptr ? colors : &DefaultCustomColors(); }
  bool editable = true;

  // A click: an editable button asks for a colour (through the application's prompt); OK
  // stores it and passes the click on to the parent as wxEVT_BUTTON, Cancel stops it there.
  // A button that is not editable passes the click on at once.
  void Click();
  // Draws the button into `rect` of `dc` (the paint handler, and tests that look at pixels).
  void Draw(wxDC& dc, wxRect rect, bool focused, bool pressed) const;

 protected:
  wxSize DoGetBestSize() const override { return wxSize(80, 26); }

 private:
  ColorRef color_ = 0;
  CustomColors* custom_;
  bool pressed_ = false;
};

}  // namespace common
