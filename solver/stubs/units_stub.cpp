// PLACEHOLDER of the element store's Set_Units (the three quantities the input summary prints).
#include "stubs/units_stub.hpp"

namespace solver {
namespace {
UnitLabels labels;
}

UnitLabels& unit_labels() { return labels; }

void Set_Units(bool si) {
  if (si)
    labels = {"[m]", 1.0, "[kg/m^3]", 1.0, "[J/(kg*K)]", 1.0};
  else
    labels = {"[ft]", 3.2808, "[lb/ft^3]", 0.062428, "[BTU/(lb*F)]", 0.0002388};
}

}  // namespace solver
