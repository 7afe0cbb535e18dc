// The listing's write check: every write operation of a listing table ends here, so that a
// failed write is reported the same way everywhere.
#pragma once

#include <ostream>

namespace solver {

// Flushes the listing and, when the stream failed, prints the current routine's label line
// with the number 1 and " Writing error in the listing file", then stops with code 41.
void Check_ListingWrite(std::ostream& out);

}  // namespace solver
