// STL files turned into STEP faces (StlToMeshford): any bytes give the STEP file or the
// conversion's failure, with no read outside the input.
#include "fuzz_harness.hpp"

#include "convert/stl_to_step.hpp"

namespace fuzz::stl {

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile stl({data, size}, ".stl");
  const std::string step = stl.path().string() + ".step";
  meshford::ConvertStlToStep(stl.path().string(), step);
  std::error_code ignored;
  std::filesystem::remove(step, ignored);
  return 0;
}

}  // namespace fuzz::stl
