// The coefficient lines of the line sweeps that solve several grid lines at once: per thread, for
// each of kTdmaLanes lanes the four arrays of one line's tridiagonal rows and a spare one.
#pragma once

#include <cstdint>

#include "linear/tridiagonal.hpp"

namespace solver {

// Sizes the lanes for `threads` threads and lines of up to `cells` cells (positions -1 to
// cells + 1). Grows only, so a run's later passes allocate nothing; called outside the sweeps'
// parallel regions.
void Size_LineLanes(int threads, int cells);

// The calling thread's lane (0..kTdmaLanes - 1): its four arrays, element m at [m].
TdmaSystem Line_Lane(int lane);
// A fifth array of the lane, for what a line keeps from its rows to its solution's use.
double* Line_LaneSpare(int lane);

// Lines of one sweep tile whose rows are formed and wait for their solve: up to kTdmaLanes lines
// of the same rows first..last, each with its position and its lane's arrays.
struct PendingLines {
  int count = 0, first = 0, last = 0;
  std::int64_t line[kTdmaLanes] = {};
  TdmaSystem rows[kTdmaLanes] = {};
  double* spare[kTdmaLanes] = {};

  // Takes the next lane for the line at `position` of rows first..last; the caller forms its rows.
  int take(std::int64_t position, int first_row, int last_row);
  // Solves the pending systems, side by side when there are several; their d then holds each
  // line's solution. The caller puts them and calls clear().
  void solve();
  void clear() { count = 0; }
};

// Whether the sweeps solve lines of equal length together (the default) or each on its own, as
// the tests that compare the two set it.
void Set_LinesTogether(bool together);
bool LinesTogether();

}  // namespace solver
