// What a window program settles before its toolkit starts: "-h" or "--help" prints its usage,
// and a start with no display to open ends with one line instead of the toolkit's assertions.
#pragma once

#include <optional>
#include <string>

namespace gui {

struct ProgramStart {
  const char* name;   // the program's name, as the lines start
  const char* usage;  // the text after "usage: ", lines joined by '\n'
};

// True when an X display can be opened, or a Wayland session is named.
bool DisplayReachable();

// The exit status when the program must end before its windows: 0 after the usage (on standard
// output), 2 when no display can be opened (one line on standard error). Nothing: go on.
// `needs_display` false: only the help is checked (a run without windows).
std::optional<int> CheckProgramStart(const ProgramStart& program, int argc, char** argv, bool needs_display = true);

}  // namespace gui
