// The solver program. Reads the run-file list from standard input (or the "-inp:" file),
// runs the case and exits with 0 after a closing line, non-zero after an error stop.
#include "run/solver_run.hpp"

int main(int argc, char** argv) { return solver::Run_Solver(argc, argv); }
