// Object archives as the profile keeps them (an object with its class record, in a byte blob):
// any bytes give one object of the asked class, or nothing; objects of other classes named in
// the bytes, back references and nesting are all checked by the archive.
#include "fuzz_harness.hpp"

#include "common/appearance/visual_props.hpp"
#include "common/archive/archive_helpers.hpp"
#include "common/units/units_table.hpp"

namespace fuzz::archive {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> blob(data, size);
  common::LoadObjectFromBlob(blob, common::CVisualProps::kClass);
  common::LoadObjectFromBlob(blob, common::CUnitsTable::kClass);
  return 0;
}

}  // namespace fuzz::archive
