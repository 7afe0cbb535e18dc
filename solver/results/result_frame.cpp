// PLACEHOLDER: the result-file frame writer is not built.
#include "results/result_frame.hpp"

#include "errors/placeholder_notice.hpp"

namespace solver {

void Prepare_Graphics_Bin() { Placeholder_Notice("Prepare_Graphics_Bin", "result-file frames not built; no frame written"); }

}  // namespace solver
