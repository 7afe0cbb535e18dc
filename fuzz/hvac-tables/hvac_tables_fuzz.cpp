// HVAC tables come from disk: any text read as a blocks table and as an openings table gives
// rows or is refused, every real of the rows read is finite, a block on the floor has a floor
// resistance above 0, the project reader's check of each row's objects answers, and the rows
// build a package without a fault.
#include "fuzz_harness.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include <string_view>

#include "modeller/imports/hvac/hvac_model.hpp"

namespace fuzz::hvac_tables {

namespace {
bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}
template <std::size_t N>
bool Finite(const std::array<double, N>& values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}
void Fail() {
  std::fprintf(stderr, "hvac tables: a row kept a real that is not finite or a floor resistance not above 0\n");
  std::abort();
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<modeller::HvacBlockRecord> blocks;
  std::vector<modeller::HvacOpeningRecord> openings;
  modeller::ReadHvacBlocksText(text, blocks);
  modeller::ReadHvacOpeningsText(text, openings);
  for (const auto& b : blocks)
    if (!Finite(b.position) || !Finite(b.size) ||
        !Finite({b.density, b.heatCapacity, b.conductivity, b.power, b.emissivity, b.floorResistance, b.floorTemperature}) ||
        (b.position[1] == 0 && !(b.floorResistance > 0)))  // a floor patch's coefficient is 1 / resistance
      Fail();
  for (const auto& o : openings)
    if (!Finite(o.position) || !Finite(o.size) || !Finite(o.velocity) || !Finite({o.temperature})) Fail();
  if (blocks.size() + openings.size() > 200) return 0;  // the building is not what is tested
  // Whatever a row holds, the project reader's verdict on its objects is words, not a fault.
  for (const auto& b : blocks) modeller::HvacBlockRefusal(b);
  for (const auto& o : openings) modeller::HvacOpeningRefusal(o, true);
  const double model[3] = {1, 1, 1};
  modeller::BuildHvacPackage(model, blocks, openings, openings, 0.5, 1e-6);
  return 0;
}

}  // namespace fuzz::hvac_tables
