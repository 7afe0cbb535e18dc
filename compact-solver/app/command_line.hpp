// The package-resistance program's command line: input and result files, verbosity, the
// refinement factors, and the choice between the two fixed cases and a split pair.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tessar {

struct Options {
  std::string InputName;
  std::string OutputName = "output.dat";
  int Verbosity = 0;
  int SolverMethod = 2;
  bool FixedCases = true;
  bool FlowOnTop = true;
  bool SideFilm = false;
  float QTop = 0.0f;  // percentage on the command line; a heat flow fraction (negative) after checks
  float QBot = 0.0f;
  std::array<float, 3> RefineFactor{2.0f, 2.0f, 10.0f};
};

// What the command line asks for, and the first failure met in it (0: none). A failure is
// reported only after the caller has used OutputName, so that no earlier result survives it.
struct ParsedCommandLine {
  Options options;
  int error_code = 0;  // internal error to raise
  int io_status = 0;   // read status to show first (an unreadable option value)
};

// Examines the arguments (argv[1..]) in order; later options override earlier ones; unknown
// arguments are ignored. Checks the split percentage of the face in use: it must lie strictly
// between 0 and 100 (errors 8 for "-qtop:", 10 for "-qbot:") and becomes a heat flow fraction
// -p/100.
ParsedCommandLine Parse_Args(const std::vector<std::string>& args);

}  // namespace tessar
