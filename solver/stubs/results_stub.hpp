// PLACEHOLDER (result-file and listing output not built yet): the services the run calls.
// The result-output and listing areas replace these here.
#pragma once

namespace solver {

struct MainWorkArrays;

void Init_ObjFncNames();
void Print_Results(MainWorkArrays& work);
void Print_ResultsNow(MainWorkArrays& work);

}  // namespace solver
