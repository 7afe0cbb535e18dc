#include "turbulence/wall_distance.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <omp.h>
#include <vector>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "elements/mass_sources.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/plates.hpp"
#include "elements/solids.hpp"
#include "elements/walls.hpp"
#include "elements/zonal_lists.hpp"
#include "state/grid_block.hpp"
#include "state/progress_record.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "turbulence/turb_block.hpp"

namespace solver {
namespace {

using Point = std::array<double, 3>;

// Rectangle of a counted face patch: its normal axis, the plane's place and its extents.
struct Rect {
  int normal;
  double plane;
  double lo[3], hi[3];
};

// One counted surface as the search meets it, formed once for the stage. `lo`/`hi` bound it
// (a rectangle's are its plane on the normal axis): its distance along an axis is that of the
// interval, the same figure the search compares with the best so far.
struct Candidate {
  enum Kind : std::int8_t { body, source_body, patch, source_patch } kind = body;
  std::int32_t side = 0;   // a source patch's side
  std::int32_t ib = 0;     // a source-carrying body's block
  std::int32_t entry = 0;  // and its volume-list entry
  double lo[3] = {}, hi[3] = {};
  Rect rect{};
};

// A box tree over the candidates' bounds: a node bounds the candidates below it, so a whole
// branch farther from the cell than the best distance so far is passed over at once. Leaves
// hold a few candidates by their place in the search's order.
struct TreeNode {
  double lo[3] = {}, hi[3] = {};
  std::int32_t first = 0;  // a leaf's first entry of `order`, else its first child
  std::int32_t count = 0;  // a leaf's entries; 0 for an inner node
};
constexpr std::int32_t kLeafCandidates = 4;
constexpr int kTreeStack = 96;  // the tree halves its candidates at each level

struct DistanceStage {
  std::int64_t total = 0;  // fluid cells of all active blocks
  std::int64_t done = 0;   // fluid cells reached so far, over the blocks
  std::int32_t next_percent = 0;
  double bound = 0.0;  // the largest edge of block 1
  double start = 0.0;  // distance of a cell that sees no counted surface
  std::vector<Candidate> candidates;  // every counted surface, in the order of the search
  std::vector<TreeNode> tree;
  std::vector<std::int32_t> order;  // candidate indices, leaf after leaf
  std::int64_t cells = 0, scanned = 0;  // the stage's cells and the candidates they looked at
};
RunModule<DistanceStage> stage;

bool block_active(std::int32_t ib) {
  const auto& records = zonal().GrdBlk;
  return !(records.contains(ib) && records[ib].grid_type() == GridType::passive);
}

const OffsetVector<double>& faces_of(const BlockMetrics& m, int axis) { return axis == 0 ? m.x : axis == 1 ? m.y : m.z; }

// Distance of P to the interval [lo, hi] along one axis; inside gives 0.
double outside(double p, double lo, double hi) { return p < lo ? lo - p : p > hi ? p - hi : 0.0; }

// Rectangle of face-list entry e of block ib.
Rect rect_of(std::int32_t e, std::int32_t ib) {
  const FaceElem& f = FaceElemList(e, ib);
  const BlockMetrics& m = grid().metrics[ib];
  Rect r{};
  r.normal = std::abs(f.orient) - 1;
  const int a = (r.normal + 1) % 3, b = (r.normal + 2) % 3;
  r.plane = faces_of(m, r.normal)[f.plane];
  r.lo[a] = faces_of(m, a)[f.aMin - 1];
  r.hi[a] = faces_of(m, a)[f.aMax];
  r.lo[b] = faces_of(m, b)[f.bMin - 1];
  r.hi[b] = faces_of(m, b)[f.bMax];
  return r;
}

double rect_distance(const Point& P, const Rect& r, double B) {
  const double dn = std::abs(P[static_cast<std::size_t>(r.normal)] - r.plane);
  if (dn > B) return B;
  double sum = dn * dn;
  for (int a = 0; a < 3; ++a) {
    if (a == r.normal) continue;
    const double p = P[static_cast<std::size_t>(a)];
    const double d = p >= r.lo[a] && p <= r.hi[a] ? 0.0 : std::min(std::abs(p - r.lo[a]), std::abs(p - r.hi[a]));
    if (d > B) return B;
    sum += d * d;
  }
  return std::sqrt(sum);
}

// Distance to a SOLID that carries a mass source, over its face patches that are not the
// source's. A body whose patches all belong to the source offers no candidate.
double source_solid_distance(const Point& P, const VolElem& v, std::int32_t ib) {
  const BlockMetrics& m = grid().metrics[ib];
  const FieldView<const std::int32_t> faces[3] = {IntField(IntArray::idFaceX, ib), IntField(IntArray::idFaceY, ib),
                                                  IntField(IntArray::idFaceZ, ib)};
  const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
  double best = HugeReal;
  for (int a = 0; a < 3; ++a) {
    const auto& fa = faces_of(m, a);
    const double p = P[static_cast<std::size_t>(a)];
    for (int side = 0; side < 2; ++side) {
      // Every side counts, not only those P lies beyond: with the source's patches taken out,
      // the nearest point of the rest may lie on the rim of a side face.
      const int plane = side == 0 ? lo[a] - 1 : hi[a];
      const double dn = p - fa[plane];
      const int t1 = (a + 1) % 3, t2 = (a + 2) % 3;
      const auto& f1 = faces_of(m, t1);
      const auto& f2 = faces_of(m, t2);
      for (int q1 = lo[t1]; q1 <= hi[t1]; ++q1)
        for (int q2 = lo[t2]; q2 <= hi[t2]; ++q2) {
          int at[3];
          at[a] = plane;
          at[t1] = q1;
          at[t2] = q2;
          if (Code_Kind(faces[a](at[0], at[1], at[2])) == kFaceMsrc) continue;
          auto gap = [](double x, double l, double h) { return x > l && x < h ? 0.0 : std::min(std::abs(x - l), std::abs(x - h)); };
          const double d1 = gap(P[static_cast<std::size_t>(t1)], f1[q1 - 1], f1[q1]);
          const double d2 = gap(P[static_cast<std::size_t>(t2)], f2[q2 - 1], f2[q2]);
          best = std::min(best, dn * dn + d1 * d1 + d2 * d2);
        }
    }
  }
  return best < HugeReal ? std::sqrt(best) : HugeReal;
}

// The counted surfaces of all active blocks, in the order Calc_WallDistance meets them.
void form_candidates(std::vector<Candidate>& out) {
  const GridBlock& g = grid();
  out.clear();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!block_active(ib)) continue;
    const BlockMetrics& m = g.metrics[ib];
    for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e) {
      const VolElem& v = VolElemList(e, ib);
      if (v.kind != kVolSolid && v.kind != kVolPorous) continue;
      Candidate c;
      c.kind = v.kind == kVolSolid && solids().hasMsrc_SOLID(v.elem, ib) ? Candidate::source_body : Candidate::body;
      c.ib = ib;
      c.entry = e;
      const double lo[3] = {m.x[v.iBeg - 1], m.y[v.jBeg - 1], m.z[v.kBeg - 1]};
      const double hi[3] = {m.x[v.iEnd], m.y[v.jEnd], m.z[v.kEnd]};
      std::copy(lo, lo + 3, c.lo);
      std::copy(hi, hi + 3, c.hi);
      out.push_back(c);
    }
    auto add_patch = [&](std::int32_t face, Candidate::Kind kind, std::int32_t side) {
      Candidate c;
      c.kind = kind;
      c.side = side;
      c.rect = rect_of(face, ib);
      std::copy(c.rect.lo, c.rect.lo + 3, c.lo);
      std::copy(c.rect.hi, c.rect.hi + 3, c.hi);
      c.lo[c.rect.normal] = c.hi[c.rect.normal] = c.rect.plane;
      out.push_back(c);
    };
    for (std::int32_t n = 1; n <= g.N_WALL[ib]; ++n) add_patch(walls().iFace_WALL(n, ib), Candidate::patch, 0);
    for (std::int32_t n = 1; n <= g.N_PLATE[ib]; ++n) add_patch(plates().iFace_PLATE(n, ib), Candidate::patch, 0);
    for (std::int32_t n = 1; n <= g.N_PERF[ib]; ++n)
      if (perfs().Filter_PERF(n, ib)) add_patch(perfs().iFace_PERF(n, ib), Candidate::patch, 0);
    const MassSourceStore& ms = mass_sources();
    for (std::int32_t n = 1; n <= g.N_MSRC[ib]; ++n)
      add_patch(ms.iFace_MSRC(n, ib), Candidate::source_patch, ms.Side_MSRC(n, ib));
  }
}

