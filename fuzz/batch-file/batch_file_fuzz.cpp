// The batch file (".bqf"): any bytes give a whole list or none; a count or a string length
// larger than the bytes left allocates nothing.
#include "fuzz_harness.hpp"

#include "modeller/profile/batch_list.hpp"

namespace fuzz::batch_file {

int Read(const std::uint8_t* data, std::size_t size) {
  std::vector<std::unique_ptr<modeller::CBatchItem>> items;
  std::int32_t current = -1;
  const bool ok = modeller::ParseBatchFile(std::span<const std::uint8_t>(data, size), items, current);
  if (!ok && !items.empty()) __builtin_trap();
  // Each item took at least its fields' bytes, and its texts no more than the input held.
  std::size_t text = 0;
  for (const auto& item : items) text += item->modelFile.size() + item->restartFile.size() + item->statusText.size();
  if (items.size() * 11 > size || text > 3 * size) __builtin_trap();
  return 0;
}

}  // namespace fuzz::batch_file
