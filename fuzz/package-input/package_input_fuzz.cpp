// The package-resistance program's input: any file reads as a package or stops with the
// program's own error code.
#include "fuzz_harness.hpp"

#include "core/tessar_error.hpp"
#include "input/package_input.hpp"

namespace fuzz::package_input {

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile file({data, size}, ".sb");
  try {
    tessar::Read_Input(file.path().string());
  } catch (const tessar::TessarExit&) {
  }
  return 0;
}

}  // namespace fuzz::package_input
