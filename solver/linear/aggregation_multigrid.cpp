#include "linear/aggregation_multigrid.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>

#include "linear/multigrid_sweeps.hpp"
#include "linear/multigrid_transfer.hpp"
#include "numkit/team_regions.hpp"

namespace solver::linear {
namespace {

// The coarsest level is solved directly; coarsening stops at this many cells.
constexpr std::int64_t kCoarsestCells = 64;
constexpr int kMaxLevels = 40;
// Red-black sweeps before and after each coarse correction: two cut the iterations by about a
// tenth at a third more cost a cycle (the Poisson cube of a million cells: 0.38 s a solve with
// one, 0.52 s with two).
constexpr int kSweeps = 1;
// An axis is paired where its couplings are at least this share of the cell's largest ...
constexpr double kStrongShare = 0.5;
// ... in at least this share of the cells (the axis strong in most cells is always paired).
constexpr double kStrongCells = 0.9;
// Where the axis strong in most cells is the level's only strong one but another is strong in
// at least this share of the cells (a board's strips, thin across one axis here and another
// there), lines along every axis are swept in turn ...
constexpr double kAlternateCells = 0.1;
// ... on levels of at least this many cells along every axis.
constexpr int kAlternateAxisCells = 4;
// Two Krylov steps solve a coarse level only where it has at least this many times fewer
// cells than the one above: after a pairing along one axis alone a single cycle costs less.
constexpr std::int64_t kKrylovRatio = 4;
// The second Krylov step is left out when the first has cut the residual's norm to this share.
constexpr double kKrylovEnough = 0.25;

// The coarse levels of a fine level that runs on the team take the team too from this many
// cells: on the fan box of 42,875 cells the first coarse level ran on the calling thread while
// three threads waited (the pressure solve 1.59 / 1.32 s, the smallest of five runs each on four
// threads, with the levels from 5,000 cells on the team). Every sweep shares whole planes, so the
// results are the same on any team.
constexpr std::int64_t kCoarseTeamCells = 5000;

// For its lifetime, the levels below a fine level on the team take teams from kCoarseTeamCells
// (or the lower threshold a test has set). The kernels read the threshold on the calling thread
// before they start a region, never inside one.
class CoarseLevelsTeam {
 public:
  explicit CoarseLevelsTeam(bool fine_on_team) : saved_(min_parallel_cells()) {
    if (fine_on_team) min_parallel_cells() = std::min(saved_, kCoarseTeamCells);
  }
  ~CoarseLevelsTeam() { min_parallel_cells() = saved_; }
  CoarseLevelsTeam(const CoarseLevelsTeam&) = delete;
  CoarseLevelsTeam& operator=(const CoarseLevelsTeam&) = delete;

