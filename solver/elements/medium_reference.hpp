// The main fluid's current specific heat as the element store reads it, kept up to date by the
// moist-gas update of the property set-up.
#pragma once

namespace solver {

struct MediumReference {
  double CpMain = 1.0;  // J/(kg K), current specific heat of the main fluid
};

MediumReference& medium_reference();
void reset_medium_reference();

}  // namespace solver
