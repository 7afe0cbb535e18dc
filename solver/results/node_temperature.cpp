#include "results/node_temperature.hpp"

#include <cassert>
#include <cmath>

#include "elements/element_store.hpp"
#include "marking/hybrid_links.hpp"
#include "marking/marking_data.hpp"
#include "marking/wall_table.hpp"
#include "results/node_common.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver {
namespace {

struct Acc {
  double sum = 0;
  int n = 0;
  void add(double v) {
    sum += v;
    ++n;
  }
  double mean() const { return sum / n; }
};

struct Accs {
  Acc reg, plate, wall, gen;
};

struct CellInfo {
  std::int32_t kind, elem;
  bool solid, porous, fluid, insulating;
  std::int32_t type_word;
};

// A cell's record, made when a pair first asks for it: each of a node's eight cells serves three
// of its pairs, and the four cells of the upper column serve the next node along x as well.
struct CellSlot {
  CellInfo ci;
  bool known;
};

class NodeTemperature {
 public:
  NodeTemperature(PoolView node, ConstPoolView cell)
      : out_(node),
        T_(cell),
        c_(BlockCodes::current()),
        n_(BlockSize::current()),
        ib_(grid().CurBlock),
        Tl_(task().T_ref),
        step_(c_.cell),
        cell_(c_.cell.data()),
        grd_(c_.grd.data()),
        face_{c_.fx.data(), c_.fy.data(), c_.fz.data()},
        t_(cell.data()) {
    assert(cell.same_shape(n_.ni, n_.nj, n_.nk));
  }

  void run() {
    interior();
    corners();
    edges();
    faces();
    blank();
    place_maximum();
  }

 private:
  CellInfo info(int i, int j, int k) const { return info(c_.cell(i, j, k)); }
  CellInfo info(std::int32_t w) const {
    CellInfo ci{Code_Kind(w), Code_Index(w), false, false, false, false, 0};
    ci.solid = ci.kind == kCellSolid;
    ci.porous = ci.kind == kCellPorous;
    ci.fluid = ci.kind == kCellFluid;
    if (ci.solid && ci.elem >= 1) {
      ci.type_word = solids().type_SOLID(ci.elem, ib_);
      const auto bits = static_cast<std::uint32_t>(ci.type_word);
      ci.insulating = (bits & 0xE0000000u) == 0xE0000000u;
    }
    return ci;
  }

  bool noncond(const CellInfo& c, int axis) const {
    if (!c.solid) return false;
    const auto bits = static_cast<std::uint32_t>(c.type_word);
    return (bits >> (28 + axis)) & 1u;
  }
  bool resistor_off_axis(const CellInfo& c, int axis) const {
    if (!c.solid || c.elem < 1) return false;
    const SolidStore& s = solids();
    return s.resType_SOLID(c.elem, ib_) >= 3 && std::abs(s.resPos_SOLID(c.elem, ib_)) != axis;
  }

  const CellInfo& known(CellSlot& slot, std::ptrdiff_t o) const {
    if (!slot.known) {
      slot.ci = info(cell_[o]);
      slot.known = true;
    }
    return slot.ci;
  }

