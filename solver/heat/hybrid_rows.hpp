// The heat rows of cut cells on the multigrid path: every active record of block 1 is a node
// with links to the grid cells across its cell's faces and to neighbouring records, whose
// conductances join the two half widths in series. The assembly calls Assemble_HybridRows once
// per pass, after every block's rows are scaled to their volume form.
#pragma once

#include <cstdint>

namespace solver::heat {

// Fills each active record's link coefficients (0: the sum, m: the negated conductance of link
// m), its link columns and capacity factors, and adds each link's conductance to the diagonal
// of its plain target cell (not of a held one), whose own coupling to the cut cell the link
// replaces. A negative (or non-finite) conductance writes one diagnostic line and a console
// line naming the record and link and stops the run with code 66.
void Assemble_HybridRows();

}  // namespace solver::heat
