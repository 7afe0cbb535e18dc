#include "platform/gui/testing/x_windows.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

namespace gui::testing {

namespace {

// Windows of the other tests on the display come and go while the tree is walked; one gone
// between listing and asking is passed over (Xlib's default handler would end the test and
// leave its child program holding the test's output open).
int IgnoreVanishedWindow(Display*, XErrorEvent*) { return 0; }

// The process that made the window (its _NET_WM_PID), or 0.
long WindowProcess(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom pid = XInternAtom(display, "_NET_WM_PID", False);
  long process = 0;
  if (XGetWindowProperty(display, window, pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 1) process = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return process;
}

Window FindTitled(Display* display, Window window, const std::string& title, long owner) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) != 0 && name != nullptr) {
    const bool match =
        std::string(name).rfind(title, 0) == 0 && (owner == 0 || WindowProcess(display, window) == owner);
    XFree(name);
    if (match) return window;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) found = FindTitled(display, children[i], title, owner);
  if (children != nullptr) XFree(children);
  return found;
}

Window WaitForTitled(Display* display, const std::string& title, long owner, int timeout_ms) {
  Window target = 0;
  for (int waited = 0; target == 0 && waited <= timeout_ms; waited += 20) {
    target = FindTitled(display, DefaultRootWindow(display), title, owner);
    if (target == 0) usleep(20000);
  }
  return target;
}

}  // namespace

bool WindowTitledShows(const std::string& title, long owner, int timeout_ms) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const auto previous = XSetErrorHandler(IgnoreVanishedWindow);
  const Window target = WaitForTitled(display, title, owner, timeout_ms);
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return target != 0;
}

bool CloseWindowTitled(const std::string& title, long owner, int timeout_ms) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const auto previous = XSetErrorHandler(IgnoreVanishedWindow);
  const Window target = WaitForTitled(display, title, owner, timeout_ms);
  if (target != 0) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &e);
    XFlush(display);
  }
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return target != 0;
}

bool MoveWindowTitled(const std::string& title, long owner, int x, int y, int timeout_ms) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const auto previous = XSetErrorHandler(IgnoreVanishedWindow);
  const Window target = WaitForTitled(display, title, owner, timeout_ms);
  if (target != 0) {
    XMoveWindow(display, target, x, y);
    XSync(display, False);
  }
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return target != 0;
}

bool WindowPositionTitled(const std::string& title, long owner, int timeout_ms, int& x, int& y) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const auto previous = XSetErrorHandler(IgnoreVanishedWindow);
  const Window target = WaitForTitled(display, title, owner, timeout_ms);
  Window child = 0;
  const bool found = target != 0 && XTranslateCoordinates(display, target, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return found;
}

bool WindowTitledIsMaximized(const std::string& title, long owner, int timeout_ms) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const auto previous = XSetErrorHandler(IgnoreVanishedWindow);
  const Window target = WaitForTitled(display, title, owner, timeout_ms);
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom vertical = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  const Atom horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  bool maximized = false;
  for (int waited = 0; target != 0 && !maximized && waited <= timeout_ms; waited += 20) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, target, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
      bool v = false, h = false;
      if (type == XA_ATOM && format == 32)
        for (unsigned long i = 0; i < count; ++i) {
          const Atom a = reinterpret_cast<Atom*>(data)[i];
          v = v || a == vertical;
          h = h || a == horizontal;
        }
      XFree(data);
      maximized = v && h;
    }
    if (!maximized) usleep(20000);
  }
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return maximized;
}

bool WindowManagerRuns(int timeout_ms) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const auto previous = XSetErrorHandler(IgnoreVanishedWindow);
  bool runs = false;
  for (int waited = 0; !runs && waited <= timeout_ms; waited += 20) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
      // The window must still be there: a window manager that ended leaves the root's property
      // naming its window, and the next one has not taken the display yet.
      XWindowAttributes attributes;
      runs = type == XA_WINDOW && format == 32 && count == 1 &&
             XGetWindowAttributes(display, *reinterpret_cast<Window*>(data), &attributes) != 0;
      XFree(data);
    }
    if (!runs) usleep(20000);
  }
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return runs;
}

}  // namespace gui::testing

namespace gui::testing {

namespace {

Window FindExactlyTitled(Display* display, Window window, const std::string& title, long owner) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) != 0 && name != nullptr) {
    const bool match = title == name && (owner == 0 || WindowProcess(display, window) == owner);
    XFree(name);
    if (match) return window;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) found = FindExactlyTitled(display, children[i], title, owner);
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

bool WindowTitledAbove(const std::string& upper, const std::string& lower, long owner, int timeout_ms) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const auto previous = XSetErrorHandler(IgnoreVanishedWindow);
  const Window root_window = DefaultRootWindow(display);
  // The highest place in the stack (the root's children, bottom first) of a shown window of
  // each title: a window manager's frame holds the program's window.
  int at_upper = -1, at_lower = -1;
  const auto above = [&] { return at_upper >= 0 && at_lower >= 0 && at_upper > at_lower; };
  for (int waited = 0; !above() && waited <= timeout_ms; waited += 20) {
    at_upper = at_lower = -1;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root_window, &root, &parent, &children, &count) != 0) {
      for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;
        if (FindExactlyTitled(display, children[i], upper, owner) != 0) at_upper = static_cast<int>(i);
        if (FindExactlyTitled(display, children[i], lower, owner) != 0) at_lower = static_cast<int>(i);
      }
      if (children != nullptr) XFree(children);
    }
    if (!above()) usleep(20000);
  }
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return above();
}

}  // namespace gui::testing
