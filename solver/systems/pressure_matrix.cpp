#include "systems/pressure_matrix.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "core/run_module.hpp"
#include "elements/fans.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/zonal_lists.hpp"
#include "marking/marking_data.hpp"
#include "marking/saved_fields.hpp"
#include "media/moist_air.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"
#include "systems/pool_systems.hpp"
#include "systems/region_handover.hpp"
#include "systems/tri_face_tables.hpp"

namespace solver {
namespace {

using Ijk = std::array<int, 3>;

// The current block's arrays that the set-up reads and writes.
struct BlockArrays {
  PoolView ap, tau;
  std::array<PoolView, 3> coef;  // aw, as, au
  FieldView<std::int32_t> idCell, idTri;
  std::array<FieldView<std::int32_t>, 3> idFace;  // x-, y-, z-faces

  explicit BlockArrays(std::int32_t ib)
      : ap(Field(DoubleArray::ap, ib)),
        tau(Field(DoubleArray::tau, ib)),
        coef{Field(DoubleArray::aw, ib), Field(DoubleArray::as, ib), Field(DoubleArray::au, ib)},
        idCell(IntField(IntArray::idCell, ib)),
        idTri(IntField(IntArray::idTri, ib)),
        idFace{IntField(IntArray::idFaceX, ib), IntField(IntArray::idFaceY, ib), IntField(IntArray::idFaceZ, ib)} {}
};

template <class T>
T& at(const FieldView<T>& f, const Ijk& c) {
  return f(c[0], c[1], c[2]);
}

Ijk step(Ijk c, int axis, int by) {
  c[static_cast<std::size_t>(axis)] += by;
  return c;
}

bool blocks_flow(CodeWord cell) {
  const std::int32_t kind = Code_Kind(cell);
  return kind == kCellSolid || kind == kCellCovered;
}

bool closed_face(std::int32_t kind) {
  return kind == kFacePlate || kind == kFaceWall || kind == kFaceSymm || kind == kFaceMsrc || kind == kFaceInterface;
}

const OffsetVector<double>& widths(const BlockMetrics& m, int axis) {
  return axis == 0 ? m.dx : axis == 1 ? m.dy : m.dz;
}

// Face area normal to `axis` at the transverse position of cell c.
double face_area(const BlockMetrics& m, int axis, const Ijk& c) {
  if (axis == 0) return m.dy[c[1]] * m.dz[c[2]];
  if (axis == 1) return m.dx[c[0]] * m.dz[c[2]];
  return m.dx[c[0]] * m.dy[c[1]];
}

// What an element face does to the plain coefficient c of its face.
double element_face_value(std::int32_t kind, std::int32_t n, double c) {
  const std::int32_t ib = grid().CurBlock;
  const bool steady = task().steady;
  switch (kind) {
    case kFaceFan: {
      const FanStore& f = fans();
      if (f.failed_FAN(n, ib)) return 2 * c;
      if (f.type_FAN(n, ib) == 7) return 0.0;
      return steady ? c * 0.025 : 0.0;
    }
    case kFaceOpen:
    case kFaceVent:
      return 2 * c;
    case kFacePerf: {
      if (!steady) return c;
      const PerfStore& p = perfs();
      const double k_filter = p.kFlt_PERF(n, ib);
      const double viscous = k_filter > 0.0 ? moist_air().Mu_ref / k_filter : 0.0;
      const double resistance = std::max(p.cFlt_PERF(n, ib), viscous) * p.h_PERF(n, ib) / 20000.0;
      return resistance > 1.0 ? c * 0.05 / resistance : c;
    }
    default:
      return c;
  }
}

// Coefficient of the face between W = E - e(axis) and E.
double face_coefficient(const BlockArrays& a, const BlockMetrics& m, int axis, const Ijk& e) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const Ijk w = step(e, axis, -1);
  const CodeWord face = at(a.idFace[static_cast<std::size_t>(axis)], w);
  const std::int32_t kind = Code_Kind(face);
  if (closed_face(kind) || blocks_flow(at(a.idCell, w)) || blocks_flow(at(a.idCell, e))) return 0.0;