void split_tree(DistanceStage& s, std::int32_t node, std::int32_t first, std::int32_t count) {
  TreeNode bounds;
  double centre_lo[3], centre_hi[3];
  for (int a = 0; a < 3; ++a) {
    bounds.lo[a] = centre_lo[a] = HugeReal;
    bounds.hi[a] = centre_hi[a] = -HugeReal;
  }
  for (std::int32_t k = first; k < first + count; ++k) {
    const Candidate& c = s.candidates[static_cast<std::size_t>(s.order[static_cast<std::size_t>(k)])];
    for (int a = 0; a < 3; ++a) {
      bounds.lo[a] = std::min(bounds.lo[a], c.lo[a]);
      bounds.hi[a] = std::max(bounds.hi[a], c.hi[a]);
      const double centre = 0.5 * (c.lo[a] + c.hi[a]);
      centre_lo[a] = std::min(centre_lo[a], centre);
      centre_hi[a] = std::max(centre_hi[a], centre);
    }
  }
  TreeNode& n = s.tree[static_cast<std::size_t>(node)];
  std::copy(bounds.lo, bounds.lo + 3, n.lo);
  std::copy(bounds.hi, bounds.hi + 3, n.hi);
  if (count <= kLeafCandidates) {
    n.first = first;
    n.count = count;
    return;
  }
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (centre_hi[a] - centre_lo[a] > centre_hi[axis] - centre_lo[axis]) axis = a;
  const std::int32_t half = count / 2;
  auto* begin = s.order.data() + first;
  const std::vector<Candidate>& cs = s.candidates;
  std::nth_element(begin, begin + half, begin + count, [&cs, axis](std::int32_t p, std::int32_t q) {
    const Candidate& a = cs[static_cast<std::size_t>(p)];
    const Candidate& b = cs[static_cast<std::size_t>(q)];
    return a.lo[axis] + a.hi[axis] < b.lo[axis] + b.hi[axis];
  });
  const auto children = static_cast<std::int32_t>(s.tree.size());
  n.first = children;
  s.tree.emplace_back();
  s.tree.emplace_back();
  split_tree(s, children, first, half);
  split_tree(s, children + 1, first + half, count - half);
}

