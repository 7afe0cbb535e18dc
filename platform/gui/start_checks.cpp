#include "platform/gui/start_checks.hpp"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gui {

bool DisplayReachable() {
  const char* x = std::getenv("DISPLAY");
  if (x != nullptr && *x != '\0') {
    if (Display* d = XOpenDisplay(x)) {
      XCloseDisplay(d);
      return true;
    }
    return false;
  }
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return wayland != nullptr && *wayland != '\0';
}

std::optional<int> CheckProgramStart(const ProgramStart& program, int argc, char** argv, bool needs_display) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: %s\n", program.usage);
      std::fflush(stdout);
      return 0;
    }
  if (needs_display && !DisplayReachable()) {
    std::fprintf(stderr, "%s: cannot open display\n", program.name);
    return 2;
  }
  return std::nullopt;
}

}  // namespace gui
