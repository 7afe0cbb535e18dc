// The entries of a block's volume list that start the sweeps' lines at the same cell along an
// axis: entry 1 (the block) starts its lines at its first cell, every other entry right after
// its high side. Entries whose boxes end on one plane start the same lines twice, and the sweeps
// give such a line to the first of them. An index of each block's entries sorted by their start,
// formed once an axis (again when the list changes) and kept, answers for an entry which earlier
// entries share its start and which of those reach its lines, so that no sweep looks at every
// earlier entry for every entry or line.
#pragma once

#include <cstdint>

namespace solver {

// Which earlier entries can hold a line: the flow sweeps leave porous entries out (they start
// no lines), the turbulence sweeps the block itself.
enum class StartRule : std::int8_t { all_but_porous, all_but_block };

struct EarlierStarts {
  int start = 0;                          // the entry's start along the axis
  std::int32_t n_same = 0;                // earlier counted entries with the same start,
  const std::int32_t* same = nullptr;     // ascending
  std::int32_t n_near = 0;                // those of them whose box reaches the entry's
  const std::int32_t* near = nullptr;     // box grown by one cell across the axis
  int near_lo[3] = {0, 0, 0}, near_hi[3] = {-1, -1, -1};  // that grown box (the axis' own unused)
};

// Entry e of block ib along axis a. Called outside parallel regions (the sweeps prepare their
// entries one after another); the lists stay valid until the block's entries change.
EarlierStarts Earlier_Starts(std::int32_t ib, std::int32_t e, int a, StartRule rule);

// Entries looked at by Earlier_Starts and by the callers' scans (added through
// Add_EarlierStartsScanned) since the count was last cleared: the cost the index keeps to about
// one an entry.
std::int64_t EarlierStarts_Scanned();
void Clear_EarlierStartsScanned();
void Add_EarlierStartsScanned(std::int64_t n);

}  // namespace solver
