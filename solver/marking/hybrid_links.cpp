#include "marking/hybrid_links.hpp"

#include <array>
#include <cmath>
#include <new>
#include <string>

#include "codes/code_word.hpp"
#include "elements/triangles.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/block_axes.hpp"
#include "marking/diagnostic_file.hpp"
#include "marking/marking_data.hpp"
#include "marking/saved_fields.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver {

namespace {

constexpr int kMaxChainSteps = 1000;
constexpr double kOnFaceTolerance = 1e-4;

FieldView<std::int32_t> chain_view() {
  const GridBlock& g = grid();
  return {marking().HybridChain.data(), g.cNi, g.cNj, g.cNk};
}

bool scalar_kind(std::int32_t kind) { return kind == 1 || kind == 5; }

// A staggered record is closed when a SOLID or a cut cell shut on that face lies on either side.
bool staggered_blocked(const HybridCell& rec, CodeField idCell) {
  if (rec.kind < 2 || rec.kind > 4) return false;
  const int axis = rec.kind - 1;
  const int ni = rec.i + (axis == 1), nj = rec.j + (axis == 2), nk = rec.k + (axis == 3);
  const int lowSum = 2 * (axis - 1), highSum = lowSum + 1;
  auto shut = [&](int i, int j, int k, int sum) {
    if (Code_Kind(idCell(i, j, k)) == kCellSolid) return true;
    // Any cut-cell record of the cell with that face shut closes it, not only the first.
    HybridCells& hc = hybrid_cells();
    std::int32_t r = Code_Index(chain_view()(i, j, k));
    for (int steps = 0; r > 0 && steps < kMaxChainSteps; ++steps) {
      if (hc(r).kind == 1 && std::fabs(hc(r).faceOpen[static_cast<std::size_t>(sum)]) < kCoordTol) return true;
      r = hc(r).next;
    }
    return false;
  };
  return shut(ni, nj, nk, lowSum) || shut(rec.i, rec.j, rec.k, highSum);
}

// Control-volume bounds (low, high) along an axis of a record.
std::array<double, 2> bounds(const HybridCell& rec, int axis) {
  const std::int32_t ib = grid().CurBlock;
  const int c = axis == 1 ? rec.i : axis == 2 ? rec.j : rec.k;
  if (rec.kind == axis + 1) {
    const auto& C = Centres_Along(ib, axis);
    return {C[c], C[c + 1]};
  }
  const auto& F = Faces_Along(ib, axis);
  return {F[c - 1], F[c]};
}

bool on_bound(double coord, double bound) {
  if (std::fabs(coord) < kTinyReal) return std::fabs(coord - bound) < kOnFaceTolerance;
  return std::fabs((coord - bound) / coord) < kOnFaceTolerance;
}

void face_sums(HybridCell& rec) {
  rec.faceOpen.fill(0.0);
  if (rec.trimark.size() < rec.tris.size()) rec.trimark.resize(rec.tris.size(), 0);
  for (std::size_t t = 0; t < rec.tris.size(); ++t) {
    const HybridTri& tri = rec.tris[t];
    const double P = tri.normal[0], M = tri.normal[1], N = tri.normal[2];
    const bool zp = std::fabs(P) < kTinyReal, zm = std::fabs(M) < kTinyReal, zn = std::fabs(N) < kTinyReal;
    int axis;
    double component;
    if (zm && zn) {
      axis = 1;
      component = P;
    } else if (zp && zm && !zn) {
      axis = 3;
      component = N;
    } else if (zp && zn && !zm) {
      axis = 2;
      component = M;
    } else {
      continue;
    }
    const auto b = bounds(rec, axis);
    const bool high = component >= 0.0;
    const double coord = tri.p1[static_cast<std::size_t>(axis - 1)];
    if (!on_bound(coord, high ? b[1] : b[0])) continue;
    const int sum = 2 * (axis - 1) + (high ? 1 : 0);
    rec.faceOpen[static_cast<std::size_t>(sum)] += component;
    rec.trimark[t] = -(sum + 1);
  }
}

// The volume a scalar record's triangles close (the divergence theorem over their outward
// area vectors, each taken from its vertices and turned to agree with the given normal), when
// the file gave the record none; 0 when they close nothing.
void enclosed_volume(HybridCell& rec) {
  if (!scalar_kind(rec.kind) || rec.volume != 0.0 || rec.tris.empty()) return;
  const std::array<double, 3>& o = rec.tris.front().p1;  // origin near the cell: less round-off
  double v = 0.0;
  for (const HybridTri& t : rec.tris) {
    std::array<double, 3> a{}, b{}, c{};
    for (std::size_t q = 0; q < 3; ++q) {
      a[q] = t.p1[q] - o[q];
      b[q] = t.p2[q] - t.p1[q];
      c[q] = t.p3[q] - t.p1[q];
    }
    std::array<double, 3> A = {0.5 * (b[1] * c[2] - b[2] * c[1]), 0.5 * (b[2] * c[0] - b[0] * c[2]),
                               0.5 * (b[0] * c[1] - b[1] * c[0])};
    if (A[0] * t.normal[0] + A[1] * t.normal[1] + A[2] * t.normal[2] < 0.0)
      for (double& x : A) x = -x;
    for (std::size_t q = 0; q < 3; ++q) v += (a[q] + (b[q] + c[q]) / 3.0) * A[q] / 3.0;
  }
  if (v > 0.0) rec.volume = v;
}

SurfaceTriangle as_surface(const HybridTri& t) {
  SurfaceTriangle s;
  s.NormalX = t.normal[0];
  s.NormalY = t.normal[1];
  s.NormalZ = t.normal[2];
  s.CoordX1 = t.p1[0];
  s.CoordY1 = t.p1[1];
  s.CoordZ1 = t.p1[2];
  s.CoordX2 = t.p2[0];
  s.CoordY2 = t.p2[1];
  s.CoordZ2 = t.p2[2];
  s.CoordX3 = t.p3[0];
  s.CoordY3 = t.p3[1];
  s.CoordZ3 = t.p3[2];
  return s;
}

// The first scalar record of a cell's chain, other than `skip`, with a triangle holding p.
std::int32_t record_holding(int i, int j, int k, std::int32_t skip, const double p[3]) {
  HybridCells& hc = hybrid_cells();
  std::int32_t r = Code_Index(chain_view()(i, j, k));
  for (int steps = 0; r > 0 && steps < kMaxChainSteps; ++steps) {
    const HybridCell& rec = hc(r);
    if (r != skip && scalar_kind(rec.kind))
      for (const HybridTri& t : rec.tris)
        if (Tri_HasPoint(as_surface(t), p)) return r;
    r = rec.next;
  }
  return 0;
}

}  // namespace

