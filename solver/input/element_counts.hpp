// get_Elms_Num: the first pass over the elements file. Reads every block's head of counts,
// checks them against the element-index limit, adds what other kinds contribute and keeps the
// per-block counts and the maxima over blocks that size the element tables.
#pragma once

#include <cstdint>

namespace solver {

void get_Elms_Num();

}  // namespace solver