  const int low_side = 2 * axis, high_side = 2 * axis + 1;
  const double theta = std::min({Tri_FaceOpen(high_side, at(a.idTri, w)), Tri_FaceOpen(low_side, at(a.idTri, e)),
                                 Face_OpenFraction(axis + 1, 1, e[0], e[1], e[2])});
  if (!(theta > TinyReal)) return 0.0;

  const OffsetVector<double>& d = widths(m, axis);
  const double area = face_area(m, axis, e);
  double tau_face = 0, delta = 0;
  if (kind == kFaceCyclic) {
    const int n = axis == 0 ? g.Ni[ib] : axis == 1 ? g.Nj[ib] : g.Nk[ib];
    Ijk first = e, last = e;
    first[static_cast<std::size_t>(axis)] = 1;
    last[static_cast<std::size_t>(axis)] = n;
    if (Code_Kind(at(a.idCell, first)) == kCellSolid || Code_Kind(at(a.idCell, last)) == kCellSolid) return 0.0;
    tau_face = (at(a.tau, first) + at(a.tau, last)) / 2;
    delta = Tri_FaceDist(high_side, at(a.idTri, last)) * d[n] + Tri_FaceDist(low_side, at(a.idTri, first)) * d[1];
  } else {
    tau_face = (at(a.tau, e) + at(a.tau, w)) / 2;
    // Cut cells exist only in a model of one block; the staggered cell of the face gives the
    // distance through its fluid volume.
    const std::int32_t hybrid =
        hybrid_cells().NHybridCells > 0 && ib == 1 ? Find_HybridCell(axis + 2, w[0], w[1], w[2]) : 0;
    if (hybrid > 0)
      delta = hybrid_cells()(hybrid).volume / area;
    else
      delta = Tri_FaceDist(high_side, at(a.idTri, w)) * d[w[static_cast<std::size_t>(axis)]] +
              Tri_FaceDist(low_side, at(a.idTri, e)) * d[e[static_cast<std::size_t>(axis)]];
  }
  // A staggered cell without fluid volume carries no flux (and must not divide by zero).
  if (!(delta > TinyReal)) return 0.0;
  const double c = theta * theta * tau_face / delta * area;
  return element_face_value(kind, Code_Index(face), c);
}

std::int32_t extent(int axis, std::int32_t ib) {
  const GridBlock& g = grid();
  return axis == 0 ? g.Ni[ib] : axis == 1 ? g.Nj[ib] : g.Nk[ib];
}

// Every cell of the current block's interior, k outermost.
template <class F>
void for_cells(std::int32_t ib, F&& f) {
  const GridBlock& g = grid();
  for (int k = 1; k <= g.Nk[ib]; ++k)
    for (int j = 1; j <= g.Nj[ib]; ++j)
      for (int i = 1; i <= g.Ni[ib]; ++i) f(Ijk{i, j, k});
}

void set_face_coefs(const BlockArrays& a) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const BlockMetrics& m = g.metrics[ib];
  for (auto& c : a.coef) std::fill_n(c.data(), c.size(), 0.0);
  for (int axis = 0; axis < 3; ++axis) {
    const PoolView& coef = a.coef[static_cast<std::size_t>(axis)];
    Ijk hi{g.Ni[ib], g.Nj[ib], g.Nk[ib]};
    hi[static_cast<std::size_t>(axis)] += 1;  // the high boundary face of the block
    for (int k = 1; k <= hi[2]; ++k)
      for (int j = 1; j <= hi[1]; ++j)
        for (int i = 1; i <= hi[0]; ++i) {
          const Ijk e{i, j, k};
          at(coef, e) = face_coefficient(a, m, axis, e);
        }
  }
}

// Minus the sum of the six face coefficients; identity rows for blocked cells and for fluid
// cells without an open face.
void set_diagonal(const BlockArrays& a) {
  for_cells(grid().CurBlock, [&](const Ijk& c) {
    double ap = 1.0;
    if (!blocks_flow(at(a.idCell, c))) {
      ap = 0.0;
      for (int axis = 0; axis < 3; ++axis) {
        const PoolView& coef = a.coef[static_cast<std::size_t>(axis)];
        ap -= static_cast<double>(at(coef, c)) + at(coef, step(c, axis, 1));
      }
    }
    if (std::abs(ap) < TinyReal) ap = 1.0;
    at(a.ap, c) = static_cast<PoolReal>(ap);
  });
}

