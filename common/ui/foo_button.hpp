#pragma once
// The small drop-down button beside a value: a bitmap button showing our drawn arrow, magenta
// (0xFF00FF) taken as transparent. It reports a click like any push button; its owner opens
// the popup below it.
#include <wx/bmpbuttn.h>

namespace common {

class FooButton : public wxBitmapButton {
 public:
  FooButton(wxWindow* parent, wxWindowID id);
  // The arrow as drawn: a downward triangle on magenta, the mask taking the magenta out.
  static wxBitmap ArrowBitmap();
  // Where the popup opens: below the button's lower left corner, in the button's coordinates.
  wxPoint PopupPoint() const { return wxPoint(0, GetSize().GetHeight()); }
};

}  // namespace common
