// The package-resistance program's single error stop: every failure ends the run through
// Internal_Error, which shows "Internal error # " and the code and unwinds to the program
// entry, where the code becomes the (non-zero) exit status.
#pragma once

#include <array>
#include <string_view>

namespace tessar {

enum ErrorCode : int {
  kErrFile = 1,            // open, read or close of the input, or open, write or close of the result
  kErrKeyword = 2,         // a solid record does not begin with "SOLID"
  kErrGridFill = 3,        // the filling pass does not end on the counted number of cells
  kErrNoGridLine = 4,      // a solid face has no grid line within 1e-6
  kErrFace = 5,            // face direction or side out of range
  kErrNotConverged = 6,    // the ICCG iteration reached its limit
  kErrAllocate = 7,        // arrays cannot be allocated (or the grid is too large to index)
  kErrTopPercent = 8,      // "-qtop:" percentage not inside 0 .. 100 (both ends excluded)
  kErrMkl = 9,             // the option "-mkl"
  kErrBottomPercent = 10,  // "-qbot:" percentage not inside 0 .. 100 (both ends excluded)
  kErrSolidCount = 11,     // fewer than one solid in the input
  kErrShape = 12,          // a shape code other than 0 .. 3
  kErrPlateThickness = 13, // a plate whose thickness is not positive
  kErrDegenerateAxis = 14, // the package has no extent in some direction
  kErrTotalPower = 15,     // the powers of the input do not add up to a positive total
  kErrZeroFlow = 16,       // a split case has no heat flow through a face it divides by
  kErrBadSolution = 17,    // the iteration broke down unconverged, or the solution is not a number
  kErrValueRange = 18,     // a solid's value lies outside the range its field allows
  kErrDetachedSolid = 19,  // a solid of a package of several touches no other one
};

// What each code means, for the user's manual and its check: one entry per code, in order.
struct ErrorCodeInfo {
  int code;
  std::string_view meaning;
};
inline constexpr std::array kErrorCodes{
    ErrorCodeInfo{kErrFile, "a file cannot be opened, read, written or closed (after \"IO status:\"), or the result name is refused (after the line naming it)"},
    ErrorCodeInfo{kErrKeyword, "a solid record does not begin with \"SOLID\""},
    ErrorCodeInfo{kErrGridFill, "the grid's filling pass missed its cell count"},
    ErrorCodeInfo{kErrNoGridLine, "a solid face has no grid line within 1e-6 m"},
    ErrorCodeInfo{kErrFace, "a face direction or side out of range"},
    ErrorCodeInfo{kErrNotConverged, "the ICCG solve did not converge: its iteration limit, or 1000 passes without progress"},
    ErrorCodeInfo{kErrAllocate, "not enough memory, or a grid of more than 4000000 cells"},
    ErrorCodeInfo{kErrTopPercent, "the -qtop: percentage is not strictly between 0 and 100"},
    ErrorCodeInfo{kErrMkl, "the option -mkl (not supported)"},
    ErrorCodeInfo{kErrBottomPercent, "the -qbot: percentage is not strictly between 0 and 100"},
    ErrorCodeInfo{kErrSolidCount, "fewer than one solid in the input"},
    ErrorCodeInfo{kErrShape, "a shape code other than 0 to 3"},
    ErrorCodeInfo{kErrPlateThickness, "a plate whose thickness is not positive"},
    ErrorCodeInfo{kErrDegenerateAxis, "the package has no extent in some direction"},
    ErrorCodeInfo{kErrTotalPower, "the powers of the input do not add up to a positive total"},
    ErrorCodeInfo{kErrZeroFlow, "a split case has no heat flow through a face"},
    ErrorCodeInfo{kErrBadSolution, "the solve broke down, or its solution is not a number"},
    ErrorCodeInfo{kErrValueRange, "a solid's position, size, conductivity or power is outside its range (after the line naming it)"},
    ErrorCodeInfo{kErrDetachedSolid, "a solid touches no other solid of the package (after the line naming it)"},
};

// Thrown by Internal_Error after its message; caught only by the program entry.
struct TessarExit {
  int code;
};

// Shows "Internal error # " with the code and stops the program.
[[noreturn]] void Internal_Error(int code);
// Does nothing for status 0; otherwise shows "IO status:" with the status, then internal error 1.
void Report_IOStatus(int status);
// The same for a file that did not open, with a line between the two naming the file and the
// system's reason: "<role> cannot be opened: <name> (<reason>)".
[[noreturn]] void Report_OpenFailure(int status, std::string_view role, std::string_view name, int system_error);

}  // namespace tessar