 private:
  std::int64_t saved_;
};

std::int64_t cells_of(int ni, int nj, int nk) {
  return static_cast<std::int64_t>(ni) * nj * nk;
}

using transfer_detail::Span1;
using transfer_detail::span_of;

// How a level with matrix a is coarsened: pairs along its strong axes (see kStrongShare) of more
// than one cell; where only one axis is strong (flat cells) the level's sweeps solve lines along
// it and the cells are paired along every axis, which keeps the coarse cells as flat as the fine
// ones; runs of four where one axis alone has more than one cell.
struct Coarsening {
  std::array<int, 3> group{1, 1, 1};
  int line = -1;
  bool alternate = false;  // the sweeps solve lines along the other axes as well
  // Per axis and plane of cells: the coupled cells, and those coupled across the plane far
  // more weakly than along both other axes (see kWeakAcross).
  std::array<std::vector<std::int32_t>, 3> plane_cells, plane_flat_across;
};

// Where the sweeps solve lines along every axis in turn, a plane of cells is left unpaired
// across it where at least kKeepPlaneShare of its cells couple across it by less than
// kWeakAcross of their coupling along either other axis. No line smooths an error that changes
// from plane to plane across such cells, and a pair's one value cannot hold it: the wide cells
// of a board's margins beside its strips, coupled across ten thousand times more weakly than
// along, had held most of the slow error of the 10,000-block board's pressure (41 cycles on its
// first pass, 77 to 98 on later ones and a hand-over to the incomplete factor; 6 to 13 with
// the margins' planes unpaired). Other grids pair every plane as before.
constexpr double kKeepPlaneShare = 0.5;
constexpr double kWeakAcross = 0.1;

// The runs of cells along axis d of n cells: pairs, except that a plane kept apart (see
// kKeepPlaneShare) makes a coarse cell of its own. Leaves `runs` even where no plane is.
void plane_runs(const Coarsening& c, int d, int n, CellGroups& runs) {
  const auto u = static_cast<std::size_t>(d);
  const auto kept = [&](int p) {
    const auto q = static_cast<std::size_t>(p);
    return c.plane_cells[u][q] > 0 &&
           static_cast<double>(c.plane_flat_across[u][q]) >= kKeepPlaneShare * static_cast<double>(c.plane_cells[u][q]);
  };
  bool any = false;
  for (int p = 1; p <= n && !any; ++p) any = kept(p);
  if (!any) return;
  std::vector<int>& first = runs.first[u];
  std::vector<int>& coarse = runs.coarse[u];
  first.assign(1, 0);
  coarse.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int p = 1; p <= n;) {
    first.push_back(p);
    const int m = static_cast<int>(first.size()) - 1;
    const int len = p < n && !kept(p) && !kept(p + 1) ? 2 : 1;
    for (int q = p; q < p + len; ++q) coarse[static_cast<std::size_t>(q)] = m;
    p += len;
  }
  first.push_back(n + 1);
}

template <class T>
Coarsening cell_groups(const SevenPointMatrix<T>& a) {
  const int ni = a.ap.ni(), nj = a.ap.nj(), nk = a.ap.nk();
  const std::array<int, 3> n{ni, nj, nk};
  std::array<std::int64_t, 3> strong{};
  std::int64_t coupled = 0;
  Coarsening c;
  for (std::size_t d = 0; d < 3; ++d) {
    c.plane_cells[d].assign(static_cast<std::size_t>(n[d]) + 1, 0);
    c.plane_flat_across[d].assign(static_cast<std::size_t>(n[d]) + 1, 0);
  }
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const std::array<double, 3> cw{
            ni > 1 ? std::abs(double(a.aw(i, j, k))) + std::abs(double(a.aw(i + 1, j, k))) : 0.0,
            nj > 1 ? std::abs(double(a.as(i, j, k))) + std::abs(double(a.as(i, j + 1, k))) : 0.0,
            nk > 1 ? std::abs(double(a.ab(i, j, k))) + std::abs(double(a.ab(i, j, k + 1))) : 0.0};
        const double m = std::max({cw[0], cw[1], cw[2]});
        if (!(m > 0.0)) continue;
        ++coupled;
        std::array<bool, 3> is{};
        for (std::size_t d = 0; d < 3; ++d) {
          is[d] = cw[d] >= kStrongShare * m;
          if (is[d]) ++strong[d];
        }
        const std::array<int, 3> at{i, j, k};
        for (std::size_t d = 0; d < 3; ++d) {
          const auto q = static_cast<std::size_t>(at[d]);
          ++c.plane_cells[d][q];
          if (cw[d] < kWeakAcross * std::min(cw[(d + 1) % 3], cw[(d + 2) % 3])) ++c.plane_flat_across[d][q];
        }
      }
  std::array<bool, 3> pair{};
  int best = -1;
  for (int d = 0; d < 3; ++d) {
    const auto u = static_cast<std::size_t>(d);
    if (n[u] < 2) continue;
    if (best < 0 || strong[u] > strong[static_cast<std::size_t>(best)]) best = d;
    pair[u] = static_cast<double>(strong[u]) >= kStrongCells * static_cast<double>(coupled);
  }
  if (best >= 0) pair[static_cast<std::size_t>(best)] = true;
  const int strong_count = int(pair[0]) + int(pair[1]) + int(pair[2]);
  const int long_axes = int(n[0] > 1) + int(n[1] > 1) + int(n[2] > 1);
  if (strong_count == 1 && long_axes > 1) {
    c.line = best;
    // Only a level of at least kAlternateAxisCells along every axis: on a one-layer level, or
    // one of two cells across (a plate's span), the one line axis serves (the wall-graded
    // plate's cells took a pass more with lines along both).
    const bool thick = n[0] >= kAlternateAxisCells && n[1] >= kAlternateAxisCells && n[2] >= kAlternateAxisCells;
    for (int d = 0; d < 3 && thick; ++d) {
      const auto u = static_cast<std::size_t>(d);
      if (d != best && static_cast<double>(strong[u]) >= kAlternateCells * static_cast<double>(coupled))
        c.alternate = true;
    }
    for (std::size_t d = 0; d < 3; ++d)
      if (n[d] > 1) c.group[d] = 2;
    return c;
  }
  for (std::size_t d = 0; d < 3; ++d)
    if (pair[d]) c.group[d] = strong_count == 1 && n[d] >= 4 ? 4 : 2;
  return c;
}

