// PLACEHOLDER: see linear_stub.hpp.
#include "stubs/linear_stub.hpp"

#include "stubs/placeholder_notice.hpp"

namespace solver {

void Setup_FaceCoefs() { Placeholder_Notice("Setup_FaceCoefs", "pressure-system coefficients not built"); }

}  // namespace solver
