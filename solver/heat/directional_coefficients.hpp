// The directional terms of the heat system of the current block: the fluid lines along one axis
// (convection with the upwind temperature, conduction between fluid cells, plates inside a line
// and the two end faces of every line) and the faces along one axis that touch a solid cell.
#pragma once

#include "heat/cell_box.hpp"
#include "heat/heat_block.hpp"
#include "heat/line_marks.hpp"

namespace solver::heat {

// Fluid cells along axis d; `marks` (cleared before the first axis) keeps the lines walked.
void Fluid_AxisCoefs(const HeatBlock& h, int d, const LineMarks& marks);
// Whether the fluid lines' inner faces hold the line's arrays in locals (the default) or read
// them face by face through the block's records, as before (false, for the tests).
void Set_HeldFluidLineReads(bool on);
// Faces along axis d with a SOLID cell on at least one side; `solid_cells` is the box of the
// block's solid cells (Solid_CellBox), outside which no face has one.
void Solid_AxisCoefs(const HeatBlock& h, int d, const CellBox& solid_cells);

// The kernel's view of cell position p (cell m along the axis) toward its face on side t
// (0 low, 1 high); wall values are filled by the caller.
FaceCell Face_Cell(const HeatBlock& h, const AxisArrays& x, std::int64_t p, int m, int t, bool derv3);
// Asks for the wall values of the two end faces of the fluid line c0..c1 through (a, b) along
// axis x, which the line's walk reads after its inner faces.
void prefetch_end_values(const HeatBlock& h, const AxisArrays& x, int a, int b, int c0, int c1);
// The partner across a CYCLIC boundary of the line at `base` (cross indices a, b) whose end on
// side s lies on the boundary, with the wall sources of its boundary face.
FaceCell Cyclic_Partner(const HeatBlock& h, const AxisArrays& x, std::int64_t base, int a, int b, int s, bool derv3);

}  // namespace solver::heat
