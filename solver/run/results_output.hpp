// The results output driver: at the task's output times of a transient run (Print_Results), on
// a save request and at the end of the run (Print_ResultsNow) it checks the minimum temperature,
// prepares the output fields of every block, writes the listing's field tables and a frame of
// the result file, and restores the solver's fields; at output times it also writes a field
// file tagged with the model time.
#pragma once

#include "listing/plane_table.hpp"
#include "state/work_arrays.hpp"

namespace solver {

void Print_Results(MainWorkArrays& work);
void Print_ResultsNow(MainWorkArrays& work);

// Ends the run through Check_MinTemp at the first fluid cell of the current block (k, j, i
// order) whose absolute temperature is below MinAllowT.
void Check_BlockMinTemp(ConstCodeView cell_code, ConstPoolView th);

// The frame writer the output calls (Prepare_Graphics_Bin unless a test installs its own for
// the run).
using FrameWriter = void (*)();
void Set_FrameWriter(FrameWriter writer);

}  // namespace solver
