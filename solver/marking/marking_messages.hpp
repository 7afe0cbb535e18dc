// Failure lines of the marking routines: the routine's label line (number 3), the message
// lines, then the error stop with the routine's own code.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"

namespace solver {

// An element number in three digits with leading zeros (007); longer numbers in full.
inline std::string Num3(std::int32_t n) {
  return n >= 0 && n <= 999 ? textio::I(n, 3, 3) : std::to_string(n);
}

inline void Marking_Stop(std::int32_t code, std::initializer_list<std::string_view> lines) {
  console_line(Label_Line(3));
  for (std::string_view line : lines) console_line(line);
  Error_Stop(code);
}

}  // namespace solver
