// HVAC tables come from disk: any text read as a blocks table and as an openings table gives
// rows or is refused, and the rows read build a package without a fault.
#include "fuzz_harness.hpp"

#include <string_view>

#include "modeller/imports/hvac/hvac_model.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<modeller::HvacBlockRecord> blocks;
  std::vector<modeller::HvacOpeningRecord> openings;
  modeller::ReadHvacBlocksText(text, blocks);
  modeller::ReadHvacOpeningsText(text, openings);
  if (blocks.size() + openings.size() > 200) return 0;  // the building is not what is tested
  const double model[3] = {1, 1, 1};
  modeller::BuildHvacPackage(model, blocks, openings, openings, 0.5, 1e-6);
  return 0;
}