void form_tree(DistanceStage& s) {
  s.tree.clear();
  s.order.resize(s.candidates.size());
  for (std::size_t k = 0; k < s.order.size(); ++k) s.order[k] = static_cast<std::int32_t>(k);
  if (s.candidates.empty()) return;
  s.tree.reserve(2 * s.candidates.size());
  s.tree.emplace_back();
  split_tree(s, 0, 0, static_cast<std::int32_t>(s.candidates.size()));
}

// Below the distance from P to bounds lo..hi (0 inside them) by far more than any rounding: no
// candidate within the bounds offers less (each offers its distance from P, formed from the same
// coordinates in its own order).
constexpr double kFloorShare = 1.0 - 1e-12;
double distance_floor(const Point& P, const double* lo, const double* hi) {
  const double x = outside(P[0], lo[0], hi[0]), y = outside(P[1], lo[1], hi[1]), z = outside(P[2], lo[2], hi[2]);
  return std::sqrt(x * x + y * y + z * z) * kFloorShare;
}
double node_gap(const Point& P, const TreeNode& n) { return distance_floor(P, n.lo, n.hi); }

// What Calc_WallDistance offers for one candidate with B the bound of the moment: false when
// it offers nothing (a body beyond B along an axis, a source seen from the side it blows to).
bool candidate_value(const Candidate& c, const Point& P, double B, double& value) {
  switch (c.kind) {
    case Candidate::body:
    case Candidate::source_body: {
      double out[3];
      for (int a = 0; a < 3; ++a) {
        out[a] = outside(P[static_cast<std::size_t>(a)], c.lo[a], c.hi[a]);
        if (out[a] > B) return false;
      }
      if (c.kind == Candidate::source_body)
        value = source_solid_distance(P, VolElemList(c.entry, c.ib), c.ib);
      else if (out[0] == 0.0 && out[1] == 0.0)
        value = std::min(std::abs(P[2] - c.lo[2]), std::abs(P[2] - c.hi[2]));
      else
        value = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
      return true;
    }
    case Candidate::source_patch: {
      const bool above = P[static_cast<std::size_t>(c.rect.normal)] > c.rect.plane;
      if (above ? c.side > 0 : c.side < 0) return false;
      break;
    }
    case Candidate::patch:
      break;
  }
  value = rect_distance(P, c.rect, B);
  return true;
}

