// What every turbulence kernel reads of the current block: the code arrays, the metrics per
// axis, the boundary-derivative and extrapolation weights, and the walk along grid lines.
// Axes are numbered 0 x, 1 y, 2 z; a grid line along an axis is fixed by the two other
// indices, and position p on it is the index along the axis.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "codes/code_word.hpp"
#include "elements/earlier_starts.hpp"
#include "elements/entry_tiles.hpp"
#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "stores/bnd_deriv.hpp"

namespace solver::turb {

using Codes = FieldView<const std::int32_t>;

// A grid line of the current block along `axis`: element p of any block array is at
// origin + p * stride of its data.
struct GridLine {
  int axis = 0;
  std::int64_t origin = 0;
  std::int64_t stride = 1;
  std::array<int, 3> base{};  // the cell with index 0 along the axis

  template <typename T>
  T& at(const FieldView<T>& f, int p) const {
    return f.data()[origin + stride * p];
  }
  // Indices (i, j, k) of position p.
  std::array<int, 3> cell(int p) const {
    std::array<int, 3> c = base;
    c[static_cast<std::size_t>(axis)] = p;
    return c;
  }
};

// The line along `axis` through cell c (its index along the axis is ignored).
template <typename T>
GridLine Line_Through(const FieldView<T>& shape, int axis, std::array<int, 3> c) {
  GridLine line;
  line.axis = axis;
  c[static_cast<std::size_t>(axis)] = 0;
  line.base = c;
  line.origin = shape.index(c[0], c[1], c[2]);
  line.stride = axis == 0 ? 1 : axis == 1 ? shape.row_stride() : shape.plane_stride();
  return line;
}

// One-sided derivative weights of the face (WF), the cell (WP) and the next cell inward (WN) at
// side `high` (false: low face) of cell p along axis a of the current block: their sum with the
// values, over the cell width, is the derivative at the face pointing into the cell.
struct SideWeights {
  double face, near, far;
};
SideWeights Side_Weights(int a, int p, bool high);

struct AxisMetrics {
  const OffsetVector<double>* width;        // cell widths 0..N+1
  const OffsetVector<double>* inv_width;    // their inverses
  const OffsetVector<double>* inv_spacing;  // inverse centre distance of face f (cells f, f+1), 0..N
  int n;                                    // cells along the axis
  // The block's one-sided derivative weights of the low (0) and high (1) faces, cell p at [p]:
  // the cell functions read them at every face, where a look-up through the store cost a call.
  BndDerivLine sides[2] = {};
};

// The current block's codes and metrics.
struct BlockGeometry {
  Codes cell;
  std::array<Codes, 3> face;
  std::array<AxisMetrics, 3> axis;
  std::int32_t ib = 1;

  double width(int a, int p) const { return (*axis[a].width)[p]; }
  double inv_width(int a, int p) const { return (*axis[a].inv_width)[p]; }
  double inv_spacing(int a, int f) const { return (*axis[a].inv_spacing)[f]; }
  int n(int a) const { return axis[a].n; }
  // Side_Weights of this block, read from the geometry's own lines.
  SideWeights weights(int a, int p, bool high) const {
    const BndDerivLine& w = axis[a].sides[high ? 1 : 0];
    return w.A ? SideWeights{w.A[p], w.B[p], w.C[p]} : Side_Weights(a, p, high);
  }
};

BlockGeometry Current_Geometry();

// The task's extrapolation pair (1.5, -0.5 with bExtr3, else 1, 0): a face value
// E1 phi(P) + E2 phi(next inward).
struct Extrapolation {
  double e1, e2;
};
Extrapolation Extrapolation_Weights();

// The runs of plain-fluid cells that the turbulence kernels sweep, found from the block's
// volume-element list: for entry e the lines of its box along the other two axes, each starting
// at the block's first cell (entry 1) or at the first cell past the element's high face; the
// run goes on while cells are plain fluid. A run that two overlapping elements both reach
// (same start, both boxes cover the line) belongs to the first of them only, so it is swept once.
struct Run {
  GridLine line;
  int first = 0, last = 0;  // cells first..last along line.axis
};

// Start of entry e's runs along `axis` and its box ranges along the two other axes
// (outer = (axis + 1) % 3 ... as the caller orders them).
struct EntryLines {
  int start = 0;
  std::array<int, 3> lo{}, hi{};
  bool has_twin = false;  // an earlier element starts runs at the same place
  std::int32_t entry = 0;
  EarlierStarts earlier;  // those elements, and those of them that reach the entry's lines
};
EntryLines Entry_Lines(std::int32_t entry, int axis);
std::int32_t Entry_Count();
// True when an earlier element than `lines.entry` reaches the run that starts at `lines.start`
// on the line through `c`.
bool Reached_Earlier(const EntryLines& lines, int axis, const std::array<int, 3>& c);

// The run of the line through c (fixed indices) from `lines.start`, or false when the start
// cell is not plain fluid or the run belongs to an earlier element.
bool Find_Run(const BlockGeometry& g, const EntryLines& lines, int axis, const std::array<int, 3>& c, Run& run);

}  // namespace solver::turb

