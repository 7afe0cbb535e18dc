// PLACEHOLDER: the periodic boundary copy is not built.
#include "flow/cyclic_copy.hpp"

#include "core/placeholder_notice.hpp"

namespace solver {

void Copy_Cyclic() { Placeholder_Notice("Copy_Cyclic", "periodic boundary copy not built"); }

}  // namespace solver
