// Shared helpers of the flow step's kernels (not for other areas).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <omp.h>

#include "elements/element_lists.hpp"
#include "elements/entry_tiles.hpp"
#include "elements/mass_sources.hpp"
#include "numkit/kernel_inline.hpp"
#include "numkit/team_regions.hpp"
#include "flow/flow_arrays.hpp"
#include "state/grid_block.hpp"
#include "systems/flow_faces.hpp"
#include "systems/tri_face_tables.hpp"

namespace solver::flow {

// Open fraction of side 0..5 (x low, x high, y low, ...) of a tri-cell code.
inline double Tri_Face(int side, std::int32_t code) {
  return TriFaceOpen[static_cast<std::size_t>(side)][static_cast<std::size_t>(code)];
}

// A face value read through the mass-source mask when the model has mass sources.
inline double masked(bool msrc, double v, std::int32_t face_code, std::int32_t side) {
  return msrc ? MSRC_FaceMask(v, face_code, side) : v;
}

// The value at linear position f of a velocity component, masked by its face code as above.
// Always inlined: the sweeps read several a node, and under the sanitizers a lambda of their own
// for it stayed a call that read the caller's views through captured references.
SOLVER_KERNEL_INLINE inline double masked_value(bool msrc, const PoolView& V, const Codes& F, std::int64_t f,
                                                std::int32_t side) {
  return masked(msrc, val(V, f), code(F, f), side);
}

// Linear position of a cell given by its index along axis a and its position in the two
// other axes (p along (a + 1) % 3, q along (a + 2) % 3).
inline std::int64_t lin(const BlockArrays& A, int a, int m, int p, int q) {
  return m * A.S[a] + p * A.S[(a + 1) % 3] + q * A.S[(a + 2) % 3];
}

// The tiles of for_plane_lines: tile(first, last) for each tile of planes first..last, which
// takes the tile's lines itself, in for_plane_lines' order (a sweep that solves several of them
// at once sees where a tile's lines end).
template <class Tile>
void for_plane_tiles(bool parallel, int team, int t, int p_lo, int p_hi, Tile&& tile) {
  const int threads = team > 0 ? team : omp_get_max_threads();
  const bool shared = parallel && threads > 1;
  const int planes = p_hi - p_lo + 1;
  if (planes <= 0) return;
  // Across x, a tile of up to 16 planes (a cache line of 4-byte reals), four tiles per thread
  // at least; across y or z a plane on its own.
  const int width = t != 0 ? 1 : std::clamp(planes / (4 * (shared ? threads : 1)), 1, 16);
  const int tiles = (planes + width - 1) / width;
  auto run = [&](int n_tile) {
    const int first = p_lo + n_tile * width;
    tile(first, std::min(p_hi, first + width - 1));
  };
  if (!shared) {
    for (int n_tile = 0; n_tile < tiles; ++n_tile) run(n_tile);
    return;
  }
  linear::regions_in_teams().fetch_add(1, std::memory_order_relaxed);
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
  for (int n_tile = 0; n_tile < tiles; ++n_tile) run(n_tile);
}

// Runs line(n, p) for every line of a sweep: planes p = p_lo..p_hi of axis t (in parallel),
// in each plane the lines n = n_lo..n_hi in that order. The lines of different planes touch
// different entries only, so the order among planes changes no result. When t is x the planes
// are neighbours in memory: they are taken in tiles, a tile's planes one after the other for
// each n, so consecutive lines share their cache lines instead of one line per plane pass.
// The planes (tiles) are handed out one at a time to whichever thread is free: their work
// differs with the bodies they cross, and equal shares fixed in advance left threads idle at the
// region's end. `team` is the thread count (0: the current default).
template <class Line>
void for_plane_lines(bool parallel, int team, int t, int p_lo, int p_hi, int n_lo, int n_hi, Line&& line) {
  for_plane_tiles(parallel, team, t, p_lo, p_hi, [&](int first, int last) {
    for (int n = n_lo; n <= n_hi; ++n)
      for (int p = first; p <= last; ++p) line(n, p);
  });
}

}  // namespace solver::flow

