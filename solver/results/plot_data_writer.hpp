// The older plot-data writer: the current block's cell fields in a small all-float file of its
// own (version 6.3, one zone "Whole model", nine values per cell), one file per call. No step of
// the run calls it.
#pragma once

#include <cstdint>

#include "state/array_pools.hpp"

namespace solver {

// mode 1: the result-file name (its first 12 characters); 2: "avr.plt"; any other value: at
// the task's output times, "out" + the output index in three digits + ".plt".
void Prepare_Graphics(ConstPoolView p, ConstPoolView u, ConstPoolView v, ConstPoolView w, ConstPoolView T,
                      ConstPoolView s, std::int32_t mode);

}  // namespace solver