// The coarse matrix c of the fine matrix f: each coarse coupling the sum of the fine couplings
// across the face between two groups of cells, the coarse diagonal the sum of the group's
// diagonals and twice its couplings inside, leaving out the rows that couple to nothing.
template <class T>
void galerkin(const SevenPointMatrix<T>& f, MultigridLevel& c, double sign) {
  const int fi = f.ap.ni(), fj = f.ap.nj(), fk = f.ap.nk();
  const auto ap = c.ap.view(), aw = c.aw.view(), as = c.as.view(), ab = c.ab.view();
  parallel_for(worth_parallel(ap), 1, c.nk, [&](int kc) {
    const Span1 ks = c.runs.span(2, kc, fk);
    for (int jc = 1; jc <= c.nj; ++jc) {
      const Span1 js = c.runs.span(1, jc, fj);
      for (int ic = 1; ic <= c.ni; ++ic) {
        const Span1 is = c.runs.span(0, ic, fi);
        double d = 0.0, w = 0.0, s = 0.0, b = 0.0;
        for (int k = ks.lo; k <= ks.hi; ++k)
          for (int j = js.lo; j <= js.hi; ++j)
            for (int i = is.lo; i <= is.hi; ++i) {
              const double cw = double(f.aw(i, j, k)), cs = double(f.as(i, j, k)), cb = double(f.ab(i, j, k));
              // A row coupled to nothing (a solid cell's identity row in the pressure system)
              // is solved by the smoother alone; its diagonal would pin its group's value.
              if (cw == 0.0 && cs == 0.0 && cb == 0.0 && double(f.aw(i + 1, j, k)) == 0.0 &&
                  double(f.as(i, j + 1, k)) == 0.0 && double(f.ab(i, j, k + 1)) == 0.0)
                continue;
              d += double(f.ap(i, j, k));
              if (i > is.lo) d += 2.0 * cw; else w += cw;
              if (j > js.lo) d += 2.0 * cs; else s += cs;
              if (k > ks.lo) d += 2.0 * cb; else b += cb;
            }
        ap(ic, jc, kc) = sign * d;
        aw(ic, jc, kc) = sign * w;
        as(ic, jc, kc) = sign * s;
        ab(ic, jc, kc) = sign * b;
      }
    }
  });
}

// y = A x, or with `minus_from` y = minus_from - A x.
template <class T, class B>
void product(const SevenPointMatrix<T>& a, Field3<const double> x, Field3<double> y, Field3<const B> minus_from,
             bool residual) {
  const int ni = x.ni(), nj = x.nj(), nk = x.nk();
  const std::ptrdiff_t sj = x.row_stride(), sk = x.plane_stride();
  parallel_for(worth_parallel(x), 1, nk, [&](int k) {
    for (int j = 1; j <= nj; ++j) {
      const T *ap = a.ap.row(j, k), *aw = a.aw.row(j, k), *as = a.as.row(j, k), *an = a.as.row(j + 1, k),
              *ab = a.ab.row(j, k), *au = a.ab.row(j, k + 1);
      const double* xx = x.row(j, k);
      double* yy = y.row(j, k);
      const B* bb = residual ? minus_from.row(j, k) : nullptr;
#pragma omp simd
      for (int i = 1; i <= ni; ++i) {
        const double v = double(ap[i]) * xx[i] + double(aw[i]) * xx[i - 1] + double(aw[i + 1]) * xx[i + 1] +
                         double(as[i]) * xx[i - sj] + double(an[i]) * xx[i + sj] + double(ab[i]) * xx[i - sk] +
                         double(au[i]) * xx[i + sk];
        yy[i] = residual ? double(bb[i]) - v : v;
      }
    }
  });
}

void zero(Field3<double> x) { std::fill_n(x.data(), x.size(), 0.0); }

// The sweeps along a level's cross lines: after the level's own sweep before a correction
// (colours 0 then 1, the first line axis first), before it after the correction (the reverse),
// so the cycle stays symmetric. Returns the colours swept.
template <class T, class B>
int cross_sweeps(const SevenPointMatrix<T>& a, const std::array<LineFactor, 2>& cross, Field3<const B> b,
                 Field3<double> x, bool after, bool lanes) {
  int colours = 0;
  for (std::size_t m = 0; m < cross.size(); ++m) {
    const LineFactor& f = cross[after ? cross.size() - 1 - m : m];
    if (!f.on()) continue;
    smooth_lines(a, f, b, x, after ? 1 : 0, false, lanes);
    smooth_lines(a, f, b, x, after ? 0 : 1, false, lanes);
    colours += 2;
  }
  return colours;
}

// The line axis whose colours the first sweep after a correction takes (-1: points).
int first_axis_after(const LineFactor& lines, const std::array<LineFactor, 2>& cross) {
  if (cross[1].on()) return cross[1].axis;
  if (cross[0].on()) return cross[0].axis;
  return lines.axis;
}

double sum_of(Field3<const double> a, Field3<const double> b, std::vector<double>& partial) {
  return dot<double, double>(a, b, std::span<double>(partial));
}

