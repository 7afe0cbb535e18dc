// Task and grid input. Owns the run-file table (files()) and the task items (task()); fills the
// stores of the plot, listing and output-time settings (output_sections()), the hybrid cells
// (hybrid_cells()) and the boundary-derivative coefficients, and the block tables and metrics of
// grid().
// The run calls, in this order: Files_n_Grid, (AllocateMetrics), get_Grid, get_TASK, get_Elms_Num.
#pragma once

#include "input/element_counts.hpp"
#include "input/grid_reader.hpp"
#include "input/hybrid_cell_reader.hpp"
#include "input/output_section_readers.hpp"
#include "input/task_derived.hpp"
#include "state/file_table.hpp"
#include "state/task_params.hpp"
#include "stores/bnd_deriv.hpp"
#include "stores/hybrid_cells.hpp"
#include "stores/output_sections.hpp"

namespace solver {

// Back to the state before any input was read (tests run many starts in one process).
void reset_input();

}  // namespace solver
