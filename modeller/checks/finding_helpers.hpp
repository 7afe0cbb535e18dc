// What the checks share in wording their findings: numbers as "%.7g" and the node a part built
// into a parametric object is reported by.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

inline std::string FormatSignificant7(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g", v);
  return buffer;
}

// A part built into a parametric object (node flag 0x8000 under a parametric parent) is
// reported as that object.
inline const CNodeObj* ReportedNode(const CNodeObj* node) {
  constexpr std::uint32_t kBuiltIntoParametric = 0x8000;
  CGroupObj* parent = node->GetParent();
  return node->HasFlags(kBuiltIntoParametric) && parent && parent->AsParametric() ? parent : node;
}

}  // namespace modeller