  // One pair of cells across a face through the node, the lower cell (i1, j1, k1) at offset o1
  // and the upper one a step along axis (1 x, 2 y, 3 z); true when it decides the node.
  bool pair(int i1, int j1, int k1, std::ptrdiff_t o1, int axis, int side1, int side2, CellSlot& s1, CellSlot& s2,
            double& value, Accs& acc) const {
    const int i2 = i1 + (axis == 1), j2 = j1 + (axis == 2), k2 = k1 + (axis == 3);
    const std::ptrdiff_t o2 = o1 + step_.s[axis - 1];
    Acc& reg_ = acc.reg;
    Acc& plate_ = acc.plate;
    Acc& wall_ = acc.wall;
    Acc& gen_ = acc.gen;
    // idGrdBlk read as a logical: all bits set.
    if ((grd_[o1] & 1) != 0 || (grd_[o2] & 1) != 0) return false;
    const CellInfo& a = known(s1, o1);
    const CellInfo& b = known(s2, o2);
    const std::int32_t F = face_[axis - 1][o1];
    const std::int32_t fk = Code_Kind(F);
    const double T1 = t_[o1], T2 = t_[o2];
    // Plain fluid on both sides of an open face, the most common pair: the general test below
    // reaches the same mean after looking for solids and porous cells that cannot be there.
    if (fk == 0 && a.fluid && b.fluid) {
      gen_.add(0.5 * (T1 + T2) + Tl_);
      return false;
    }
    const bool plate = fk == kFacePlate;
    if (plate) {
      const std::int32_t e = Code_Index(F);
      if (e >= 1 && plates().nonConj_PLATE(e, ib_) && plates().type_PLATE(e, ib_) != 4) {
        value = plates().T_PLATE(e, ib_) + Tl_;
        return true;
      }
    } else {
      for (const CellInfo* c : {&a, &b})
        if (c->solid && c->elem >= 1 && Solid_TypeOf(c->type_word) == 1) {
          value = solids().T_SOLID(c->elem, ib_) + Tl_;
          return true;
        }
      for (const CellInfo* c : {&a, &b})
        if (c->porous && c->elem >= 1 && porous().nonConj_POROUS(c->elem, ib_)) {
          value = porous().T_POROUS(c->elem, ib_) + Tl_;
          return true;
        }
    }
    auto hi1 = [&] { return Get_Tw(i1, j1, k1, side1); };
    auto lo2 = [&] { return Get_Tw(i2, j2, k2, side2); };
    // Plain fluid pairs across an open face took their mean above.
    if ((a.kind != 0 && a.kind == b.kind && a.elem == b.elem) || a.kind == kCellCovered || b.kind == kCellCovered) {
      if (!a.insulating) gen_.add(0.5 * (T1 + T2) + Tl_);
      return false;
    }
    if (plate || (a.kind == b.kind && a.elem != b.elem)) {
      double w = 0;
      if (a.insulating && b.insulating) return false;
      if (b.insulating) w = hi1();
      else if (a.insulating) w = lo2();
      else w = std::max(hi1(), lo2());
      (plate ? plate_ : gen_).add(w);
      return false;
    }
    if (fk == kFaceMsrc) {
      const std::int32_t e = Code_Index(F);
      const MassSourceStore& m = mass_sources();
      const int s = m.iProject_MSRC(e, ib_) < 0 ? -1 : 1;
      if (s == m.Side_MSRC(e, ib_)) {
        value = m.T_MSRC(e, ib_) + Tl_;
        return true;
      }
      gen_.add(s == 1 ? hi1() : lo2());
      return false;
    }
    if ((a.solid || a.porous) && b.fluid && !a.insulating) {
      wall_.add(((noncond(a, axis) || resistor_off_axis(a, axis)) && fk == 0) ? hi1() : lo2());
      return false;
    }
    if ((b.solid || b.porous) && a.fluid && !b.insulating) {
      wall_.add(((noncond(b, axis) || resistor_off_axis(b, axis)) && fk == 0) ? lo2() : hi1());
      return false;
    }
    const std::int32_t r1 = Find_Region(i1, j1, k1);
    if (r1 != 0) {
      reg_.add(T1 + Tl_);
      return false;
    }
    const std::int32_t r2 = Find_Region(i2, j2, k2);
    if (r2 != 0) {
      reg_.add(T2 + Tl_);
      return false;
    }
    if (a.insulating && b.insulating) return false;
    if (a.insulating) gen_.add(T2 + Tl_);
    else if (b.insulating) gen_.add(T1 + Tl_);
    else gen_.add(0.5 * (T1 + T2) + Tl_);
    return false;
  }

  // Block 1 with cut cells: a node that a cut-cell triangle vertex touches takes the volume mean
  // of the plain cells around it and the touching records (only solid ones when a full-cell
  // record touches). Relative temperature; false when no record touches the node.
  bool hybrid(int i, int j, int k, double& value) const {
    const BlockMetrics& m = Current_Metrics();
    const double P[3] = {m.x[i], m.y[j], m.z[k]};
    HybridCells& hc = hybrid_cells();
    double sV = 0, sVT = 0, fV = 0, fVT = 0;
    std::int32_t matched[8];
    int nmatched = 0;
    bool any_full = false;
    for (int ck = k; ck <= k + 1; ++ck)
      for (int cj = j; cj <= j + 1; ++cj)
        for (int ci = i; ci <= i + 1; ++ci) {
          std::int32_t r = Hybrid_ChainHead(ci, cj, ck);
          if (r == 0) {
            const double V = m.dx[ci] * m.dy[cj] * m.dz[ck];
            if (Code_Kind(c_.cell(ci, cj, ck)) == kCellSolid) {
              sV += V, sVT += V * T_(ci, cj, ck);
            } else {
              fV += V, fVT += V * T_(ci, cj, ck);
            }
            continue;
          }
          bool hit = false;
          for (int steps = 0; r > 0 && r <= static_cast<std::int32_t>(hc.records.size()) && !hit && steps < 1000; ++steps) {
            const HybridCell& rec = hc(r);
            if (rec.kind == 1 || rec.kind == 5)
              for (const HybridTri& t : rec.tris) {
                for (const auto* v : {&t.p1, &t.p2, &t.p3}) {
                  if (std::fabs((*v)[0] - P[0]) <= 2e-6 && std::fabs((*v)[1] - P[1]) <= 2e-6 &&
                      std::fabs((*v)[2] - P[2]) <= 2e-6) {
                    hit = true;
                    break;
                  }
                }
                if (hit) break;
              }
            if (hit) {
              matched[nmatched++] = r;
              any_full = any_full || rec.kind == 5;
            } else {
              r = rec.next;
            }
          }
        }
    if (nmatched == 0) return false;
    for (int n = 0; n < nmatched; ++n) {
      const HybridCell& rec = hc(matched[n]);
      if (any_full && rec.kind != 5) continue;
      (any_full ? sV : fV) += rec.volume;
      (any_full ? sVT : fVT) += rec.volume * rec.temperature;
    }
    const double V = any_full ? sV : fV, VT = any_full ? sVT : fVT;
    if (!(V > 0)) return false;
    value = VT / V;
    return true;
  }

