// PLACEHOLDER: the result output's name tables are not built.
#include "results/result_names.hpp"

#include "core/placeholder_notice.hpp"

namespace solver {

void Init_ObjFncNames() { Placeholder_Notice("Init_ObjFncNames", "result-output name tables not built"); }

}  // namespace solver
