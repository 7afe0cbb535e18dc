#include "fields/variables.hpp"

#include <cstring>
#include <vector>

#include "common/units/units_table.hpp"

namespace viewer {
namespace {

struct VariableRow {
  const char* name;
  const char* caption;
  const char* unit;  // a unit category, or empty
  std::int32_t kind;
};

// The names the solver writes, with the caption and unit the viewer shows.
constexpr VariableRow kVariables[] = {
    {"p", "Pressure", "Pressure", 5},
    {"V_x", "Velocity X", "Velocity", 5},
    {"V_y", "Velocity Y", "Velocity", 5},
    {"V_z", "Velocity Z", "Velocity", 5},
    {"T", "Temperature", "Temperature", 7},
    {"k", "Turbulence Kinetic Energy", "Turbulence Kinetic Energy", 5},
    {"vt", "Turbulent Viscosity Ratio", "", 5},
    {"q_x", "Heat Flux X", "Heat Flux", 7},
    {"q_y", "Heat Flux Y", "Heat Flux", 7},
    {"q_z", "Heat Flux Z", "Heat Flux", 7},
    {"y+", "Y Plus", "", 4},
    {"RHS(p)", "Residual of Pressure", "", 5},
    {"RHS(u)", "Residual of Velocity X", "", 5},
    {"RHS(v)", "Residual of Velocity Y", "", 5},
    {"RHS(w)", "Residual of Velocity Z", "", 5},
    {"RHS(T)", "Residual of Temperature", "", 7},
    {"RHS(nu)", "Residual of Turbulent Viscosity", "", 5},
};

struct VectorRow {
  const char* name;
  const char* caption;
  const char* magnitude;
  const char* unit;
  const char* flux_unit;  // of its fluxes through a plane
};

constexpr VectorRow kVectors[] = {
    {"V", "Velocity", "Velocity Magnitude", "Velocity", "Volumetric Flow Rate"},
    {"q", "Heat Flux", "Heat Flux Magnitude", "Heat Flux", "Power"},
};

}  // namespace

int UnitCategoryIndex(const std::string& name) {
  if (name.empty()) return -1;
  static const std::vector<common::CUnitsCategory> categories = common::BuiltInUnitCategories();
  for (std::size_t n = 0; n < categories.size(); ++n)
    if (categories[n].name == name) return static_cast<int>(n);
  return -2;
}

void CSVarDescriptor::SetName(const std::string& name, std::int32_t) {
  name_ = name;
  caption_ = name;
  unit_ = -1;
  kind_ = 7;
  for (const VariableRow& row : kVariables)
    if (name == row.name) {
      caption_ = row.caption;
      unit_ = UnitCategoryIndex(row.unit);
      kind_ = row.kind;
      return;
    }
  // The heat transfer coefficient carries its reference temperature in its name ("h, 300.00 °K").
  if (name.size() >= 2 && name[0] == 'h' && name[1] == ',') {
    caption_ = "Heat Transfer Coefficient";
    unit_ = UnitCategoryIndex("Heat Transfer Coefficient");
    kind_ = 4;
  }
}

void CSVarDescriptor::SetFrameRange(double min, const Point3& min_at, double max, const Point3& max_at) {
  frame_ = ValueRange{min, max, min_at, max_at};
  if (overall_.min == -DBL_MAX || min < overall_.min) {
    overall_.min = min;
    overall_.min_at = min_at;
  }
  if (overall_.max == -DBL_MAX || max > overall_.max) {
    overall_.max = max;
    overall_.max_at = max_at;
  }
}

bool CSVarDescriptor::IsDefinedOn(int kind) const {
  switch (kind) {
    case 2: case 3: case 4: case 5: case 7: case 9: case 10: case 15: case 16: case 17: return true;
    default: return (kind_ & kFieldValues) != 0;
  }
}

void CVVarDescriptor::SetName(const std::string& name, std::int32_t) {
  name_ = name;
  caption_ = name;
  magnitude_caption_ = name;
  unit_ = -1;
  flux_unit_ = -1;
  flux_caption_ = "Flux " + name;
  full_flux_caption_ = "Full Flux " + name;
  for (const VectorRow& row : kVectors)
    if (name == row.name) {
      caption_ = row.caption;
      magnitude_caption_ = row.magnitude;
      unit_ = UnitCategoryIndex(row.unit);
      flux_unit_ = UnitCategoryIndex(row.flux_unit);
      flux_caption_ = std::string("Flux ") + row.caption;
      full_flux_caption_ = std::string("Full Flux ") + row.caption;
      return;
    }
}

}  // namespace viewer
