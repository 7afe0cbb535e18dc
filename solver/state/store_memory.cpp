#include "state/store_memory.hpp"

#include <fstream>
#include <limits>
#include <string>

namespace solver {
namespace {

struct TestLimit {
  bool active = false;
  std::uint64_t remaining = 0;
};
TestLimit test_limit;

// MemAvailable and SwapFree (KiB) from one reading of /proc/meminfo: start-up reserves some
// hundred stores, and each reading of the file costs the kernel tens of microseconds.
struct MemInfo {
  std::optional<std::uint64_t> available, swap_free;
};

MemInfo read_meminfo() {
  MemInfo info;
  std::ifstream in("/proc/meminfo");
  if (!in) return info;
  std::string name;
  std::uint64_t value = 0;
  std::string unit;
  while ((!info.available || !info.swap_free) && in >> name >> value) {
    std::getline(in, unit);
    if (name == "MemAvailable:" && !info.available) info.available = value;
    if (name == "SwapFree:" && !info.swap_free) info.swap_free = value;
  }
  return info;
}

}  // namespace

std::optional<std::uint64_t> Checked_ByteCount(std::span<const long> extents, std::size_t element_size) {
  std::uint64_t total = element_size;
  for (long e : extents) {
    const std::uint64_t n = e > 0 ? static_cast<std::uint64_t>(e) : 0;
    if (n == 0) return 0;
    if (total > std::numeric_limits<std::uint64_t>::max() / n) return std::nullopt;
    total *= n;
  }
  return total;
}

std::optional<std::uint64_t> Available_Memory() {
  const MemInfo info = read_meminfo();
  if (!info.available) return std::nullopt;
  return (*info.available + info.swap_free.value_or(0)) * 1024u;
}

void Reserve_StoreMemory(std::uint64_t bytes) {
  if (bytes == 0) return;
  if (test_limit.active) {
    if (bytes > test_limit.remaining) throw StoreAllocationFailure();
    test_limit.remaining -= bytes;
    return;
  }
  const auto available = Available_Memory();
  if (available && bytes > *available) throw StoreAllocationFailure();
}

void Set_StoreMemoryLimit(std::uint64_t bytes) { test_limit = {true, bytes}; }
void Clear_StoreMemoryLimit() { test_limit = {}; }

}  // namespace solver
