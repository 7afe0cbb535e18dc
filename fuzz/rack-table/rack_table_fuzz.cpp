// A copied rack table: read whole or refused whole with the message, every rack with a positive
// size and a known type for each piece of its equipment, within the reader's limits.
#include "fuzz_harness.hpp"

#include <cmath>
#include <string>

#include "modeller/imports/rack-table/rack_table.hpp"

namespace fuzz::rack_table {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const modeller::RackTableResult read = modeller::ReadRackTable(text);
  if (read.error.empty() == read.racks.empty()) __builtin_trap();
  if (read.racks.size() > modeller::kMaxRacks) __builtin_trap();
  for (const modeller::RackRecord& rack : read.racks) {
    if (!(rack.height > 0 && rack.width > 0 && rack.depth > 0) || rack.equipment.size() > modeller::kMaxRackEquipment)
      __builtin_trap();
    for (const modeller::RackEquipment& e : rack.equipment)
      if (e.type < 0 || e.type > 3 || !(e.height >= 0)) __builtin_trap();
  }
  return 0;
}

}  // namespace fuzz::rack_table