void exclude_cell(const BlockArrays& a, const Ijk& c) {
  at(a.ap, c) = 1.0;
  for (int axis = 0; axis < 3; ++axis) {
    const PoolView& coef = a.coef[static_cast<std::size_t>(axis)];
    at(coef, c) = 0.0;
    at(coef, step(c, axis, 1)) = 0.0;
  }
}

// The face scales each block's couplings carry now, per axis in the face-velocity layout.
struct FaceScales {
  std::map<std::int32_t, std::array<std::vector<double>, 3>> used;
};
RunModule<FaceScales> face_scales;

bool closes_zonal_face(std::int32_t kind) {
  return kind == kFacePlate || kind == kFaceWall || kind == kFaceSymm || kind == kFaceMsrc;
}

}  // namespace

std::int32_t Last_GridBlock() {
  const GridBlock& g = grid();
  const ZonalTables& z = zonal();
  // A block without a record of its own (a model built in memory) counts as zonal; a passive
  // block, one of grid type 0 and a stub block do not.
  for (std::int32_t ib = g.NBlocks; ib >= 2; --ib)
    if (!z.GrdBlk.contains(ib) || z.GrdBlk[ib].grid_type() == GridType::zonal) return ib;
  return 1;
}

void Scale_PressureFaces(const std::array<PoolView, 3>& scale) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const BlockArrays a(ib);
  std::array<std::vector<double>, 3>& used = face_scales.used[ib];
  const auto n = static_cast<std::size_t>(a.ap.size());
  for (auto& u : used)
    if (u.size() != n) u.assign(n, 1.0);
  const Ijk N{g.Ni[ib], g.Nj[ib], g.Nk[ib]};
  const auto inside = [&](const Ijk& c) {
    return c[0] >= 1 && c[0] <= N[0] && c[1] >= 1 && c[1] <= N[1] && c[2] >= 1 && c[2] <= N[2];
  };
  // A face whose coupling the ghost side does not own: every face the matrix holds, each once.
  const auto for_faces = [&](auto&& f) {
    for (int axis = 0; axis < 3; ++axis) {
      Ijk hi = N;
      hi[static_cast<std::size_t>(axis)] += 1;
      for (int k = 1; k <= hi[2]; ++k)
        for (int j = 1; j <= hi[1]; ++j)
          for (int i = 1; i <= hi[0]; ++i) f(axis, Ijk{i, j, k});
    }
  };
  bool moved = false;
  for_faces([&](int axis, const Ijk& e) {
    const Ijk w = step(e, axis, -1);
    const auto at_w = static_cast<std::size_t>(&at(a.ap, w) - a.ap.data());
    const double now = used[static_cast<std::size_t>(axis)][at_w], next = at(scale[static_cast<std::size_t>(axis)], w);
    if (std::fabs(next - now) > 0.01 * now) moved = true;
  });
  if (!moved) return;
  for_faces([&](int axis, const Ijk& e) {
    const Ijk w = step(e, axis, -1);
    const auto at_w = static_cast<std::size_t>(&at(a.ap, w) - a.ap.data());
    double& now = used[static_cast<std::size_t>(axis)][at_w];
    const double next = at(scale[static_cast<std::size_t>(axis)], w);
    PoolReal& c = at(a.coef[static_cast<std::size_t>(axis)], e);
    const double before = c, after = before / now * next;
    now = next;
    if (before == 0.0) return;
    c = static_cast<PoolReal>(after);
    const double change = static_cast<double>(c) - before;
    if (inside(w)) at(a.ap, w) = static_cast<PoolReal>(at(a.ap, w) - change);
    if (inside(e)) at(a.ap, e) = static_cast<PoolReal>(at(a.ap, e) - change);
  });
  Factor_IC13(Field(DoubleArray::ap, ib), Field(DoubleArray::aw, ib), Field(DoubleArray::as, ib),
              Field(DoubleArray::au, ib), Field(DoubleArray::bp, ib), Field(DoubleArray::bw, ib),
              Field(DoubleArray::bs, ib), Field(DoubleArray::bu, ib), Field(DoubleArray::bnu, ib),
              Field(DoubleArray::beu, ib), Field(DoubleArray::bes, ib));
  Extract_RegionFactors();
}

