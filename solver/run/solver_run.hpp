// The solver's main program: start-up in its fixed order, the outer iteration or time-step
// loop, and the end of the run with its closing line. Run_Solver returns the process exit
// status: 0 after a closing line, non-zero after an error stop.
#pragma once

#include <istream>

namespace solver {

// Everything from the floating-point set-up to the last set-up progress record.
void Run_StartUp(int argc, const char* const* argv);
// The input part of the start-up: run-file list (from run_files, or standard input when null),
// grid, task, element counts, element store and the elements file.
void Read_RunInput(std::istream* run_files);
// The passes of the outer loop and the end of the run.
void Run_Loop();
void Run_End();
// The listing's last line (when fields are listed), flushed.
void End_Listing();

// The whole program. `run_files` replaces standard input as the source of the run-file list
// when no "-inp:" option names one (tests); by default the list comes from standard input.
int Run_Solver(int argc, const char* const* argv, std::istream* run_files = nullptr);

// Where the run-file list comes from when no "-inp:" option names a file (null: standard input).
std::istream*& run_file_source();

// Back to the state at process start (tests run many solver starts in one process).
void Reset_SolverState();

}  // namespace solver
