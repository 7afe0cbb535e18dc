#include "state/output_units.hpp"

#include "core/numeric_constants.hpp"
#include "core/run_module.hpp"

namespace solver {
namespace {
RunModule<UnitTable> unit_table;
}

UnitTable& units() { return unit_table; }

void Set_Units(bool SI) {
  UnitTable& u = unit_table;
  u.uTime = {"[s]", 1.0};
  if (SI) {
    u.uLength = {"[m]", 1.0};
    u.uPressure = {"[Pa]", 1.0};
    u.uVelocity = {"[m/s]", 1.0};
    u.uTemperature = {"[K]", 1.0};
    u.uVelocity2 = {"[(m/s)^2]", 1.0};
    u.uNone = {"[]", 1.0};
    u.uHeatTransfer = {"[W/(K*M^2)]", 1.0};
    u.uPower = {"[W]", 1.0};
    u.uHeatDensity = {"[W/m^3]", 1.0};
    u.uHeatFlux = {"[W/m^2]", 1.0};
    u.uConductivity = {"[W/(K*m)]", 1.0};
    u.uDensity = {"[kg/m^3]", 1.0};
    u.uSpecificHeat = {"[J/(kg*K)]", 1.0};
    return;
  }
  u.uLength = {"[ft]", 3.2808};
  u.uPressure = {"[psi]", 0.00014504};
  u.uVelocity = {"[ft/s]", 3.2808};
  u.uTemperature = {"[F]", 1.0};  // converted by Temp_Out, not by a factor
  u.uVelocity2 = {"[(ft/s)^2]", 10.763648};
  u.uNone = {"[]", 1.0};
  u.uHeatTransfer = {"[BTU/(hr*ft^2*F)]", 0.1761139};
  u.uPower = {"[BTU/hr]", 3.4121308};
  u.uHeatDensity = {"[BTU/(hr*ft^3)]", 0.0966242};
  u.uHeatFlux = {"[BTU/(hr*ft^2)]", 0.317002913};
  u.uConductivity = {"[BTU/(ft*hr*F)]", 0.5777945};
  u.uDensity = {"[lb/ft^3]", 0.062428};
  u.uSpecificHeat = {"[BTU/(lb*F)]", 0.0002388};
}

double Temp_Out(bool SI, double T) { return SI ? T : (T - kCelsiusZero) * 1.8 + 32.0; }

double Temp_In(bool SI, double T) { return SI ? T : (T - 32.0) / 1.8 + kCelsiusZero; }

}  // namespace solver