// Calc_WallDistance's result through the stage's candidates, searching fewer of them. Until
// the first offer the bound is the block's edge, and which candidate offers first follows the
// order: that part goes in order. From then on the bound is the best so far, and a candidate
// beyond it along an axis offers nothing that could win (its distance is at least that axis's,
// also as rounded), so the rest is a plain minimum, taken in any order: first the candidate
// that won the cell before (`hint`), then the tree's branches nearest first, passing over every
// branch and candidate whose bounds lie beyond the best so far. `scanned` counts the candidates
// looked at.
double nearest_candidate(const Point& P, const DistanceStage& s, std::size_t& hint, std::int64_t& scanned) {
  const std::vector<Candidate>& cs = s.candidates;
  const std::size_t n = cs.size();
  double D = s.start, value = 0.0;
  std::size_t first = n;
  for (std::size_t k = 0; k < n; ++k) {
    ++scanned;
    if (candidate_value(cs[k], P, s.bound, value) && value < D) {
      D = value;
      first = k;
      break;
    }
  }
  if (first == n) return D;
  std::size_t best = first;
  if (hint > first && hint < n) {
    ++scanned;
    if (candidate_value(cs[hint], P, D, value) && value < D) {
      D = value;
      best = hint;
    }
  }
  std::int32_t stack[kTreeStack];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const TreeNode& node = s.tree[static_cast<std::size_t>(stack[--top])];
    if (node_gap(P, node) > D) continue;
    if (node.count == 0) {
      // The nearer child last, so that it is taken first.
      const std::int32_t a = node.first, b = node.first + 1;
      const bool a_nearer = node_gap(P, s.tree[static_cast<std::size_t>(a)]) <= node_gap(P, s.tree[static_cast<std::size_t>(b)]);
      stack[top++] = a_nearer ? b : a;
      stack[top++] = a_nearer ? a : b;
      continue;
    }
    for (std::int32_t e = node.first; e < node.first + node.count; ++e) {
      const auto k = static_cast<std::size_t>(s.order[static_cast<std::size_t>(e)]);
      if (k <= first || k == hint) continue;
      const Candidate& c = cs[k];
      ++scanned;
      if (distance_floor(P, c.lo, c.hi) > D) continue;
      if (candidate_value(c, P, D, value) && value < D) {
        D = value;
        best = k;
      }
    }
  }
  hint = best;
  return D;
}

}  // namespace

double Calc_WallDistance(const Point& P, double bound) {
  const GridBlock& g = grid();
  double D = stage.start, B = bound;
  auto offer = [&](double c) {
    if (c < D) D = B = c;
  };
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!block_active(ib)) continue;
    const BlockMetrics& m = g.metrics[ib];
    for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e) {
      const VolElem& v = VolElemList(e, ib);
      if (v.kind != kVolSolid && v.kind != kVolPorous) continue;
      const double lo[3] = {m.x[v.iBeg - 1], m.y[v.jBeg - 1], m.z[v.kBeg - 1]};
      const double hi[3] = {m.x[v.iEnd], m.y[v.jEnd], m.z[v.kEnd]};
      double out[3];
      bool far = false;
      for (int a = 0; a < 3; ++a) {
        out[a] = outside(P[static_cast<std::size_t>(a)], lo[a], hi[a]);
        if (out[a] > B) far = true;
      }
      if (far) continue;
      if (v.kind == kVolSolid && solids().hasMsrc_SOLID(v.elem, ib)) {
        offer(source_solid_distance(P, v, ib));
      } else if (out[0] == 0.0 && out[1] == 0.0) {
        offer(std::min(std::abs(P[2] - lo[2]), std::abs(P[2] - hi[2])));
      } else {
        offer(std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]));
      }
    }
    for (std::int32_t n = 1; n <= g.N_WALL[ib]; ++n) offer(rect_distance(P, rect_of(walls().iFace_WALL(n, ib), ib), B));
    for (std::int32_t n = 1; n <= g.N_PLATE[ib]; ++n)
      offer(rect_distance(P, rect_of(plates().iFace_PLATE(n, ib), ib), B));
    for (std::int32_t n = 1; n <= g.N_PERF[ib]; ++n)
      if (perfs().Filter_PERF(n, ib)) offer(rect_distance(P, rect_of(perfs().iFace_PERF(n, ib), ib), B));
    const MassSourceStore& ms = mass_sources();
    for (std::int32_t n = 1; n <= g.N_MSRC[ib]; ++n) {
      const Rect r = rect_of(ms.iFace_MSRC(n, ib), ib);
      const std::int32_t side = ms.Side_MSRC(n, ib);
      // A source blows to one side; it is a wall for the cells on the other side only.
      const bool above = P[static_cast<std::size_t>(r.normal)] > r.plane;
      if (above ? side <= 0 : side >= 0) offer(rect_distance(P, r, B));
    }
  }
  return D;
}

