// PLACEHOLDER: see elements_stub.hpp.
#include "stubs/elements_stub.hpp"

namespace solver {

void Calc_ModelBox() {}

}  // namespace solver
