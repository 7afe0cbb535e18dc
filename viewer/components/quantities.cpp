#include "components/quantities.hpp"

#include <algorithm>

#include "fields/variables.hpp"

namespace viewer {
namespace {

struct Row {
  const char* heading;  // non-null before the first entry it covers
  std::int32_t code;
  const char* caption;
  const char* unit;
  std::int32_t group, part;
};

constexpr Row kRows[] = {
    {"Device Parameters", 52, "Heat Load", "Power", 0, 4},
    {nullptr, 48, "Volum. Flow Rate", "Volumetric Flow Rate", 0, 4},
    {nullptr, 53, "Maximum Allowed T Inlet", "Temperature", 0, 4},
    {nullptr, 54, "Maximum Inlet Temperature", "Temperature", 0, 4},
    {nullptr, 55, "Maximum Outlet Temperature", "Temperature", 0, 4},
    {nullptr, 49, "T Supply", "Temperature", 0, 4},
    {nullptr, 50, "T Return", "Temperature", 0, 4},
    {nullptr, 51, "Cooling Capacity", "Power", 0, 4},
    {"Resistor Model parameters", 31, "Case Temperature", "Temperature", 0, 4},
    {nullptr, 63, "Bottom/Leads Temperature", "Temperature", 0, 4},
    {nullptr, 32, "Junction Temperature", "Temperature", 0, 4},
    {nullptr, 33, "Junction-To-Case Power", "Power", 0, 4},
    {nullptr, 64, "Junction-To-Board Power", "Power", 0, 4},
    {nullptr, 34, "Resistance, Junction-To-Board", "Thermal Resistance", 0, 0},
    {nullptr, 35, "Resistance, Junction-To-Case", "Thermal Resistance", 0, 0},
    {"DELPHI Model parameters", 42, "Bottom Outer Temperature", "Temperature", 0, 0},
    {nullptr, 43, "Bottom Inner Temperature", "Temperature", 0, 0},
    {nullptr, 44, "Package Side Temperature", "Temperature", 0, 0},
    {nullptr, 45, "Junction Temperature", "Temperature", 0, 0},
    {nullptr, 46, "Top Outer Temperature", "Temperature", 0, 0},
    {nullptr, 47, "Top Inner Temperature", "Temperature", 0, 0},
    {"TEC parameters", 25, "Current", "Current", 0, 0},
    {nullptr, 26, "Cold Side Temperature", "Temperature", 0, 0},
    {nullptr, 27, "Hot Side Temperature", "Temperature", 0, 0},
    {nullptr, 28, "Q_c", "Power", 0, 0},
    {nullptr, 29, "Q_h", "Power", 0, 0},
    {nullptr, 30, "COP", "", 0, 0},
    {nullptr, 36, "Voltage", "Voltage", 0, 0},
    {"Cold Plate parameters", 61, "Inlet Temperature", "Temperature", 0, 0},
    {nullptr, 62, "Outlet Temperature", "Temperature", 0, 0},
    {"Temperature", 3, "Average Temperature", "Temperature", 4, 4},
    {nullptr, 1, "Min Temperature", "Temperature", 1, 1},
    {nullptr, 2, "Max Temperature", "Temperature", 2, 2},
    {nullptr, 17, "Average Surface Temperature", "Temperature", 0, 4},
    {nullptr, 15, "Min Surface Temperature", "Temperature", 0, 1},
    {nullptr, 16, "Max Surface Temperature", "Temperature", 0, 2},
    {nullptr, 20, "(-) Average Surface Temperature", "Temperature", 0, 4},
    {nullptr, 18, "(-) Min Surface Temperature", "Temperature", 0, 1},
    {nullptr, 19, "(-) Max Surface Temperature", "Temperature", 0, 2},
    {nullptr, 23, "(+) Average Surface Temperature", "Temperature", 0, 4},
    {nullptr, 21, "(+) Min Surface Temperature", "Temperature", 0, 1},
    {nullptr, 22, "(+) Max Surface Temperature", "Temperature", 0, 2},
    {nullptr, 59, "Bulk Temperature", "Temperature", 0, 0},
    {"Heat Flux", 4, "Total Heat Transfer Rate", "Power", 0, 3},
    {nullptr, 6, "Convective Heat Transfer Rate", "Power", 0, 3},
    {nullptr, 5, "Conductive Heat Transfer Rate", "Power", 0, 3},
    {nullptr, 7, "Radiative Heat Transfer Rate", "Power", 0, 3},
    {"Flow Rate", 13, "Mass Flow Rate", "Mass Flow Rate", 3, 3},
    {nullptr, 14, "Volum. Flow Rate", "Volumetric Flow Rate", 3, 3},
    {"Pressure", 10, "Average Pressure", "Pressure", 0, 4},
    {nullptr, 8, "Min Pressure", "Pressure", 1, 1},
    {nullptr, 9, "Max Pressure", "Pressure", 2, 2},
    {nullptr, 11, "Pressure Drop", "Pressure", 0, 4},
    {nullptr, 12, "Pressure Gradient", "Pressure Gradient", 0, 4},
    {"Miscellaneous", 24, "Power", "Power", 3, 3},
    {nullptr, 39, "Thermal Conductivity X", "Thermal Conductivity", 0, 4},
    {nullptr, 40, "Thermal Conductivity Y", "Thermal Conductivity", 0, 4},
    {nullptr, 41, "Thermal Conductivity Z", "Thermal Conductivity", 0, 4},
    {"Operating Point", 37, "Operating Point (dP)", "Pressure", 0, 4},
    {nullptr, 38, "Operating Point (Q)", "Volumetric Flow Rate", 0, 3},
    {"Probe values", 57, "Temperature", "Temperature", 0, 4},
    {nullptr, 56, "Pressure", "Pressure", 0, 4},
    {nullptr, 58, "Velocity", "Velocity", 0, 2},
};

}  // namespace

QuantityTable::QuantityTable() {
  std::int32_t rank = 0;
  for (const Row& r : kRows) {
    if (r.heading) headings_.push_back({r.heading, rank});
    const int unit = UnitCategoryIndex(r.unit);
    entries_.push_back({r.code, r.caption, unit < 0 ? -1 : unit, rank, r.group, r.part});
    ++rank;
  }
}

const QuantityInfo* QuantityTable::FindByCode(std::int32_t code) const {
  for (const QuantityInfo& q : entries_)
    if (q.code == code) return &q;
  return nullptr;
}

void QuantityValueList::Set(const QuantityInfo* info, double value) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), info->rank,
                             [](const QuantityValue& v, std::int32_t rank) { return v.info->rank < rank; });
  if (it != entries_.end() && it->info->rank == info->rank)
    it->value = value;
  else
    entries_.insert(it, QuantityValue{info, value});
}

const QuantityValue* QuantityValueList::Find(std::int32_t code) const {
  for (const QuantityValue& v : entries_)
    if (v.info->code == code) return &v;
  return nullptr;
}

}  // namespace viewer
