// The gauge report file "out_hole.dat" of the holes, written at the end of the run (model-wide).
#pragma once

namespace solver {

void Write_HoleReport();

}  // namespace solver
