// The solver's monitor file ("residuals.dat"): little-endian records back to back, each an
// iteration, a heat flag, five values, an entry count n and n entries of an unused word and three
// values. The solver rewrites the file from its start at every pass, so a reader often finds it
// empty or cut inside a record: only whole records are taken.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace modeller {

struct MonitorRecord {
  std::int32_t iteration = 0;  // negative: a set-up progress record, values[0] the fraction
  std::int32_t heatFlag = 0;
  float values[5] = {0, 0, 0, 0, 0};  // NaN and infinities read as 0
  std::vector<float> probeValues;     // three values an entry, in file order
};

struct MonitorFileContent {
  std::vector<MonitorRecord> records;
  std::optional<bool> heatOn;  // from the last heat flag read, also of a cut record
};

// Every whole record of the bytes; an entry count is checked against the bytes left before
// anything is allocated for it.
MonitorFileContent ParseMonitorRecords(std::span<const std::uint8_t> bytes);

// The file as it is now; nothing when it is missing or larger than any monitor file can be.
MonitorFileContent ReadMonitorFile(const std::string& path);

inline constexpr std::uint64_t kMaxMonitorFileBytes = 64u << 20;

}  // namespace modeller
