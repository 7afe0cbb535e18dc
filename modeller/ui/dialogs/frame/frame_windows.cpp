#include "modeller/ui/dialogs/frame/frame_windows.hpp"

#include <wx/window.h>

namespace modeller {

FrameWindows* FrameWindowsOf(wxWindow* window) {
  for (wxWindow* w = window; w != nullptr; w = w->GetParent())
    if (auto* owner = dynamic_cast<IFrameWindowsOwner*>(w)) return &owner->Windows();
  return nullptr;
}

}  // namespace modeller
