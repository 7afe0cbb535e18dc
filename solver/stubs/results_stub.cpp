// PLACEHOLDER: see results_stub.hpp.
#include "stubs/results_stub.hpp"

#include "stubs/placeholder_notice.hpp"

namespace solver {

void Init_ObjFncNames() {}
void Print_Results(MainWorkArrays&) {}
void Print_ResultsNow(MainWorkArrays&) {
  Placeholder_Notice("Print_ResultsNow", "result file and listing tables not built; no results written");
}

}  // namespace solver
