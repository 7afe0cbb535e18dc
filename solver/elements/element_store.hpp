// The solver's element store: the records of every element kind (per element and block), the
// per-block element lists, the control table, grid metrics and cell statistics, the unit table,
// the thread set-up with the line locks, the zero-array guard and the cylinder grids.
// Start-up calls AllocateMetrics before the grid is read, Calc_CellStats after it, Set_Units at
// the end of the task file, the allocators in Allocate_ElementStore's order after the element
// counts, then Init_Locks.
#pragma once

#include "core/thread_count.hpp"
#include "elements/box.hpp"
#include "elements/compact_models.hpp"
#include "elements/coolers.hpp"
#include "elements/cylinders.hpp"
#include "elements/element_lists.hpp"
#include "elements/fans.hpp"
#include "elements/gauges.hpp"
#include "elements/heat_sources.hpp"
#include "elements/loss_coefficient.hpp"
#include "elements/mass_sources.hpp"
#include "elements/medium_density.hpp"
#include "elements/openings.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/probes.hpp"
#include "elements/regions.hpp"
#include "elements/solids.hpp"
#include "elements/subdomain_outputs.hpp"
#include "elements/table_lookup.hpp"
#include "elements/triangles.hpp"
#include "elements/twins.hpp"
#include "elements/vents.hpp"
#include "elements/volumetric_solids.hpp"
#include "elements/walls.hpp"
#include "state/control_table.hpp"
#include "state/grid_metrics.hpp"
#include "state/output_units.hpp"

namespace solver {

// The element-store allocators in the fixed start-up order. The grid-block, stub-block and
// radiating-surface records (steps 20 and 21) belong to run control and are called by
// `between` at that point when given.
void Allocate_ElementStore(void (*between)() = nullptr);

// Back to the state at process start (tests build many stores in one process).
void reset_element_store();

}  // namespace solver
