// PLACEHOLDER (element store's Set_Units not landed yet): unit labels and factors of the
// listing for SI or British units. Delete when the element store delivers Set_Units.
#pragma once

#include <string>

namespace solver {

struct UnitLabels {
  std::string length;
  double length_factor = 1.0;
  std::string density;
  double density_factor = 1.0;
  std::string specific_heat;
  double specific_heat_factor = 1.0;
};

UnitLabels& unit_labels();
void Set_Units(bool si);

}  // namespace solver