namespace solver::flow {

// Line starts of the sweeps: entry 1 (the block) starts every line at its first cell, every
// other entry that is not porous right after its high side along the sweep axis. Two bodies
// whose boxes end at the same index would start the same runs twice; a line is swept only for
// the first entry that starts it. The earlier entries sharing a start, and those of them that
// reach the entry's lines, come from the block's index of starts (elements/earlier_starts.hpp).
class LineStarts {
 public:
  // Prepares entry e of block ib for sweeps along axis a (lines over the two other axes).
  LineStarts() = default;
  LineStarts(std::int32_t ib, std::int32_t e, int a);
  bool skip() const { return skip_; }  // porous entries start no runs
  int start() const { return start_; }
  // Whether an earlier entry already starts the line through (p, q) (p along (a + 1) % 3, q
  // along (a + 2) % 3) at the same cell. Inline for the usual entry whose lines no earlier entry
  // of its start reaches: every line of every sweep asks.
  bool taken(int p, int q) const {
    if (n_same_ == 0) return false;
    if (p >= near_lo_[0] && p <= near_hi_[0] && q >= near_lo_[1] && q <= near_hi_[1] && n_near_ == 0) return false;
    return taken_by_earlier(p, q);
  }

 private:
  bool taken_by_earlier(int p, int q) const;
  std::int32_t ib_ = 0;
  int a_ = 0, start_ = 0;
  bool skip_ = false;
  int n_same_ = 0;                  // earlier entries with the same start
  const std::int32_t* same_ = nullptr;  // all of them, ascending
  int n_near_ = 0;                  // those whose box reaches the lines near the entry's box
  const std::int32_t* near_ = nullptr;
  int near_lo_[2] = {0, 0}, near_hi_[2] = {-1, -1};  // the entry's lines, one more on each side
};

// The entries of a block that start the lines of a sweep along axis a, each with its LineStarts,
// by the tiles of planes across axis t that they meet (elements/entry_tiles.hpp): formed once a
// sweep, outside its region, in lists that only grow.
class SweepEntries {
 public:
  void form(const BlockArrays& A, int a, int t, int team);
  const LineStarts& starts(std::int32_t e) const { return starts_[static_cast<std::size_t>(e)]; }
  const EntryTiles& tiles() const { return tiles_; }

 private:
  std::vector<LineStarts> starts_;
  EntryTiles tiles_;
};

// The calling thread's lists, which its sweeps take in turn (none runs inside another's lines).
SweepEntries& sweep_entries();

// Runs part(v, starts, first, last) for every entry v (with its line starts) of each tile of
// `entries`, planes first..last being the part of the tile within v's box: the tiles shared in
// one region (a tile at a time to whichever thread is free), the entries of a tile in list
// order. Within a plane the lines therefore come in the order of one region per entry.
template <class Part>
void for_entry_tiles(bool parallel, int team, std::int32_t ib, const SweepEntries& entries, int t, Part&& part) {
  const EntryTiles& tiles = entries.tiles();
  const int threads = team > 0 ? team : omp_get_max_threads();
  auto run = [&](int k) {
    for (const std::int32_t e : tiles.entries(k)) {
      const VolElem& v = VolElemList(e, ib);
      const int first = std::max(tiles.first(k), EntryTiles::box_lo(v, t));
      const int last = std::min(tiles.last(k), EntryTiles::box_hi(v, t));
      if (first <= last) part(v, entries.starts(e), first, last);
    }
  };
  const int n_tiles = tiles.tiles();
  if (!(parallel && threads > 1 && n_tiles > 1)) {
    for (int k = 0; k < n_tiles; ++k) run(k);
    return;
  }
  linear::regions_in_teams().fetch_add(1, std::memory_order_relaxed);
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
  for (int k = 0; k < n_tiles; ++k) run(k);
}

// The entries' lines of a sweep along axis a over planes across t, as for_plane_lines takes
// them for one entry: line(v, starts, n, p) for n = n_lo(v)..n_hi(v) of each tile's planes.
template <class Line>
void for_entry_lines(const BlockArrays& A, int team, const SweepEntries& entries, int t, int n_axis, int n_less,
                     Line&& line) {
  for_entry_tiles(A.parallel, team, A.ib, entries, t,
                  [&](const VolElem& v, const LineStarts& starts, int first, int last) {
                    const int n_lo = EntryTiles::box_lo(v, n_axis) - n_less, n_hi = EntryTiles::box_hi(v, n_axis);
                    for (int n = n_lo; n <= n_hi; ++n)
                      for (int p = first; p <= last; ++p) line(v, starts, n, p);
                  });
}

}  // namespace solver::flow
