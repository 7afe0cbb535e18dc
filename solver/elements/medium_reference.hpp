// The main fluid's current molar mass and specific heat as the element store reads them,
// kept up to date by the moist-gas update of the property set-up.
#pragma once

namespace solver {

struct MediumReference {
  double CpMain = 1.0;  // J/(kg K), current specific heat of the main fluid
  double MMMain = 0.0;  // kg/kmol, molar mass of the (moist) main gas; 0: the task's MM_GAS
};

MediumReference& medium_reference();
void reset_medium_reference();

}  // namespace solver
