// What each code of " >>>>> Internal solver error #" (and the exit status it gives) means, for
// the user's manual and its check: one entry per code the solver stops with.
#pragma once

#include <array>
#include <string_view>

namespace solver {

struct ErrorCodeInfo {
  int code;
  std::string_view meaning;
};

inline constexpr std::array kErrorCodes{
    ErrorCodeInfo{1, "block interfaces: the areas of the two sides differ"},
    ErrorCodeInfo{2, "block interfaces: no common cell width"},
    ErrorCodeInfo{3, "an enclosure face that is not defined"},
    ErrorCodeInfo{4, "a solid too small for the grid"},
    ErrorCodeInfo{5, "a solid on an occupied place"},
    ErrorCodeInfo{6, "a porous block only one cell thick"},
    ErrorCodeInfo{7, "a porous block on an occupied place"},
    ErrorCodeInfo{8, "a tri-cell on an occupied place"},
    ErrorCodeInfo{9, "a nested block only one cell thick"},
    ErrorCodeInfo{10, "a nested or stub block on an occupied place"},
    ErrorCodeInfo{11, "a symmetry plane off the block boundary"},
    ErrorCodeInfo{12, "a periodic side off the block boundary"},
    ErrorCodeInfo{13, "a wall off the block boundary"},
    ErrorCodeInfo{14, "a wall on an occupied place"},
    ErrorCodeInfo{15, "an opening off the block boundary"},
    ErrorCodeInfo{16, "an opening on an occupied place"},
    ErrorCodeInfo{17, "a vent off the block boundary"},
    ErrorCodeInfo{18, "a vent on an occupied place"},
    ErrorCodeInfo{19, "a fan on an occupied place"},
    ErrorCodeInfo{20, "a mass source on an occupied place"},
    ErrorCodeInfo{23, "a probe outside the grid"},
    ErrorCodeInfo{24, "block interfaces: a cell not found"},
    ErrorCodeInfo{25, "block interfaces: a face not found"},
    ErrorCodeInfo{28, "a local solve of the heat step failed"},
    ErrorCodeInfo{32, "the task file cannot be opened"},
    ErrorCodeInfo{33, "a task-file item cannot be read"},
    ErrorCodeInfo{34, "input errors in the task file (listed above the line)"},
    ErrorCodeInfo{35, "the listing file cannot be opened"},
    ErrorCodeInfo{37, "an unknown element name in the elements file"},
    ErrorCodeInfo{38, "an element item cannot be read, or a name matches no element"},
    ErrorCodeInfo{39, "input errors in the elements file (listed above the line)"},
    ErrorCodeInfo{40, "the input field file is not one this solver reads"},
    ErrorCodeInfo{41, "the listing file cannot be written"},
    ErrorCodeInfo{42, "not enough memory (shown as \"It is not enough available RAM to run the case.\")"},
    ErrorCodeInfo{45, "the solver's arrays are larger than it can index"},
    ErrorCodeInfo{46, "block interfaces: a point not found"},
    ErrorCodeInfo{48, "the wall table is inconsistent"},
    ErrorCodeInfo{50, "the ICCG solve did not converge within its iteration limit"},
    ErrorCodeInfo{51, "a radiation surface with emissivity 0"},
    ErrorCodeInfo{54, "the turbulence stress iteration did not converge"},
    ErrorCodeInfo{55, "the sub-domain boundary file has an unknown version"},
    ErrorCodeInfo{57, "a division by a vanishing coefficient in the flow step"},
    ErrorCodeInfo{58, "block interfaces: a solid cut by an interface"},
    ErrorCodeInfo{59, "a heat source of zero volume or area"},
    ErrorCodeInfo{60, "a choked gas opening (pressure ratio below the critical one)"},
    ErrorCodeInfo{62, "hybrid cells outside block 1"},
    ErrorCodeInfo{63, "the mass imbalance exceeds its limit (divergence advice above the line)"},
    ErrorCodeInfo{64, "a temperature below the minimum allowed (\"Case diverged. Computed temperature = ...\")"},
    ErrorCodeInfo{65, "the launching process given by -p<pid> is gone"},
    ErrorCodeInfo{66, "a hybrid-cell record in a wrong state"},
    ErrorCodeInfo{68, "a tri-cell without its record"},
    ErrorCodeInfo{69, "a velocity above 3000 m/s or not a number (\"Case diverged. Computed velocity = ...\")"},
    ErrorCodeInfo{70, "a value of the heat solve exceeds its limit (divergence advice above the line)"},
    ErrorCodeInfo{71, "the residuals diverge (\"Termination because of divergence\")"},
    ErrorCodeInfo{72, "a negative density, or a cell index not assigned"},
    ErrorCodeInfo{73, "cut cells where the multigrid systems of \"amg.in\" do not support them"},
    ErrorCodeInfo{74, "the velocity multigrid does not support this block layout"},
    ErrorCodeInfo{75, "the multigrid library reports a failure"},
    ErrorCodeInfo{76, "the multigrid library refuses a matrix row"},
    ErrorCodeInfo{101, "a file cannot be opened, read or written (the lines above name the routine, the status and often the file)"},
    ErrorCodeInfo{102, "a value in a grid, hybrid-cell or field file is out of range"},
    ErrorCodeInfo{999, "diagnostic stop after the block-interface dump"},
};

// Exit statuses of the stops before any input file is read, which print no error line: the
// solver's own statuses, apart from every code above.
inline constexpr int kExitHelp = 0;
inline constexpr int kExitRunFileList = 90;
inline constexpr int kExitCommandLine = 91;
inline constexpr std::array kStartExitStatuses{
    ErrorCodeInfo{kExitHelp, "-h or --help: the usage text was printed, nothing was run"},
    ErrorCodeInfo{kExitRunFileList, "the run-file list cannot be opened, or ends before its 16 names (the lines above name it)"},
    ErrorCodeInfo{kExitCommandLine, "-p without a process id"},
};

}  // namespace solver
