// Marking of the volume elements of the current block: SOLID, POROUS, nested grid blocks and
// stub blocks write their code word into idCell, TRICELLs their orientation code into idTri.
// Build_Area calls them entry by entry in this pass order, which decides overlaps.
#pragma once

#include <cstdint>

#include "numkit/field_view.hpp"

namespace solver {

using CodeField = FieldView<std::int32_t>;

void add_SOLID(std::int32_t entry, CodeField idCell);
void add_POROUS(std::int32_t entry, CodeField idCell);
void add_GRDBLK(std::int32_t entry, CodeField idCell);
void add_STUBBLK(std::int32_t entry, CodeField idCell);
void add_TRICELL(std::int32_t entry, CodeField idTri, CodeField idCell);

}  // namespace solver