void Link_HybridTriangles() {
  HybridCells& hc = hybrid_cells();
  MarkingData& md = marking();
  const std::int32_t nrec = static_cast<std::int32_t>(hc.records.size());
  md.HybridLinks.assign(static_cast<std::size_t>(nrec), HybridNeighbours{});
  static constexpr int kAcross[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (std::int32_t n = 1; n <= nrec; ++n) {
    HybridCell& rec = hc(n);
    if (rec.ntri == 0) continue;
    using textio::E;
    using textio::I;
    Diag_Line("nc, i, j, k: " + I(n, 5) + I(rec.i, 5) + I(rec.j, 5) + I(rec.k, 5));
    if (rec.trimark.size() < rec.tris.size()) rec.trimark.resize(rec.tris.size(), 0);
    for (std::size_t t = 0; t < rec.tris.size(); ++t) {
      std::int32_t& side = rec.trimark[t];
      if (!scalar_kind(rec.kind)) {
        side = -7;
        continue;
      }
      const HybridTri& tri = rec.tris[t];
      const double half =
          0.5 * std::sqrt(tri.normal[0] * tri.normal[0] + tri.normal[1] * tri.normal[1] + tri.normal[2] * tri.normal[2]);
      Diag_Line("NTri, s, nghb: " + I(static_cast<std::int64_t>(t + 1), 5) + E(half, 13, 5) + I(side, 5));
      if (side <= -1 && side >= -6) {
        const int* d = kAcross[-side - 1];
        if (!Is_HybridCell(rec.i + d[0], rec.j + d[1], rec.k + d[2])) continue;
      }
      if (side < 0) side = 0;
      const double centroid[3] = {(tri.p1[0] + tri.p2[0] + tri.p3[0]) / 3.0, (tri.p1[1] + tri.p2[1] + tri.p3[1]) / 3.0,
                                  (tri.p1[2] + tri.p2[2] + tri.p3[2]) / 3.0};
      static constexpr int kSearch[7][3] = {{0, 0, 0},  {-1, 0, 0}, {1, 0, 0}, {0, -1, 0},
                                            {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
      for (const auto& d : kSearch) {
        const int i = rec.i + d[0], j = rec.j + d[1], k = rec.k + d[2];
        if (!Is_HybridCell(i, j, k)) continue;
        const std::int32_t found = record_holding(i, j, k, n, centroid);
        if (found > 0) {
          side = found;
          break;
        }
      }
      if (side == 0) Error_Stop(68);
    }
  }
  for (std::int32_t n = 1; n <= nrec; ++n) {
    const HybridCell& rec = hc(n);
    if (rec.ntri == 0 || md.HybridBlocked[static_cast<std::size_t>(n - 1)]) continue;
    HybridNeighbours& links = md.HybridLinks[static_cast<std::size_t>(n - 1)];
    for (std::size_t t = 0; t < rec.tris.size() && t < rec.trimark.size(); ++t) {
      const std::int32_t code = rec.trimark[t];
      if (code == 0) continue;
      std::size_t at = 0;
      while (at < links.codes.size() && links.codes[at] != code) ++at;
      if (at == links.codes.size()) {
        links.codes.push_back(code);
        links.normalSums.push_back({0.0, 0.0, 0.0});
      }
      for (int q = 0; q < 3; ++q) links.normalSums[at][static_cast<std::size_t>(q)] += rec.tris[t].normal[static_cast<std::size_t>(q)];
    }
    links.columns.assign(links.codes.size(), 0);
    links.coefs.assign(links.codes.size() + 1, 0.0);
    links.targetCoefs.assign(links.codes.size(), 0.0);
  }
}

bool Hybrid_RowActive(std::int32_t n) {
  const HybridCells& hc = hybrid_cells();
  if (n < 1 || static_cast<std::size_t>(n) > hc.records.size()) return false;
  const HybridCell& rec = hc.records[static_cast<std::size_t>(n - 1)];
  const std::vector<char>& blocked = marking().HybridBlocked;
  const bool is_blocked = static_cast<std::size_t>(n) <= blocked.size() && blocked[static_cast<std::size_t>(n - 1)] != 0;
  return scalar_kind(rec.kind) && rec.ntri != 0 && !is_blocked;
}

std::int32_t Hybrid_ChainHead(int i, int j, int k) {
  if (marking().HybridChain.empty()) return 0;
  return chain_view()(i, j, k);
}

void Build_HybridCells(CodeField idCell) {
  Set_Label("Sbr Build_HybridCells");
  const GridBlock& g = grid();
  HybridCells& hc = hybrid_cells();
  const std::int32_t nrec = static_cast<std::int32_t>(hc.records.size());
  if (g.CurBlock > 1 && nrec > 0) Error_Stop(62);
  MarkingData& md = marking();
  try {
    md.HybridChain.assign(static_cast<std::size_t>(g.cNi + 2) * (g.cNj + 2) * (g.cNk + 2), 0);
    md.HybridBlocked.assign(static_cast<std::size_t>(nrec), 0);
    md.HybridSingle.assign(static_cast<std::size_t>(nrec), 1);
  } catch (const std::bad_alloc&) {
    Error_Stop(42);
  }
  if (g.CurBlock > 1) return;
  // Chains are built afresh: links left from an earlier build would join records twice.
  for (HybridCell& rec : hc.records) rec.next = 0;
  FieldView<std::int32_t> chain = chain_view();
  for (std::int32_t n = 1; n <= nrec; ++n) {
    HybridCell& rec = hc(n);
    if (rec.ntri == 0) continue;
    // Records outside the block cannot be linked to a cell.
    if (rec.i < 1 || rec.i > g.cNi || rec.j < 1 || rec.j > g.cNj || rec.k < 1 || rec.k > g.cNk) Error_Stop(66);
    if (rec.kind == 1 && idCell(rec.i, rec.j, rec.k) != 0) Error_Stop(66);
    if (staggered_blocked(rec, idCell)) {
      md.HybridBlocked[static_cast<std::size_t>(n - 1)] = 1;
      continue;
    }
    std::int32_t& head = chain(rec.i, rec.j, rec.k);
    if (head == 0) {
      head = Make_Code(rec.kind, n);
    } else {
      std::int32_t last = Code_Index(head);
      for (int steps = 0; hc(last).next > 0 && steps < kMaxChainSteps; ++steps) last = hc(last).next;
      hc(last).next = n;
    }
    face_sums(rec);
    enclosed_volume(rec);
  }
  std::array<std::int64_t, 5> totals{};
  for (int k = 1; k <= g.cNk; ++k)
    for (int j = 1; j <= g.cNj; ++j)
      for (int i = 1; i <= g.cNi; ++i) {
        const std::int32_t first = Code_Index(chain(i, j, k));
        if (first <= 0) continue;
        std::array<std::int64_t, 5> count{};  // kinds 1..4 at [0..3], scalar records at [4]
        std::int32_t r = first;
        for (int steps = 0; r > 0 && steps <= kMaxChainSteps; ++steps) {
          const std::int32_t kind = hc(r).kind;
          if (kind >= 1 && kind <= 4) ++count[static_cast<std::size_t>(kind - 1)];
          if (scalar_kind(kind)) ++count[4];
          r = hc(r).next;
        }
        bool duplicate = count[4] > 1;
        for (int q = 0; q < 4; ++q) duplicate = duplicate || count[static_cast<std::size_t>(q)] > 1;
        if (!duplicate) continue;
        md.HybridSingle[static_cast<std::size_t>(first - 1)] = 0;
        for (int q = 0; q < 4; ++q)
          if (count[static_cast<std::size_t>(q)] > 1) totals[static_cast<std::size_t>(q)] += count[static_cast<std::size_t>(q)];
        if (count[4] > 1) totals[4] += count[4];
      }
  Link_HybridTriangles();
  bool any = false;
  for (auto t : totals) any = any || t > 0;
  if (any) {
    std::string line = "There are cells with multiple hybrid cells";
    for (auto t : totals) line += textio::I(t, 8);
    console_line(line);
  }
}

}  // namespace solver
