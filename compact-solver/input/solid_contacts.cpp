#include "input/solid_contacts.hpp"

#include <algorithm>

namespace tessar {
namespace {

float low(const SolidRecord& s, int d) { return s.Origin[static_cast<std::size_t>(d)]; }
float high(const SolidRecord& s, int d) {
  // A plate lies in the plane of its origin; its thickness enters only its conductance.
  return s.Shape == d + 1 ? s.Origin[static_cast<std::size_t>(d)] : s.Corner[static_cast<std::size_t>(d)];
}

}  // namespace

bool Solids_Touch(const SolidRecord& a, const SolidRecord& b) {
  int overlapping = 0;
  for (int d = 0; d < 3; ++d) {
    const float overlap = std::min(high(a, d), high(b, d)) - std::max(low(a, d), low(b, d));
    if (overlap < -kContactTolerance) return false;
    if (overlap > kContactTolerance) ++overlapping;
  }
  return overlapping >= 2;
}

std::optional<int> Detached_Solid(const Package& package) {
  const auto& solids = package.Solids;
  if (solids.size() < 2) return std::nullopt;
  for (std::size_t i = 0; i < solids.size(); ++i) {
    bool touches = false;
    for (std::size_t j = 0; j < solids.size() && !touches; ++j) touches = j != i && Solids_Touch(solids[i], solids[j]);
    if (!touches) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

}  // namespace tessar
