#include "state/fixed_codes.hpp"

#include <atomic>

namespace solver {
namespace {

std::atomic<std::uint64_t> spans{0};
std::atomic<std::uint64_t> current{0};
std::atomic<int> holders{0};

}  // namespace

FixedCodes::FixedCodes() {
  // A nested holder keeps the span of the outer one.
  if (holders.fetch_add(1) == 0) current = spans.fetch_add(1) + 1;
}

FixedCodes::~FixedCodes() {
  if (holders.fetch_sub(1) == 1) current = 0;
}

std::uint64_t Fixed_CodesSpan() { return current.load(std::memory_order_relaxed); }

}  // namespace solver
