// The program's spine: command line, input, grid, the cases and the result file.
#pragma once

#include <string>
#include <vector>

namespace tessar {

// Runs the program on the arguments (without the program name); returns the exit status:
// 0 after a normal end, the internal error code after an error stop.
int Tessar_Main(const std::vector<std::string>& args);

}  // namespace tessar
