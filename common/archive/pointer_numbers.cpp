#include "common/archive/pointer_numbers.hpp"

namespace common {

std::size_t PointerNumbers::SlotOf(const void* p) const {
  // Objects lie at least 8 bytes apart: the low bits carry nothing.
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
  const std::uint64_t mixed = (key >> 3) * 0x9E3779B97F4A7C15ull;
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = static_cast<std::size_t>(mixed >> 20) & mask;
  while (slots_[slot].first != nullptr && slots_[slot].first != p) slot = (slot + 1) & mask;
  return slot;
}

std::uint32_t PointerNumbers::find(const void* p) const {
  if (count_ == 0 || p == nullptr) return 0;
  const auto& entry = slots_[SlotOf(p)];
  return entry.first == p ? entry.second : 0;
}

void PointerNumbers::assign(const void* p, std::uint32_t number) {
  if (p == nullptr) return;
  // At most half full, so that a probe ends soon.
  if (2 * (count_ + 1) > slots_.size()) Grow();
  auto& entry = slots_[SlotOf(p)];
  if (entry.first == nullptr) ++count_;
  entry = {p, number};
}

void PointerNumbers::Grow() {
  std::vector<std::pair<const void*, std::uint32_t>> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 16 : 2 * old.size(), {nullptr, 0});
  for (const auto& entry : old)
    if (entry.first != nullptr) slots_[SlotOf(entry.first)] = entry;
}

}  // namespace common
