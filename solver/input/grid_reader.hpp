// Grid file readers: get_Bnd_Grid (block count and cell counts, called by Files_n_Grid),
// get_Grid (face coordinates, ghost faces, centres, widths and their inverses, then the
// hybrid-cell file), and the comment skipper that every text-input reader shares.
#pragma once

#include "numkit/free_form_reader.hpp"

namespace solver {

void get_Bnd_Grid();
void get_Grid();
// Skips the comment lines at the reader's position; a read failure stops the run (code 101)
// under the caller's label.
void Skip_Comments(textio::FreeFormReader& in);

}  // namespace solver