// Whether a's inner values (ap, aw, as and ab, row by row) are, bit for bit, those keep_values
// kept: the levels are refreshed when they are not. A pressure matrix made once is asked about
// every pass; a 64-bit summary of its four arrays, formed and matched each time, read the same
// values at four times the instructions (and could match values that differ).
template <class T>
bool values_kept(const SevenPointMatrix<T>& a, const std::vector<T>& kept, std::vector<char>& same) {
  const int ni = a.ap.ni(), nj = a.ap.nj(), nk = a.ap.nk();
  const Field3<const T>* fields[4] = {&a.ap, &a.aw, &a.as, &a.ab};
  const std::size_t row = static_cast<std::size_t>(ni) * 4;
  same.assign(static_cast<std::size_t>(nk) + 1, 1);
  parallel_for(worth_parallel(a.ap), 1, nk, [&](int k) {
    for (int j = 1; j <= nj; ++j) {
      const T* at = kept.data() + ((static_cast<std::size_t>(k) - 1) * nj + (j - 1)) * row;
      for (const Field3<const T>* f : fields) {
        if (std::memcmp(f->row(j, k) + 1, at, sizeof(T) * static_cast<std::size_t>(ni)) != 0) {
          same[static_cast<std::size_t>(k)] = 0;
          return;
        }
        at += ni;
      }
    }
  });
  return std::all_of(same.begin(), same.end(), [](char c) { return c != 0; });
}

template <class T>
void keep_values(const SevenPointMatrix<T>& a, std::vector<T>& kept) {
  const int ni = a.ap.ni(), nj = a.ap.nj(), nk = a.ap.nk();
  const Field3<const T>* fields[4] = {&a.ap, &a.aw, &a.as, &a.ab};
  kept.resize(static_cast<std::size_t>(ni) * nj * nk * 4);
  T* to = kept.data();
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (const Field3<const T>* f : fields) to = std::copy_n(f->row(j, k) + 1, ni, to);
}

bool& lanes_flag() {
  static bool on = true;
  return on;
}
}  // namespace

void Set_MultigridLanes(bool on) { lanes_flag() = on; }
bool MultigridLanes() { return lanes_flag(); }

void prolong_add(const CellGroups& group, Field3<const double> coarse, Field3<double> fine, int line_axis) {
  const int ni = fine.ni(), nj = fine.nj(), nk = fine.nk();
  const int* to_coarse = group.even(0) ? nullptr : group.coarse[0].data();
  parallel_for(worth_parallel(fine), 1, nk, [&](int k) {
    const int kc = group.of(2, k);
    for (int j = 1; j <= nj; ++j) {
      const double* from = coarse.row(group.of(1, j), kc);
      double* to = fine.row(j, k);
      const int g = group.size[0];
      if (line_axis == 0) {
        // Lines along i: a row is of one colour.
        if (((j + k) & 1) != 0) continue;
        if (to_coarse) {
          for (int i = 1; i <= ni; ++i) to[i] += from[to_coarse[i]];
        } else if (g == 1) {
#pragma omp simd
          for (int i = 1; i <= ni; ++i) to[i] += from[i];
        } else if (g == 2) {
#pragma omp simd
          for (int i = 1; i <= ni; ++i) to[i] += from[(i + 1) / 2];
        } else {
          for (int i = 1; i <= ni; ++i) to[i] += from[(i - 1) / g + 1];
        }
        continue;
      }
      // The parity of the indices other than i that colour 0 sums with i's to an even number.
      const int across = line_axis == 1 ? k : line_axis == 2 ? j : j + k;
      const int first = 2 - (across & 1);
      if (to_coarse)
        for (int i = first; i <= ni; i += 2) to[i] += from[to_coarse[i]];
      else if (g == 1)
        for (int i = first; i <= ni; i += 2) to[i] += from[i];
      else if (g == 2)
        // Cells first, first + 2, ... lie in coarse cells 1, 2, ... in turn.
        for (int i = first, m = 1; i <= ni; i += 2, ++m) to[i] += from[m];
      else
        for (int i = first; i <= ni; i += 2) to[i] += from[(i - 1) / g + 1];
    }
  });
}

template void residual_restrict<float, float>(const SevenPointMatrix<float>&, Field3<const double>, Field3<const float>,
                                              const CellGroups&, Field3<double>, double, bool);
template void residual_restrict<double, double>(const SevenPointMatrix<double>&, Field3<const double>,
                                                Field3<const double>, const CellGroups&, Field3<double>,
                                                double, bool);
template void smooth_colour<double, double>(const SevenPointMatrix<double>&, const LineFactor&, Field3<const double>,
                                            Field3<double>, int, bool, bool);
template void factor_lines<double>(const SevenPointMatrix<double>&, LineFactor&);

