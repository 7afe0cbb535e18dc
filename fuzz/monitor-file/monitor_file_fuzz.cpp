// The solver's monitor file: any bytes give whole records only; an entry count larger than the
// bytes left allocates nothing.
#include "fuzz_harness.hpp"

#include "modeller/solver-run/monitor/monitor_file.hpp"

namespace fuzz::monitor_file {

int Read(const std::uint8_t* data, std::size_t size) {
  const auto content = modeller::ParseMonitorRecords(std::span<const std::uint8_t>(data, size));
  std::size_t words = 0;
  for (const auto& r : content.records) words += 8 + r.probeValues.size() / 3 * 4;
  if (words * 4 > size) __builtin_trap();
  return 0;
}

}  // namespace fuzz::monitor_file
