#include "radiation/view_factors.hpp"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

#include "core/numeric_constants.hpp"
#include "errors/console.hpp"
#include "numkit/fortran_format.hpp"
#include "radiation/rect_exchange.hpp"
#include "state/file_table.hpp"
#include "state/grid_metrics.hpp"
#include "state/progress_record.hpp"
#include "state/task_params.hpp"

namespace solver {

std::int32_t Rad_PieceCount(double length, double piece) {
  if (!(length > 0.0) || !(piece > 0.0)) return 0;
  // A quotient that is whole but for round-off (1 / (1/3)) gives that whole number.
  const double q = length / piece;
  return static_cast<std::int32_t>(std::ceil(q * (1.0 - 8.0 * std::numeric_limits<double>::epsilon())));
}

double Rad_PlaneMargin() {
  const TaskParams& t = task();
  return 0.1 * std::min({cell_stats().dMin, t.Patch_Size_Ext, t.Patch_Size_Int});
}

namespace {

// The pieces of a rectangle, first in-plane axis outer.
std::vector<RadRect> pieces_of(const RadRect& r) {
  const int a1 = r.first(), a2 = r.second();
  const std::int32_t na = Rad_PieceCount(r.length(a1), r.patch), nb = Rad_PieceCount(r.length(a2), r.patch);
  std::vector<RadRect> list;
  if (na < 1 || nb < 1) return list;
  const double s1 = r.length(a1) / na, s2 = r.length(a2) / nb;
  list.reserve(static_cast<std::size_t>(na) * static_cast<std::size_t>(nb));
  for (std::int32_t j = 1; j <= na; ++j)
    for (std::int32_t k = 1; k <= nb; ++k) {
      RadRect p = r;
      const double c1 = r.lo[a1] + (j - 0.5) * s1, c2 = r.lo[a2] + (k - 0.5) * s2;
      p.lo[a1] = c1 - 0.5 * s1;
      p.hi[a1] = c1 + 0.5 * s1;
      p.lo[a2] = c2 - 0.5 * s2;
      p.hi[a2] = c2 + 0.5 * s2;
      list.push_back(p);
    }
  return list;
}

struct Point {
  double x[3];
};

Point centre(const RadRect& r) { return {{0.5 * (r.lo[0] + r.hi[0]), 0.5 * (r.lo[1] + r.hi[1]), 0.5 * (r.lo[2] + r.hi[2])}}; }

// Surfaces that may cut a segment between a point of `a` and a point of `b`: their plane lies
// strictly inside the two rectangles' bounding box and their rectangle overlaps the box.
void blocker_candidates(const RadRect& a, const RadRect& b, const std::vector<RadPatch>& surfaces,
                        std::vector<const RadRect*>& out) {
  out.clear();
  double lo[3], hi[3];
  for (int d = 0; d < 3; ++d) {
    lo[d] = std::min(a.lo[d], b.lo[d]);
    hi[d] = std::max(a.hi[d], b.hi[d]);
  }
  for (const RadPatch& s : surfaces) {
    const RadRect& r = s.rect;
    const int n = r.axis, a1 = r.first(), a2 = r.second();
    if (!(r.plane() > lo[n] && r.plane() < hi[n])) continue;
    if (r.lo[a1] > hi[a1] || r.hi[a1] < lo[a1] || r.lo[a2] > hi[a2] || r.hi[a2] < lo[a2]) continue;
    out.push_back(&r);
  }
}

// True when the segment between the two centres crosses a candidate's plane strictly between
// them at a point of its rectangle (edges included).
bool blocked(const Point& s, const Point& t, const std::vector<const RadRect*>& candidates) {
  for (const RadRect* r : candidates) {
    const int n = r->axis, a1 = r->first(), a2 = r->second();
    const double p = r->plane();
    if (!((p > s.x[n] && p < t.x[n]) || (p < s.x[n] && p > t.x[n]))) continue;
    const double f = (p - s.x[n]) / (t.x[n] - s.x[n]);
    const double c1 = s.x[a1] + f * (t.x[a1] - s.x[a1]), c2 = s.x[a2] + f * (t.x[a2] - s.x[a2]);
    if (c1 >= r->lo[a1] && c1 <= r->hi[a1] && c2 >= r->lo[a2] && c2 <= r->hi[a2]) return true;
  }
  return false;
}

// Whether target `t` lies behind, or in the plane of, a source piece centred at c facing a.
bool target_hidden(const RadRect& source, const Point& c, const RadRect& t, double m) {
  const int p = source.axis, a = source.sign;
  const double cp = c.x[p];
  if (t.axis == p) {
    if ((a > 0 && t.plane() < cp - m) || (a < 0 && t.plane() > cp + m)) return true;
  } else if ((a > 0 && t.hi[p] < cp - m) || (a < 0 && t.lo[p] > cp + m)) {
    return true;
  }
  const double E = c.x[t.axis] - t.plane();
  return (t.sign < 0 && E > m) || (t.sign > 0 && E < -m) || std::abs(E) < m;
}

// Sum of |A F| over the piece pairs of one source and one target, source pieces outer: the one
// order in which every entry is summed, whatever the thread count.
double pair_exchange(const RadPatch& source, const std::vector<RadRect>& source_pieces, const RadPatch& target,
                     const std::vector<RadRect>& target_pieces, const std::vector<const RadRect*>& candidates,
                     double m) {
  const int p = source.rect.axis, a = source.rect.sign;
  double sum = 0.0;
  for (const RadRect& sp : source_pieces) {
    const Point cs = centre(sp);
    if (target_hidden(source.rect, cs, target.rect, m)) continue;
    for (const RadRect& tp : target_pieces) {
      const Point ct = centre(tp);
      if (tp.axis != p && ((a > 0 && ct.x[p] < cs.x[p] - m) || (a < 0 && ct.x[p] > cs.x[p] + m))) continue;
      if (!candidates.empty() && blocked(cs, ct, candidates)) continue;
      sum += std::abs(Rect_ExchangeArea(sp, tp));
    }
  }
  return sum;
}

void warning_line(const std::string& text) {
  console_line(text);
  if (task().cmd.verbose && files().listing.is_open()) listing() << text << '\n';
}

}  // namespace

bool Rad_ExchangeAreas(const std::vector<RadPatch>& sources, const std::vector<RadPatch>& targets, double margin,
                       RadStopPoll stop_requested, SquareMatrix& X) {
  std::vector<std::vector<RadRect>> target_pieces;
  target_pieces.reserve(targets.size());
  for (const RadPatch& t : targets) target_pieces.push_back(pieces_of(t.rect));
  // Elements taken up to each source (a hole's two sides are one element).
  std::vector<std::int32_t> taken(sources.size());
  for (std::size_t n = 0; n < sources.size(); ++n) {
    const bool same_element = n > 0 && sources[n - 1].ib == sources[n].ib && sources[n - 1].entry == sources[n].entry;
    taken[n] = (n > 0 ? taken[n - 1] : 0) + (same_element ? 0 : 1);
  }
  const std::int32_t nt = std::max(X.n, 1);
  std::int32_t next = 0;
  std::atomic<std::size_t> next_source{0};
  std::atomic<bool> stopped{false};
  // One parallel region; a thread takes whole sources in order, so every entry is summed by one
  // thread in one order. Entries never clash: a surface writes its own row, a hole side its own
  // column.
#pragma omp parallel
  {
    std::vector<const RadRect*> candidates;
    while (!stopped.load(std::memory_order_relaxed)) {
      const std::size_t n = next_source.fetch_add(1, std::memory_order_relaxed);
      if (n >= sources.size()) break;
      // Whichever thread takes the source at a new whole percent writes the record and polls.
      const auto percent = static_cast<std::int32_t>(100LL * taken[n] / nt);
#pragma omp critical(rad_view_factor_progress)
      if (percent >= next && !stopped.load(std::memory_order_relaxed)) {
        next = percent + 1;
        Out_Stat(next, 1);
        if (stop_requested && stop_requested()) stopped.store(true, std::memory_order_relaxed);
      }
      if (stopped.load(std::memory_order_relaxed)) break;
      const RadPatch& source = sources[n];
      const std::vector<RadRect> source_pieces = pieces_of(source.rect);
      const bool is_surface = source.kind == kFaceRadsrf;
      for (std::size_t m = 0; m < targets.size(); ++m) {
        const RadPatch& target = targets[m];
        if (is_surface && target.index <= source.index) continue;
        blocker_candidates(source.rect, target.rect, targets, candidates);
        const double x = pair_exchange(source, source_pieces, target, target_pieces[m], candidates, margin);
        if (is_surface)
          X(source.index, target.index) += x;
        else
          X(target.index, source.index) += x;
      }
    }
  }
  return !stopped.load();
}

void Rad_ExchangeToViewFactors(SquareMatrix& X, const std::vector<double>& area) {
  const std::int32_t nt = X.n;
  for (std::int32_t i = 1; i <= nt; ++i)
    for (std::int32_t j = i + 1; j <= nt; ++j) {
      const double x = X(i, j);
      if (area[static_cast<std::size_t>(j)] > TinyReal) X(j, i) = x / area[static_cast<std::size_t>(j)];
      if (area[static_cast<std::size_t>(i)] > TinyReal) X(i, j) = x / area[static_cast<std::size_t>(i)];
    }
}

void Rad_ScaleViewFactorRows(SquareMatrix& F, std::int32_t np) {
  const std::int32_t nt = F.n;
  std::int32_t empty = 0;
  for (std::int32_t i = 1; i <= nt; ++i) {
    double sum = 0.0;
    for (std::int32_t j = 1; j <= np; ++j) sum += F(i, j);
    if (sum < TinyReal) {
      if (i <= np) ++empty;
      continue;
    }
    if (sum <= 0.5 && i <= np) {
      warning_line("");
      warning_line("Sum of View Factor for Radiation Surface #" + textio::I(i, 5) + " = " + textio::F(sum, 14, 7) +
                   " ( < 0.5 )!");
    }
    for (std::int32_t j = 1; j <= nt; ++j) F(i, j) = sum > 0.001 ? F(i, j) / sum : 0.0;
  }
  if (np == empty) return;
  double total = 0.0;
  for (std::int32_t i = 1; i <= np; ++i)
    for (std::int32_t j = 1; j <= np; ++j) total += F(i, j);
  const double mean = total / (np - empty);
  if (mean <= 0.9) {
    warning_line("Average Sum of View Factor = " + textio::F(mean, 14, 7) + " ( < 0.9 )!");
    warning_line("");
  }
}

}  // namespace solver