template <class Real>
void AggregationMultigrid<Real>::prepare(const SevenPointMatrix<Real>& a) {
  const int ni = a.ap.ni(), nj = a.ap.nj(), nk = a.ap.nk();
  fine_ = a;
  if (ni != ni_ || nj != nj_ || nk != nk_ || setups_ == 0) {
    build_levels(a);
    keep_values(a, kept_);
    ++setups_;
    return;
  }
  if (values_kept(a, kept_, kept_planes_)) return;
  keep_values(a, kept_);
  fill_values(a);
  ++refreshes_;
}

template <class Real>
void AggregationMultigrid<Real>::build_levels(const SevenPointMatrix<Real>& a) {
  ni_ = a.ap.ni();
  nj_ = a.ap.nj();
  nk_ = a.ap.nk();
  coarse_.clear();
  x0_ = Grid3<double>(ni_, nj_, nk_);
  prev_r_ = Grid3<double>(ni_, nj_, nk_);
  // The pairing of each level follows the strength of the couplings of the level above, so the
  // levels are made one after the other with their values.
  // The pressure correction's matrix is negative definite (its diagonal below zero): the coarse
  // levels hold its negative, so that their Krylov steps and the dense Cholesky factor see a
  // positive definite matrix, and take the negated residual.
  double diagonal = 0.0;
  for (int k = 1; k <= nk_; ++k)
    for (int j = 1; j <= nj_; ++j)
      for (int i = 1; i <= ni_; ++i)
        if (a.aw(i, j, k) != Real(0) || a.as(i, j, k) != Real(0) || a.ab(i, j, k) != Real(0) ||
            a.aw(i + 1, j, k) != Real(0) || a.as(i, j + 1, k) != Real(0) || a.ab(i, j, k + 1) != Real(0))
          diagonal += double(a.ap(i, j, k));
  sign_ = diagonal < 0.0 ? -1.0 : 1.0;
  std::array<int, 3> n{ni_, nj_, nk_};
  Coarsening next = cell_groups(a);
  fine_lines_ = LineFactor{};
  fine_cross_ = {};
  coarse_.reserve(kMaxLevels);
  while (cells_of(n[0], n[1], n[2]) > kCoarsestCells && static_cast<int>(coarse_.size()) < kMaxLevels &&
         next.group[0] * next.group[1] * next.group[2] > 1) {
    // The level above sweeps lines where its cells are flat.
    LineFactor& lines = coarse_.empty() ? fine_lines_ : coarse_.back().lines;
    std::array<LineFactor, 2>& cross = coarse_.empty() ? fine_cross_ : coarse_.back().cross;
    lines.axis = next.line;
    cross = {};
    if (next.alternate)
      for (int d = 0, m = 0; d < 3; ++d)
        if (d != next.line && n[static_cast<std::size_t>(d)] > 1) cross[static_cast<std::size_t>(m++)].axis = d;
    MultigridLevel c;
    c.group = next.group;
    c.runs = CellGroups(next.group);
    if (next.alternate)
      for (int d = 0; d < 3; ++d)
        if (next.group[static_cast<std::size_t>(d)] == 2) plane_runs(next, d, n[static_cast<std::size_t>(d)], c.runs);
    // Every plane kept apart would make the level the one above again: then even pairs.
    if (cells_of(c.runs.count(0, n[0]), c.runs.count(1, n[1]), c.runs.count(2, n[2])) == cells_of(n[0], n[1], n[2]))
      c.runs = CellGroups(next.group);
    for (int d = 0; d < 3; ++d) n[static_cast<std::size_t>(d)] = c.runs.count(d, n[static_cast<std::size_t>(d)]);
    c.ni = n[0];
    c.nj = n[1];
    c.nk = n[2];
    for (Grid3<double>* g : {&c.ap, &c.aw, &c.as, &c.ab, &c.rhs, &c.x, &c.c1, &c.v1, &c.c2, &c.v2, &c.r2})
      *g = Grid3<double>(c.ni, c.nj, c.nk);
    if (coarse_.empty()) galerkin(a, c, sign_);
    else galerkin(coarse_.back().matrix(), c, 1.0);
    coarse_.push_back(std::move(c));
    next = cell_groups(coarse_.back().matrix());
  }
  factor_all_lines();
  // The fine residual is stored only where the fine level is the coarsest; otherwise it goes
  // straight into the coarse right-hand side.
  res0_ = coarse_.empty() ? Grid3<double>(ni_, nj_, nk_) : Grid3<double>();
  // Two sets of plane sums (apply forms two sums at once); the coarse levels have fewer planes.
  partial_.assign(2 * (static_cast<std::size_t>(nk_) + 2), 0.0);
  kept_planes_.reserve(static_cast<std::size_t>(nk_) + 1);
  factor_coarsest();
}

