// The Main bar's run buttons while a solver runs: the button that started the run (slot 0) and
// Start/Stop T while temperatures are computed (slot 1) show their stop pictures, and get their
// own back when that ends.
#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>

#include <array>

class wxAuiToolBar;

namespace actions {
class ActionRegistry;
}

namespace modeller::ui {

class RunButtonImages {
 public:
  // Puts the stop picture on the button of `command` in `slot` (-1: none), giving the button
  // the slot showed before its own picture back.
  void Show(wxAuiToolBar& bar, const actions::ActionRegistry& registry, int slot, int command);
  static wxBitmap StopPicture(int slot);

 private:
  struct Slot {
    int command = -1;
    wxBitmapBundle own;
  };
  std::array<Slot, 2> slots_;
};

}  // namespace modeller::ui