WallDistanceCounts Last_WallDistanceCounts() {
  const DistanceStage& s = stage;
  return {s.cells, s.scanned, static_cast<std::int64_t>(s.candidates.size())};
}

void CALCDISTANCE(WallDistStopPoll stop_requested) {
  GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  RunState& run = run_state();
  if (ib == 1) {
    DistanceStage& s = stage;
    s.total = 0;
    for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
      if (!block_active(b)) continue;
      const auto cell = IntField(IntArray::idCell, b);
      for (int k = 1; k <= g.Nk[b]; ++k)
        for (int j = 1; j <= g.Nj[b]; ++j)
          for (int i = 1; i <= g.Ni[b]; ++i) s.total += Code_Kind(cell(i, j, k)) == kCellFluid;
    }
    s.next_percent = 0;
    const BlockMetrics& m = g.metrics[1];
    const double lx = m.x[g.Ni[1]] - m.x[0], ly = m.y[g.Nj[1]] - m.y[0], lz = m.z[g.Nk[1]] - m.z[0];
    s.bound = std::max({lx, ly, lz});
    // Ten diagonals of block 1: a length, like every candidate it is compared with.
    s.start = 10.0 * std::sqrt(lx * lx + ly * ly + lz * lz);
    run.WallDistStopped = 0;
    s.done = 0;
    form_candidates(s.candidates);
    form_tree(s);
    s.cells = s.scanned = 0;
    if (task().rad_model() == RadiationModel::radiosity) task().NewViewFactors = true;
  }
  const turb::StepTeam team;
  const auto cell = IntField(IntArray::idCell);
  PoolView distance = Field(DoubleArray::distance);
  const BlockMetrics& m = g.metrics[ib];
  const int ni = g.Ni[ib], nj = g.Nj[ib], nk = g.Nk[ib];
  std::atomic_ref<std::int64_t> done(static_cast<DistanceStage&>(stage).done);
  std::atomic<int> stopped{run.WallDistStopped};
  const DistanceStage& s = stage;
  std::atomic_ref<std::int64_t> cells(static_cast<DistanceStage&>(stage).cells);
  std::atomic_ref<std::int64_t> scanned(static_cast<DistanceStage&>(stage).scanned);
#pragma omp parallel for schedule(dynamic) num_threads(turb::Sweep_Team())
  for (int i = 1; i <= ni; ++i) {
    std::size_t hint = 0;  // the candidate nearest to the cell before, along this line of cells
    std::int64_t line_cells = 0, line_scanned = 0;
    for (int j = 1; j <= nj; ++j)
      for (int k = 1; k <= nk; ++k) {
        if (Code_Kind(cell(i, j, k)) != kCellFluid) continue;
        const std::int64_t count = done.fetch_add(1, std::memory_order_relaxed) + 1;
        if (omp_get_thread_num() == 0 && s.total > 0) {
          const auto percent = static_cast<std::int32_t>(static_cast<double>(count) * 100.0 / static_cast<double>(s.total));
          if (percent >= stage.next_percent) {
            stage.next_percent = percent + 1;
            Out_Stat(stage.next_percent, 2);
            if (stop_requested != nullptr && stop_requested()) stopped.store(1, std::memory_order_relaxed);
          }
        }
        if (stopped.load(std::memory_order_relaxed) != 0) continue;
        distance(i, j, k) = static_cast<PoolReal>(nearest_candidate({m.xc[i], m.yc[j], m.zc[k]}, s, hint, line_scanned));
        ++line_cells;
      }
    cells.fetch_add(line_cells, std::memory_order_relaxed);
    scanned.fetch_add(line_scanned, std::memory_order_relaxed);
  }
  run.WallDistStopped = stopped.load();
}

}  // namespace solver
