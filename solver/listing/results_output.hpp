// The results output driver: at the task's output times of a transient run (Print_Results) and
// at the end of the run (Print_ResultsNow) it prepares the output fields, writes the listing's
// field tables and a frame of the result file.
#pragma once

namespace solver {

struct MainWorkArrays;

void Print_Results(MainWorkArrays& work);
void Print_ResultsNow(MainWorkArrays& work);

}  // namespace solver
