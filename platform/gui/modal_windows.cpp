#include "platform/gui/modal_windows.hpp"

#include <wx/defs.h>

#include <algorithm>

namespace gui {

int ModalWindows::Enter(wxDialog* dialog) {
  showing_.push_back(dialog);
  return wxID_NONE;  // the window shows as asked
}

void ModalWindows::Exit(wxDialog* dialog) {
  // Loops end innermost first; a window's record goes wherever it stands all the same.
  const auto it = std::find(showing_.rbegin(), showing_.rend(), dialog);
  if (it != showing_.rend()) showing_.erase(std::next(it).base());
}

}  // namespace gui
