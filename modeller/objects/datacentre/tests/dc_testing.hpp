// What the data-centre tests read of a built unit: its children by name, their sets and places.
#pragma once

#include <string>
#include <vector>

#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller::dc_testing {

inline std::vector<std::string> ChildNames(const CGroupObj& unit) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < unit.GetChildCount(); ++i) names.push_back(unit.GetChildAt(i)->GetName());
  return names;
}

inline CCompObj* Part(const CGroupObj& unit, const std::string& name) {
  CNodeObj* node = unit.FindChildByName(name);
  return node != nullptr ? node->AsCompObj() : nullptr;
}

template <class Set>
Set* SetOf(const CGroupObj& unit, const std::string& name) {
  CCompObj* part = Part(unit, name);
  return part != nullptr ? dynamic_cast<Set*>(part->GetProps()) : nullptr;
}

inline std::vector<CProps_FSR*> Sources(const CGroupObj& unit, const std::string& stem) {
  std::vector<CProps_FSR*> out;
  for (std::int32_t i = 0; i < unit.GetChildCount(); ++i) {
    CCompObj* part = unit.GetChildAt(i)->AsCompObj();
    if (part != nullptr && part->GetName().rfind(stem + "-", 0) == 0)
      if (auto* fsr = dynamic_cast<CProps_FSR*>(part->GetProps())) out.push_back(fsr);
  }
  return out;
}

inline std::vector<double> SizeOf(const CCompObj* part) {
  double s[3] = {0, 0, 0};
  part->GetSize(s);
  return {s[0], s[1], s[2]};
}

inline std::vector<double> AtOf(const CCompObj* part) {
  const auto& t = part->GetTransform().Trans;
  return {t[0], t[1], t[2]};
}

}  // namespace modeller::dc_testing
