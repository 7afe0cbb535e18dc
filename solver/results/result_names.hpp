// The names and units of the objective functions and monitor values, and the triangle-cell
// arrays of the result output; set up once at the end of start-up.
#pragma once

namespace solver {

void Init_ObjFncNames();

}  // namespace solver
