// The package-resistance program's input: any file reads as a package or stops with the
// program's own error code; a package read is gridded, and a small one solved once, so that
// the steps after the reader see what the reader lets through.
#include "fuzz_harness.hpp"

#include <sstream>

#include "app/package_cases.hpp"
#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "input/package_input.hpp"

namespace fuzz::package_input {

namespace {

// A solve of a grid this small takes well under a millisecond.
constexpr std::int64_t kLargestSolvedGrid = 4096;

}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile file({data, size}, ".sb");
  std::ostringstream console_text;
  tessar::ConsoleRedirect quiet(console_text);
  try {
    tessar::RunData run;
    run.package = tessar::Read_Input(file.path().string());
    run.total_power = run.package.TotalPower();
    if (!(run.total_power > 0.0)) return 0;
    run.grid = tessar::Build_Grid(run.package, {1.0f, 1.0f, 2.0f});
    if (run.grid.TotalCells <= kLargestSolvedGrid) tessar::Run_FixedCase(run, 1);
  } catch (const tessar::TessarExit&) {
  }
  return 0;
}

}  // namespace fuzz::package_input
