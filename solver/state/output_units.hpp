// The unit table of the listing and input echo (SI or British by the task item "Siunit") and
// the temperature conversions Temp_Out and Temp_In.
#pragma once

#include <string>

namespace solver {

struct UnitEntry {
  std::string label;  // printed whole after the value
  double factor = 1;  // shown value = SI value x factor
};

struct UnitTable {
  UnitEntry uTime, uLength, uPressure, uVelocity, uTemperature, uVelocity2, uNone, uHeatTransfer, uPower,
      uHeatDensity, uHeatFlux, uConductivity, uDensity, uSpecificHeat;
};

UnitTable& units();

void Set_Units(bool SI);
// Temperature as shown: K unchanged in SI, else degrees Fahrenheit.
double Temp_Out(bool SI, double T);
// Back from the shown temperature to K.
double Temp_In(bool SI, double T);

}  // namespace solver
