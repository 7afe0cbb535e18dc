// How a listing table shows a quantity in the task's unit system: SI values times the unit's
// factor, or a temperature in K through Temp_Out. The tables convert while they print; the
// solver's arrays and wall temperatures stay in SI.
#pragma once

#include "state/output_units.hpp"

namespace solver {

struct ShownUnit {
  double factor = 1.0;
  bool temperature = false;
  bool si = true;

  double operator()(double value) const { return temperature ? Temp_Out(si, value) : value * factor; }

  static ShownUnit Scaled(double factor) { return {factor, false, true}; }
  static ShownUnit Unscaled() { return {}; }
  static ShownUnit Temperature(bool si) { return {1.0, true, si}; }
};

}  // namespace solver