  void interior() {
    const bool hybrids = ib_ == 1 && !hybrid_cells().records.empty() && !marking().HybridChain.empty();
    const std::ptrdiff_t sj = step_.s[1], sk = step_.s[2];
#pragma omp parallel for schedule(static) if (Parallel_Block())
    for (int k = 1; k <= n_.nk - 1; ++k)
      for (int j = 1; j <= n_.nj - 1; ++j) {
        // col[lo] holds the cells of column i, col[1 - lo] those of column i + 1; slot dj + 2 dk.
        CellSlot col[2][4];
        for (auto& c : col)
          for (CellSlot& slot : c) slot.known = false;
        int lo = 0;
        for (int i = 1; i <= n_.ni - 1; ++i) {
          if (i > 1) {
            lo = 1 - lo;
            for (CellSlot& slot : col[1 - lo]) slot.known = false;
          }
          CellSlot* c0 = col[lo];
          CellSlot* c1 = col[1 - lo];
          if (hybrids) {
            double relative = 0;
            if (hybrid(i, j, k, relative)) {
              out_(i, j, k) = static_cast<PoolReal>(relative + Tl_);
              continue;
            }
          }
          Accs acc;
          const Acc& reg_ = acc.reg;
          const Acc& plate_ = acc.plate;
          const Acc& wall_ = acc.wall;
          const Acc& gen_ = acc.gen;
          double value = 0;
          bool done = false;
          const std::ptrdiff_t at = i + sj * j + sk * k;
          for (int dj = 0; dj <= 1 && !done; ++dj)
            for (int dk = 0; dk <= 1 && !done; ++dk)
              done = pair(i, j + dj, k + dk, at + dj * sj + dk * sk, 1, 1, 0, c0[dj + 2 * dk], c1[dj + 2 * dk], value,
                          acc);
          for (int dk = 0; dk <= 1 && !done; ++dk)
            for (int di = 0; di <= 1 && !done; ++di) {
              CellSlot* c = di ? c1 : c0;
              done = pair(i + di, j, k + dk, at + di + dk * sk, 2, 3, 2, c[2 * dk], c[1 + 2 * dk], value, acc);
            }
          for (int di = 0; di <= 1 && !done; ++di)
            for (int dj = 0; dj <= 1 && !done; ++dj) {
              CellSlot* c = di ? c1 : c0;
              done = pair(i + di, j + dj, k, at + di + dj * sj, 3, 5, 4, c[dj], c[dj + 2], value, acc);
            }
          if (!done) {
            value = reg_.n > 0 ? reg_.mean() : plate_.n > 0 ? plate_.mean() : wall_.n > 0 ? wall_.mean()
                    : gen_.n > 0 ? gen_.mean() : Tl_;
          }
          out_(i, j, k) = static_cast<PoolReal>(value);
        }
      }
  }

  void corners() {
    for (int ci : {1, n_.ni})
      for (int cj : {1, n_.nj})
        for (int ck : {1, n_.nk}) {
          const int sx = ci == 1 ? 0 : 1, sy = cj == 1 ? 2 : 3, sz = ck == 1 ? 4 : 5;
          const double v = (Get_Tw(ci, cj, ck, sx) + Get_Tw(ci, cj, ck, sy) + Get_Tw(ci, cj, ck, sz)) / 3.0;
          out_(ci == 1 ? 0 : n_.ni, cj == 1 ? 0 : n_.nj, ck == 1 ? 0 : n_.nk) = static_cast<PoolReal>(v);
        }
  }