template <class Real>
void AggregationMultigrid<Real>::fill_values(const SevenPointMatrix<Real>& a) {
  for (std::size_t l = 0; l < coarse_.size(); ++l) {
    if (l == 0) galerkin(a, coarse_[0], sign_);
    else galerkin(coarse_[l - 1].matrix(), coarse_[l], 1.0);
  }
  factor_all_lines();
  factor_coarsest();
}

template <class Real>
void AggregationMultigrid<Real>::factor_all_lines() {
  factor_lines(fine_, fine_lines_);
  for (LineFactor& f : fine_cross_) factor_lines(fine_, f);
  for (MultigridLevel& c : coarse_) {
    factor_lines(c.matrix(), c.lines);
    for (LineFactor& f : c.cross) factor_lines(c.matrix(), f);
  }
}

// A dense Cholesky factor of the coarsest matrix; a pivot that vanishes against the largest
// diagonal (the constant of a closed box's pressure) is dropped, its unknown held at zero.
template <class Real>
void AggregationMultigrid<Real>::factor_coarsest() {
  const auto fill = [&]<class T>(const SevenPointMatrix<T>& m, double sign) {
    const int ni = m.ap.ni(), nj = m.ap.nj(), nk = m.ap.nk();
    const auto n = static_cast<std::size_t>(cells_of(ni, nj, nk));
    dense_.assign(n * n, 0.0);
    dense_b_.assign(n, 0.0);
    dense_null_.assign(n, 0);
    std::size_t row = 0;
    for (int k = 1; k <= nk; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i, ++row) {
          dense_[row * n + row] = sign * double(m.ap(i, j, k));
          const auto couple = [&](std::size_t other, double v) {
            dense_[row * n + other] = sign * v;
            dense_[other * n + row] = sign * v;
          };
          if (i > 1) couple(row - 1, double(m.aw(i, j, k)));
          if (j > 1) couple(row - static_cast<std::size_t>(ni), double(m.as(i, j, k)));
          if (k > 1) couple(row - static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj), double(m.ab(i, j, k)));
        }
    return n;
  };
  // A fine matrix small enough to be the coarsest is factored with the sign of the levels.
  const std::size_t n = coarse_.empty() ? fill(fine_, sign_) : fill(coarse_.back().matrix(), 1.0);
  double largest = 0.0;
  for (std::size_t r = 0; r < n; ++r) largest = std::max(largest, std::abs(dense_[r * n + r]));
  const double drop = 1e-10 * largest;
  for (std::size_t c = 0; c < n; ++c) {
    double d = dense_[c * n + c];
    for (std::size_t k = 0; k < c; ++k) d -= dense_[c * n + k] * dense_[c * n + k];
    if (!(d > drop)) {
      dense_null_[c] = 1;
      for (std::size_t r = c; r < n; ++r) dense_[r * n + c] = 0.0;
      continue;
    }
    const double l = std::sqrt(d);
    dense_[c * n + c] = l;
    for (std::size_t r = c + 1; r < n; ++r) {
      double v = dense_[r * n + c];
      for (std::size_t k = 0; k < c; ++k) v -= dense_[r * n + k] * dense_[c * n + k];
      dense_[r * n + c] = v / l;
    }
  }
}

template <class Real>
void AggregationMultigrid<Real>::solve_coarsest(Field3<const double> b, Field3<double> x) {
  const int ni = b.ni(), nj = b.nj(), nk = b.nk();
  const std::size_t n = dense_b_.size();
  std::size_t m = 0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) dense_b_[m++] = b(i, j, k);
  for (std::size_t r = 0; r < n; ++r) {
    if (dense_null_[r]) {
      dense_b_[r] = 0.0;
      continue;
    }
    double v = dense_b_[r];
    for (std::size_t c = 0; c < r; ++c) v -= dense_[r * n + c] * dense_b_[c];
    dense_b_[r] = v / dense_[r * n + r];
  }
  for (std::size_t r = n; r-- > 0;) {
    if (dense_null_[r]) continue;
    double v = dense_b_[r];
    for (std::size_t c = r + 1; c < n; ++c) v -= dense_[c * n + r] * dense_b_[c];
    dense_b_[r] = v / dense_[r * n + r];
  }
  m = 0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) x(i, j, k) = dense_b_[m++];
}

