// PLACEHOLDER: the results output is not built.
#include "listing/results_output.hpp"

#include "core/placeholder_notice.hpp"

namespace solver {

void Print_Results(MainWorkArrays&) {
  Placeholder_Notice("Print_Results", "results at output times not built; no frame written");
}
void Print_ResultsNow(MainWorkArrays&) {
  Placeholder_Notice("Print_ResultsNow", "result file and listing tables not built; no results written");
}

}  // namespace solver