  // Edges along axis a: cells c1, c2 along a in the corner rows of the two other axes.
  void edges() {
    const auto& layer = side_layers();
    for (int a = 0; a < 3; ++a) {
      const int b = (a + 1) % 3, c = (a + 2) % 3;
      const int L1 = layer[static_cast<std::size_t>(2 * a)], L2 = layer[static_cast<std::size_t>(2 * a + 1)];
      const int na = n_.n(a);
      for (int rb : {1, n_.n(b)})
        for (int rc : {1, n_.n(c)}) {
          const int sb = 2 * b + (rb == 1 ? 0 : 1), sc = 2 * c + (rc == 1 ? 0 : 1);
          for (int m = 1; m <= na - 1; ++m) {
            int p1[3], p2[3], node[3];
            p1[a] = m, p2[a] = m + 1, node[a] = m;
            p1[b] = p2[b] = rb, node[b] = rb == 1 ? 0 : n_.n(b);
            p1[c] = p2[c] = rc, node[c] = rc == 1 ? 0 : n_.n(c);
            const CellInfo c1 = info(p1[0], p1[1], p1[2]), c2 = info(p2[0], p2[1], p2[2]);
            auto outer = [&](const int* p) {
              return 0.5 * (Get_Tw(p[0], p[1], p[2], sb) + Get_Tw(p[0], p[1], p[2], sc));
            };
            double v;
            if (c1.solid && c1.kind != c2.kind) v = outer(p1);
            else if (c2.solid && c1.kind != c2.kind) v = outer(p2);
            else if (m < L1 || m >= na - L2 || c2.kind == kCellCovered) v = outer(p1);
            else if (m == L1 || c1.kind == kCellCovered) v = outer(p2);
            else v = 0.5 * (outer(p1) + outer(p2));
            out_(node[0], node[1], node[2]) = static_cast<PoolReal>(v);
          }
        }
    }
  }

  std::array<int, 6> side_layers() const {
    std::array<int, 6> s{};
    const auto& flags = marking().BlkSideOverlap;
    if (!flags.contains(ib_)) return s;
    for (int n = 0; n < 6; ++n) s[static_cast<std::size_t>(n)] = flags[ib_][static_cast<std::size_t>(n)] > 0 ? 1 : 0;
    return s;
  }

  void faces() {
    const auto layer = side_layers();
    for (int a = 0; a < 3; ++a) {
      const int b = (a + 1) % 3, c = (a + 2) % 3;
      for (int high = 0; high <= 1; ++high) {
        const int plane = high ? n_.n(a) : 0, cell_layer = high ? n_.n(a) : 1, far = high ? 1 : n_.n(a);
        const int side = 2 * a + high;
        int p0[3];
        p0[a] = plane, p0[b] = 1, p0[c] = 1;
        const std::int32_t plane_kind = Code_Kind(c_.face(a, p0[0], p0[1], p0[2]));
        const bool cyclic = plane_kind == kFaceCyclic;
        for (int mb = 1; mb <= n_.n(b) - 1; ++mb)
          for (int mc = 1; mc <= n_.n(c) - 1; ++mc) {
            int node[3];
            node[a] = plane, node[b] = mb, node[c] = mc;
            if (plane_kind == kFaceSymm) {
              int in[3] = {node[0], node[1], node[2]};
              in[a] = high ? n_.n(a) - 1 : 1;
              out_(node[0], node[1], node[2]) = out_(in[0], in[1], in[2]);
              continue;
            }
            int cells[4][3], partners[4][3];
            const int db[4] = {0, 1, 0, 1}, dc[4] = {0, 0, 1, 1};
            for (int q = 0; q < 4; ++q) {
              cells[q][a] = cell_layer, partners[q][a] = far;
              cells[q][b] = partners[q][b] = mb + db[q];
              cells[q][c] = partners[q][c] = mc + dc[q];
            }
            auto solid = [&](const int* p) { return Code_Kind(c_.cell(p[0], p[1], p[2])) == kCellSolid; };
            auto tw = [&](const int* p) { return Get_Tw(p[0], p[1], p[2], side); };
            bool set = false;
            double v = 0;
            if (cyclic && solid(cells[0]) && solid(cells[1]) && solid(cells[2]) && solid(cells[3])) {
              v = 0.25 * (tw(cells[0]) + tw(cells[1]) + tw(cells[2]) + tw(cells[3]));
              set = true;
            }
            for (int q = 0; q < 4 && !set; ++q)
              if (solid(cells[q]) || (cyclic && solid(partners[q]))) {
                v = tw(cells[q]);
                set = true;
              }
            if (!set) {
              double sum = 0;
              int count = 0;
              for (int q = 0; q < 4; ++q) {
                const int* p = cells[q];
                const bool inside = p[b] > layer[static_cast<std::size_t>(2 * b)] &&
                                    p[b] <= n_.n(b) - layer[static_cast<std::size_t>(2 * b + 1)] &&
                                    p[c] > layer[static_cast<std::size_t>(2 * c)] &&
                                    p[c] <= n_.n(c) - layer[static_cast<std::size_t>(2 * c + 1)];
                if (!inside || Code_Kind(c_.cell(p[0], p[1], p[2])) == kCellCovered) continue;
                sum += tw(p);
                ++count;
              }
              // No qualifying cell: the node has no value.
              v = count > 0 ? sum / count : No_Value();
            }
            out_(node[0], node[1], node[2]) = static_cast<PoolReal>(v);
          }
      }
    }
  }

