#include "platform/gui/window_manager.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace gui {

bool WindowManagerRuns() {
  // A connection of its own: no X header meets the toolkit's names, and the answer is asked
  // rarely (when a frame first shows).
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  // A compliant manager names its check window in the root's property.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool runs = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    runs = type == XA_WINDOW && format == 32 && count == 1;
    XFree(data);
  }
  XCloseDisplay(display);
  return runs;
}

}  // namespace gui