void Setup_FaceCoefs_2() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const MarkingData& md = marking();
  if (!md.BlkSideOverlap.contains(ib)) return;
  const SideFlags& overlap = md.BlkSideOverlap[ib];
  const BlockArrays a(ib);
  for (int side = 0; side < 6; ++side) {
    if (overlap[static_cast<std::size_t>(side)] == 0) continue;
    const int axis = side / 2;
    const bool high = side % 2 == 1;
    const int layer = high ? extent(axis, ib) : 1;
    for_cells(ib, [&](const Ijk& c) {
      if (c[static_cast<std::size_t>(axis)] != layer) return;
      const Ijk outer_face = high ? c : step(c, axis, -1);
      if (Code_Kind(at(a.idFace[static_cast<std::size_t>(axis)], outer_face)) == kFaceInterface) exclude_cell(a, c);
    });
  }
}

void Setup_ZonalCoefs() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  ZonalTables& z = zonal();
  if (!z.ZonalIfaces.contains(ib)) return;
  ZonalIfaceList& list = z.ZonalIfaces[ib];
  const BlockArrays a(ib);
  const BlockMetrics& m = g.metrics[ib];
  for (std::int32_t f = 1; f <= list.nFaces; ++f) {
    const ZonalFace& e = list.face(f);
    if ((e.flags & 1) != 0) continue;
    const int axis = Axis_Of_Code(e.axisCode) - 1;
    const Ijk c{e.i, e.j, e.k};
    if (Code_Kind(at(a.idCell, c)) == kCellSolid) continue;
    const FieldView<std::int32_t>& own_faces = a.idFace[static_cast<std::size_t>(axis)];
    if (closes_zonal_face(Code_Kind(at(own_faces, e.side > 0 ? step(c, axis, -1) : c)))) continue;
    const double area = face_area(m, axis, c);
    const double width = widths(m, axis)[c[static_cast<std::size_t>(axis)]];
    const double tau = at(a.tau, c);
    double sum = 0;
    for (std::int32_t n = e.first; n < e.first + e.count; ++n) {
      ZonalConn& conn = list.conn(n);
      const Ijk nc{conn.i, conn.j, conn.k};
      const CodeWord nb_cell = at(IntField(IntArray::idCell, conn.nb), nc);
      const FieldView<std::int32_t> nb_faces =
          IntField(axis == 0 ? IntArray::idFaceX : axis == 1 ? IntArray::idFaceY : IntArray::idFaceZ, conn.nb);
      const CodeWord nb_face = at(nb_faces, e.side > 0 ? nc : step(nc, axis, -1));
      if (Code_Kind(nb_cell) == kCellSolid || closes_zonal_face(Code_Kind(nb_face))) continue;
      const double nb_tau = at(Field(DoubleArray::tau, conn.nb), nc);
      const double nb_width = widths(g.metrics[conn.nb], axis)[nc[static_cast<std::size_t>(axis)]];
      conn.coef1 = conn.weight * area * (nb_tau + tau) / (nb_width + width);
      sum += conn.coef1;
    }
    at(a.coef[static_cast<std::size_t>(axis)], e.side > 0 ? c : step(c, axis, 1)) = 0.0;
    at(a.ap, c) -= sum;
  }
}

void Setup_FaceCoefs() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const BlockArrays a(ib);
  face_scales.used.erase(ib);
  set_face_coefs(a);
  if (ib > 1) Setup_FaceCoefs_2();
  set_diagonal(a);
  if (Last_GridBlock() > 1) Setup_ZonalCoefs();
  Factor_IC13(Field(DoubleArray::ap, ib), Field(DoubleArray::aw, ib), Field(DoubleArray::as, ib),
              Field(DoubleArray::au, ib), Field(DoubleArray::bp, ib), Field(DoubleArray::bw, ib),
              Field(DoubleArray::bs, ib), Field(DoubleArray::bu, ib), Field(DoubleArray::bnu, ib),
              Field(DoubleArray::beu, ib), Field(DoubleArray::bes, ib));
  Extract_RegionFactors();
}

}  // namespace solver