  void blank() {
    const SolidStore& s = solids();
    for (std::int32_t e = 2; e <= grid().N_VOLEL[ib_]; ++e) {
      const VolElem& v = VolElemList(e, ib_);
      if (v.kind != kVolSolid || v.elem < 1) continue;
      const auto bits = static_cast<std::uint32_t>(s.type_SOLID(v.elem, ib_));
      if ((bits & 0xE0000000u) != 0xE0000000u) continue;
      for (int k = v.kBeg; k <= v.kEnd - 1; ++k)
        for (int j = v.jBeg; j <= v.jEnd - 1; ++j)
          for (int i = v.iBeg; i <= v.iEnd - 1; ++i) out_(i, j, k) = static_cast<PoolReal>(No_Value());
    }
    if (task().mediumType != 4) return;
    for (int k = 1; k <= n_.nk - 1; ++k)
      for (int j = 1; j <= n_.nj - 1; ++j)
        for (int i = 1; i <= n_.ni - 1; ++i) {
          bool all_fluid = true;
          for (int d = 0; d < 8 && all_fluid; ++d)
            all_fluid = Code_Kind(c_.cell(i + (d & 1), j + ((d >> 1) & 1), k + ((d >> 2) & 1))) == kCellFluid;
          if (all_fluid) out_(i, j, k) = static_cast<PoolReal>(No_Value());
        }
  }

  void place_maximum() {
    TrackedValue& mx = trackers().maximum;
    const BlockMetrics& m = Current_Metrics();
    const OffsetVector<double>* f[3] = {&m.x, &m.y, &m.z};
    const double p[3] = {mx.x, mx.y, mx.z};
    int idx[3];
    for (int a = 0; a < 3; ++a) {
      idx[a] = -1;
      if (std::fabs((*f[a])[0] - p[a]) < 2e-14) idx[a] = 0;
      else
        for (int d = 1; d <= n_.n(a); ++d)
          if ((*f[a])[d - 1] < p[a] && p[a] <= (*f[a])[d]) {
            idx[a] = d;
            break;
          }
      if (idx[a] < 0) return;
    }
    int best[3] = {idx[0], idx[1], idx[2]};
    double best_gap = std::fabs(static_cast<double>(out_(best[0], best[1], best[2])) - mx.value);
    if (std::isnan(best_gap)) best_gap = kHuge;
    for (int k = std::max(idx[2] - 1, 0); k <= idx[2]; ++k)
      for (int j = std::max(idx[1] - 1, 0); j <= idx[1]; ++j)
        for (int i = std::max(idx[0] - 1, 0); i <= idx[0]; ++i) {
          const double v = out_(i, j, k);
          if (std::isnan(v)) continue;
          const double gap = std::fabs(v - mx.value);
          if (gap < best_gap) {
            best_gap = gap;
            best[0] = i, best[1] = j, best[2] = k;
          }
        }
    out_(best[0], best[1], best[2]) = static_cast<PoolReal>(mx.value);
    mx.x = m.x[best[0]];
    mx.y = m.y[best[1]];
    mx.z = m.z[best[2]];
  }

  PoolView out_;
  ConstPoolView T_;
  BlockCodes c_;
  BlockSize n_;
  std::int32_t ib_;
  double Tl_;
  // The interior pass reaches cells and faces by offset (the same in every array of the block).
  BlockSteps step_;
  const std::int32_t* cell_;
  const std::int32_t* grd_;
  const std::int32_t* face_[3];
  const PoolReal* t_;
};

}  // namespace

void Calc_NodeTemp(PoolView node, ConstPoolView cell) { NodeTemperature(node, cell).run(); }

}  // namespace solver
