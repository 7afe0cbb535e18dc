#include "state/solver_version.hpp"

#include <cstdint>

namespace solver {

double Solver_Version() {
  constexpr std::uint32_t word = SUITE_VERSION_WORD;  // major << 24 | minor << 16 | build
  return static_cast<double>(word >> 24) + static_cast<double>((word >> 16) & 0xFFu) / 100.0;
}

}  // namespace solver