// x = the cycle's approximation of level l's inverse applied to b (l >= 1: coarse_[l - 1]).
template <class Real>
void AggregationMultigrid<Real>::cycle(std::size_t l, Field3<const double> b, Field3<double> x) {
  if (l == coarse_.size()) {
    solve_coarsest(b, x);
    return;
  }
  MultigridLevel& here = coarse_[l - 1];
  MultigridLevel& below = coarse_[l];
  const bool lanes = MultigridLanes();
  const SevenPointMatrix<double> a = here.matrix();
  const std::int64_t n = cells_of(here.ni, here.nj, here.nk), nb = cells_of(below.ni, below.nj, below.nk);
  // A colour's sweep: the four coefficient arrays, b, and x read and written (the other
  // colour's cells share its cache lines, so each colour moves the whole arrays); the first
  // from zero reads the diagonal and b and writes x. A line sweep reads three couplings, the
  // line factor's two arrays and b, x read and written; from zero the coupling along the line,
  // the factor, b and x.
  const bool lines = here.lines.on();
  smooth_colour(a, here.lines, b, x, 0, true, lanes);
  count(n, lines ? 5 : 3);
  smooth_colour(a, here.lines, b, x, 1, false, lanes);
  count(n, lines ? 8 : 7);
  for (int sweep = 1; sweep < kSweeps; ++sweep) {
    smooth_colour(a, here.lines, b, x, 0, false, lanes);
    smooth_colour(a, here.lines, b, x, 1, false, lanes);
    count(n, 2 * (lines ? 8 : 7));
  }
  count(n, 8 * cross_sweeps(a, here.cross, b, x, false, lanes));
  residual_restrict(a, Field3<const double>(x), b, below.runs, below.rhs.view(), 1.0, lanes);
  count(n, 6);
  count(nb, 1);
  if (l + 1 == coarse_.size()) solve_coarsest(below.rhs.view(), below.x.view());
  else if (n >= kKrylovRatio * nb) krylov(l + 1);
  else cycle(l + 1, below.rhs.view(), below.x.view());
  prolong_add(below.runs, below.x.view(), x, first_axis_after(here.lines, here.cross));
  count(nb, 1);
  count(n, 2);
  count(n, 8 * cross_sweeps(a, here.cross, b, x, true, lanes));
  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    smooth_colour(a, here.lines, b, x, 1, false, lanes);
    smooth_colour(a, here.lines, b, x, 0, false, lanes);
    count(n, 2 * (lines ? 8 : 7));
  }
}

// Level l's x from its rhs by two steps of flexible conjugate gradients, each preconditioned by
// the cycle of level l.
template <class Real>
void AggregationMultigrid<Real>::krylov(std::size_t l) {
  MultigridLevel& L = coarse_[l - 1];
  const SevenPointMatrix<double> a = L.matrix();
  const Field3<double> x = L.x.view(), c1 = L.c1.view(), v1 = L.v1.view(), c2 = L.c2.view(), v2 = L.v2.view(),
                       r2 = L.r2.view();
  const Field3<const double> rhs = L.rhs.view();
  const std::int64_t n = cells_of(L.ni, L.nj, L.nk);
  cycle(l, rhs, c1);
  product(a, Field3<const double>(c1), v1, rhs, false);
  const double rho1 = sum_of(c1, v1, partial_), alpha1 = sum_of(c1, rhs, partial_);
  count(n, 6 + 2 + 2);
  if (!(rho1 > 0.0)) {
    std::copy_n(c1.data(), c1.size(), x.data());
    count(n, 2);
    return;
  }
  const double a1 = alpha1 / rho1;
  axpy<double>(-a1, v1, rhs, r2);
  const double rr = sum_of(rhs, rhs, partial_), r2r2 = sum_of(r2, r2, partial_);
  count(n, 3 + 1 + 1);
  if (r2r2 <= kKrylovEnough * kKrylovEnough * rr) {
    zero(x);
    axpy<double>(a1, c1, x, x);
    count(n, 1 + 3);
    return;
  }
  cycle(l, r2, c2);
  product(a, Field3<const double>(c2), v2, rhs, false);
  const double gamma = sum_of(c2, v1, partial_), beta = sum_of(c2, v2, partial_), alpha2 = sum_of(c2, r2, partial_);
  const double rho2 = beta - gamma * gamma / rho1;
  zero(x);
  count(n, 6 + 3 * 2 + 1);
  if (!(rho2 > 0.0)) {
    axpy<double>(a1, c1, x, x);
    count(n, 3);
    return;
  }
  axpy<double>(a1 - gamma * alpha2 / (rho1 * rho2), c1, x, x);
  axpy<double>(alpha2 / rho2, c2, x, x);
  count(n, 2 * 3);
}

