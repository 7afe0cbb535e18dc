// Sub-domain boundary files (written by a run of the larger model, read at the start of a run
// of the sub-model): any bytes read as the boundary data or end in the solver's error stop, and
// what is read is finite with ascending planes (a NaN would run through the whole sub-model).
#include "fuzz_harness.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "fields/sbd_file.hpp"

namespace fuzz::solver_sub_domain {

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "sub-domain file: %s\n", what);
  std::abort();
}

void CheckFinite(const std::vector<double>& values, const char* what) {
  for (double v : values) {
    if (!std::isfinite(v)) Fail(what);
  }
}

}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile file({data, size}, ".sbd");
  solver::reset_error_context();
  std::ostringstream console;
  solver::ConsoleRedirect redirect(console);
  try {
    const solver::SbdData sbd = solver::Read_SbdFile(file.path().string());
    for (int d = 0; d < 3; ++d) {
      const auto& faces = sbd.faces[static_cast<std::size_t>(d)];
      for (std::size_t i = 0; i < faces.size(); ++i) {
        if (!std::isfinite(faces[i]) || (i > 0 && !(faces[i] > faces[i - 1]))) Fail("a plane is not finite or not ascending");
      }
    }
    if (!std::isfinite(sbd.Pref) || !std::isfinite(sbd.Tref)) Fail("a reference level is not finite");
    for (int side = 1; side <= 6; ++side) {
      for (const auto& slot : sbd.cells[static_cast<std::size_t>(side)]) CheckFinite(slot, "a face-cell value is not finite");
      CheckFinite(sbd.nodes[static_cast<std::size_t>(side)], "a node temperature is not finite");
    }
  } catch (const solver::SolverExit&) {
    // the solver's error stop, with its message
  }
  return 0;
}

}  // namespace fuzz::solver_sub_domain