#include <algorithm>
#include <omp.h>

#include "core/thread_count.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit/team_regions.hpp"
#include "numkit/team_size.hpp"

namespace solver::turb {

// Visits every run along `axis` on the calling thread, lines of each entry taken with the
// `outer` index outside and the `inner` index inside.
template <class Visit>
void For_Runs_Serial(const BlockGeometry& g, int axis, int outer, int inner, Visit&& visit) {
  const std::int32_t count = Entry_Count();
  for (std::int32_t e = 1; e <= count; ++e) {
    const EntryLines lines = Entry_Lines(e, axis);
    for (int o = lines.lo[static_cast<std::size_t>(outer)]; o <= lines.hi[static_cast<std::size_t>(outer)]; ++o)
      for (int in = lines.lo[static_cast<std::size_t>(inner)]; in <= lines.hi[static_cast<std::size_t>(inner)]; ++in) {
        std::array<int, 3> c{};
        c[static_cast<std::size_t>(outer)] = o;
        c[static_cast<std::size_t>(inner)] = in;
        Run run;
        if (Find_Run(g, lines, axis, c, run)) visit(run);
      }
  }
}

// Whether the current block is large enough for its turbulence kernels to run in parallel.
inline bool Block_WorthParallel() {
  const GridBlock& g = grid();
  return linear::block_takes_teams(g.cNi, g.cNj, g.cNk);
}

// Threads of the kernels: one for a small block, else the team in force (a step sets it to the
// processors the rest of the machine leaves free), at most the run's thread count, by which
// the per-thread work rows are sized.
inline int Sweep_Team() {
  if (!Block_WorthParallel()) return 1;
  return std::max(1, std::min<int>(threads().NThreads, omp_get_max_threads()));
}

// The team of one turbulence step or pass over the current block, for its lifetime.
class StepTeam {
 public:
  StepTeam() : team_(Block_WorthParallel()) {}

 private:
  linear::SolveTeam team_;
};

// The entries' lines along an axis (Entry_Lines) of the current block, by the planes across
// `split` that their boxes meet (elements/entry_tiles.hpp): formed once a sweep, outside its
// region, in lists that only grow.
class RunEntries {
 public:
  void form(int axis, int split);
  const EntryLines& lines(std::int32_t e) const { return lines_[static_cast<std::size_t>(e)]; }
  const EntryTiles& planes() const { return planes_; }

 private:
  std::vector<EntryLines> lines_;
  EntryTiles planes_;
};

// The calling thread's lists, which its sweeps take in turn (none runs inside another's runs).
RunEntries& Run_Entries();

// Visits every run along `axis` in parallel: one region for the block, its planes across `split`
// handed out one at a time to whichever thread is free (a thread that shares its processor with
// a busy program then takes fewer planes instead of holding the others up), each plane's entries
// in list order and their `inner` index walked by that thread. visit(run, t) gets the 0-based
// thread number t. Each line is handled whole by one thread, and a plane's lines come in the
// order of the entries, so results do not depend on the threads.
template <class Visit>
void For_Runs_Parallel(const BlockGeometry& g, int axis, int split, int inner, Visit&& visit) {
  const int team = Sweep_Team();
  RunEntries& entries = Run_Entries();
  entries.form(axis, split);
  const EntryTiles& planes = entries.planes();
  auto plane = [&](int k) {
    const int t = omp_get_thread_num();
    const int o = planes.first(k);
    for (const std::int32_t e : planes.entries(k)) {
      const EntryLines& lines = entries.lines(e);
      for (int in = lines.lo[static_cast<std::size_t>(inner)]; in <= lines.hi[static_cast<std::size_t>(inner)]; ++in) {
        std::array<int, 3> c{};
        c[static_cast<std::size_t>(split)] = o;
        c[static_cast<std::size_t>(inner)] = in;
        Run run;
        if (Find_Run(g, lines, axis, c, run)) visit(run, t);
      }
    }
  };
  const int n_planes = planes.tiles();
  if (team <= 1 || n_planes <= 1) {
    for (int k = 0; k < n_planes; ++k) plane(k);
    return;
  }
  linear::regions_in_teams().fetch_add(1, std::memory_order_relaxed);
#pragma omp parallel for schedule(dynamic) num_threads(team)
  for (int k = 0; k < n_planes; ++k) plane(k);
}

// Row `thread` (0-based) of line work array n (1..7) of the current block, addressed by
// position 0..Lmax (position -1 exists too).
double* Work_Row(int n, int thread);

}  // namespace solver::turb
