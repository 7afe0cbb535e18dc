// The solver's command-line options: switches and names in task().cmd, read once at start-up
// before any file is opened. Unknown arguments are ignored; "-p" must carry an integer.
#pragma once

#include <string>
#include <vector>

namespace solver {

// Reads the arguments (argument 0, the program path, is examined like the others).
void Parse_CmdLine(const std::vector<std::string>& arguments);
void Parse_CmdLine(int argc, const char* const* argv);

// True when an argument after the program path is "-h" or "--help".
bool Wants_Help(int argc, const char* const* argv);
// The usage text "-h" prints: how to start the solver and its options, one a line.
std::string Usage_Text();

}  // namespace solver