template <class Real>
std::array<double, 2> AggregationMultigrid<Real>::apply(Field3<const Real> r, Field3<Real> z) {
  const Field3<double> x = x0_.view(), res = res0_.view(), prev = prev_r_.view();
  const std::int64_t n = cells_of(ni_, nj_, nk_);
  const bool lanes = MultigridLanes();
  if (coarse_.empty()) {
    for (int k = 1; k <= nk_; ++k)
      for (int j = 1; j <= nj_; ++j)
        for (int i = 1; i <= ni_; ++i) res(i, j, k) = sign_ * double(r(i, j, k));
    solve_coarsest(res, x);
    count(n, 1, 1);
  } else {
    MultigridLevel& below = coarse_[0];
    const std::int64_t nb = cells_of(below.ni, below.nj, below.nk);
    // The fine level's coefficients and r are of the matrix's type, its x doubles.
    const bool lines = fine_lines_.on();
    smooth_colour(fine_, fine_lines_, r, x, 0, true, lanes);
    if (lines) count(n, 3, 2);
    else count(n, 1, 2);
    smooth_colour(fine_, fine_lines_, r, x, 1, false, lanes);
    if (lines) count(n, 4, 4);
    else count(n, 2, 5);
    for (int sweep = 1; sweep < kSweeps; ++sweep) {
      smooth_colour(fine_, fine_lines_, r, x, 0, false, lanes);
      smooth_colour(fine_, fine_lines_, r, x, 1, false, lanes);
      if (lines) count(n, 2 * 4, 2 * 4);
      else count(n, 2 * 2, 2 * 5);
    }
    {
      const int colours = cross_sweeps(fine_, fine_cross_, r, x, false, lanes);
      count(n, 4 * colours, 4 * colours);
    }
    residual_restrict(fine_, Field3<const double>(x), r, below.runs, below.rhs.view(), sign_, lanes);
    count(n, 1, 5);
    count(nb, 1);
    {
      const CoarseLevelsTeam team(worth_parallel(x));
      if (coarse_.size() == 1) solve_coarsest(below.rhs.view(), below.x.view());
      else if (n >= kKrylovRatio * nb) krylov(1);
      else cycle(1, below.rhs.view(), below.x.view());
    }
    prolong_add(below.runs, below.x.view(), x, first_axis_after(fine_lines_, fine_cross_));
    count(nb, 1);
    count(n, 2);
    {
      const int colours = cross_sweeps(fine_, fine_cross_, r, x, true, lanes);
      count(n, 4 * colours, 4 * colours);
    }
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
      smooth_colour(fine_, fine_lines_, r, x, 1, false, lanes);
      if (lines) count(n, 4, 4);
      else count(n, 2, 5);
      // A point sweep's last colour shares the closing pass below; a line sweep's cannot.
      if (sweep + 1 == kSweeps && !lines) break;
      smooth_colour(fine_, fine_lines_, r, x, 0, false, lanes);
      if (lines) count(n, 4, 4);
      else count(n, 2, 5);
    }
  }
  // The closing sweep below: x, the previous r read and written, r and z; with the fine
  // level's last colour in the same pass, x is read and written and the four coefficient
  // arrays read as well.
  const bool smooth_last = !coarse_.empty() && !fine_lines_.on();
  if (smooth_last) count(n, 4, 6);
  else count(n, 3, 2);
  // z, r z and the previous r times z in one sweep; r becomes the previous r.
  const std::ptrdiff_t sj = x.row_stride(), sk = x.plane_stride();
  const SevenPointMatrix<Real>& a = fine_;
  const bool first = first_;
  first_ = false;
  std::vector<double>& partial = partial_;
  const int ni = ni_, nj = nj_;
  double rz = 0.0, cross = 0.0;
  const std::size_t second = static_cast<std::size_t>(nk_) + 2;
  parallel_for(worth_parallel(x), 1, nk_, [&](int k) {
    double s1 = 0.0, s2 = 0.0;
    for (int j = 1; j <= nj; ++j) {
      double* xx = x.row(j, k);
      const Real* rr = r.row(j, k);
      // The row's colour-0 cells couple only with the other colour's, final already, so the
      // row is final after them.
      if (smooth_last)
        smooth_point_row(a.ap.row(j, k), a.aw.row(j, k), a.as.row(j, k), a.as.row(j + 1, k), a.ab.row(j, k),
                         a.ab.row(j, k + 1), rr, xx, sj, sk, 1 + (((1 + j + k) & 1) != 0 ? 1 : 0), ni, lanes);
      double* pp = prev.row(j, k);
      Real* zz = z.row(j, k);
      for (int i = 1; i <= ni; ++i) {
        const Real zi = static_cast<Real>(xx[i]);
        zz[i] = zi;
        s1 += double(rr[i]) * double(zi);
        if (!first) s2 += pp[i] * double(zi);
        pp[i] = double(rr[i]);
      }
    }
    partial[static_cast<std::size_t>(k)] = s1;
    partial[second + static_cast<std::size_t>(k)] = s2;
  });
  for (int k = 1; k <= nk_; ++k) {
    rz += partial[static_cast<std::size_t>(k)];
    cross += partial[second + static_cast<std::size_t>(k)];
  }
  return {rz, cross};
}

template class AggregationMultigrid<float>;
template class AggregationMultigrid<double>;

}  // namespace solver::linear
