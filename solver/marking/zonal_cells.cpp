#include "marking/zonal_cells.hpp"

#include <cmath>
#include <new>
#include <string>

#include "codes/code_word.hpp"
#include "core/trilinear.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/block_axes.hpp"
#include "marking/grid_search.hpp"
#include "numkit/fortran_format.hpp"
#include "state/array_pools.hpp"
#include "state/task_params.hpp"

namespace solver {

namespace {

using Box = std::array<std::int32_t, 6>;
using Point = std::array<double, 3>;

double centre(std::int32_t b, int axis, int index) { return Centres_Along(b, axis)[index]; }
double width(std::int32_t b, int axis, int index) { return Widths_Along(b, axis)[index]; }

Point centre_of(std::int32_t b, const CellIndex& c) {
  return {centre(b, 1, c.i), centre(b, 2, c.j), centre(b, 3, c.k)};
}

DoubleArray velocity_of(int axis) {
  return axis == 1 ? DoubleArray::u : axis == 2 ? DoubleArray::v : DoubleArray::w;
}

// The face word of block b along axis at the position given per axis.
std::int32_t face_word(std::int32_t b, int axis, const int at[3]) {
  return IntField(Face_Array(axis), b)(at[0], at[1], at[2]);
}

Box stencil(std::int32_t ib, const Point& p, std::int32_t nb) {
  Box box{};
  for (int axis = 1; axis <= 3; ++axis) {
    const std::int32_t k = Find_CellIndex(ib, p[static_cast<std::size_t>(axis - 1)], nb, axis);
    box[static_cast<std::size_t>(2 * (axis - 1))] = k;
    box[static_cast<std::size_t>(2 * (axis - 1) + 1)] = k + 1;
  }
  return box;
}

int sides_counted(std::int32_t b) {
  int mask = 0;
  for (int side = 0; side < 6; ++side)
    if ((Side_OnParent(b, side) & 1) == 0) mask |= 1 << side;
  return mask;
}

class LinkBuilder {
 public:
  explicit LinkBuilder(std::int32_t ib) : ib_(ib), list_(zonal().ZonalCells[ib]) {}

  void build() {
    count_and_allocate();
    const GridBlock& g = grid();
    for (std::int32_t b = 1; b <= g.NBlocks; ++b)
      if (b != ib_ && Block_Record(b).parent == ib_) footprint(b);
    if (ib_ >= 2) ghosts();
  }

 private:
  void count_and_allocate() {
    const GridBlock& g = grid();
    std::int64_t c1 = 0, c2 = 0;
    for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
      std::int64_t e[3];
      int c;
      if (b == ib_ && ib_ >= 2) {
        e[0] = g.Ni[ib_] + 1;
        e[1] = g.Nj[ib_] + 1;
        e[2] = g.Nk[ib_] + 1;
        c = 2;
      } else if (b != ib_ && Block_Record(b).parent == ib_) {
        const GrdBlkRecord& r = Block_Record(b);
        e[0] = r.iMax - r.iMin;
        e[1] = r.jMax - r.jMin;
        e[2] = r.kMax - r.kMin;
        c = 0;
      } else {
        continue;
      }
      const int mask = sides_counted(b);
      for (int side = 0; side < 6; ++side) {
        if (!(mask & (1 << side))) continue;
        const int axis = side / 2 + 1;
        const std::int64_t ea = e[First_InPlane(axis) - 1], eb = e[Second_InPlane(axis) - 1];
        c1 += (ea + 1) * (eb + 1);
        c2 += (ea - c) * (eb + 1) + (ea + 1) * (eb - c);
      }
    }
    try {
      list_.nCellLinks = static_cast<std::int32_t>(c1);
      list_.nFaceLinks = static_cast<std::int32_t>(c2);
      list_.cellLinks.assign(static_cast<std::size_t>(c1 > 0 ? c1 : 0), ZonalLink{});
      list_.faceLinks.assign(static_cast<std::size_t>(c2 > 0 ? c2 : 0), ZonalLink{});
    } catch (const std::bad_alloc&) {
      Error_Stop(42);
    }
  }

  void append_cell(const ZonalLink& link) {
    if (nCell_ < list_.cellLinks.size()) list_.cellLinks[nCell_++] = link;
  }
  void append_face(const ZonalLink& link) {
    if (nFace_ < list_.faceLinks.size()) list_.faceLinks[nFace_++] = link;
  }

  // Cell link of target t toward block nb whose cell a along axis lies next to the boundary.
  ZonalLink cell_link(int axis, int sign, const CellIndex& t, std::int32_t nb, int a, double wOwn) {
    ZonalLink link;
    link.axisCode = Axis_Code(axis);
    link.sign = sign;
    link.i = t.i;
    link.j = t.j;
    link.k = t.k;
    link.nb = nb;
    link.pointA = centre_of(ib_, t);
    link.pointB = link.pointA;
    link.pointB[static_cast<std::size_t>(axis - 1)] = centre(nb, axis, a);
    link.boxA = stencil(ib_, link.pointA, nb);
    link.boxB = link.boxA;
    link.boxB[static_cast<std::size_t>(2 * (axis - 1))] = a;
    link.boxB[static_cast<std::size_t>(2 * (axis - 1) + 1)] = a;
    link.wOwn = wOwn;
    link.wNb = width(nb, axis, a);
    return link;
  }

  // The face links of the two tangential velocity components of a cell link. With nearer set
  // (footprints), a face word on the component's axis or the third axis collapses its pair to
  // the nearer plane; f is the neighbour's face found by the point search.
  void face_links(const ZonalLink& cell, int axis, int a, int f, bool footprint, const int qHigh[3]) {
    if (task().Only_Heat) return;
    const std::int32_t nb = cell.nb;
    const CellIndex t{cell.i, cell.j, cell.k};
    for (int q : {First_InPlane(axis), Second_InPlane(axis)}) {
      const int r = 6 - axis - q;
      const int tq = Index_Along(t, q);
      if (footprint ? !(tq < qHigh[q - 1]) : !(tq > 0 && tq < Cells_Along(ib_, q))) continue;
      ZonalLink link = cell;
      const DoubleArray comp = velocity_of(q);
      link.arrayNo = Array_Number(comp);
      link.nbPos = pools().real_offset[static_cast<std::size_t>(comp)][nb];
      const double faceQ = Faces_Along(ib_, q)[tq];
      link.pointB[static_cast<std::size_t>(axis - 1)] = centre(nb, axis, a);
      link.pointB[static_cast<std::size_t>(q - 1)] = faceQ;
      link.pointB[static_cast<std::size_t>(r - 1)] = centre(ib_, r, Index_Along(t, r));
      const std::int32_t O = Find_FaceIndex(ib_, tq, nb, Cells_Along(nb, q), q);
      const std::int32_t n = cell.boxA[static_cast<std::size_t>(2 * (r - 1))];
      Box& box = link.boxB;
      box[static_cast<std::size_t>(2 * (axis - 1))] = box[static_cast<std::size_t>(2 * (axis - 1) + 1)] = a;
      box[static_cast<std::size_t>(2 * (q - 1))] = O;
      box[static_cast<std::size_t>(2 * (q - 1) + 1)] = O + 1;
      box[static_cast<std::size_t>(2 * (r - 1))] = n;
      box[static_cast<std::size_t>(2 * (r - 1) + 1)] = n + 1;
      link.noBlend = 0;
      if (footprint) {
        int at[3];
        at[axis - 1] = f;
        at[q - 1] = O;
        at[r - 1] = n;
        link.noBlend = Code_Kind(face_word(nb, axis, at));
        at[axis - 1] = a;
        if (Code_Kind(face_word(nb, q, at)) != 0) {
          const auto& F = Faces_Along(nb, q);
          const int nearer = std::fabs(F[O] - faceQ) < std::fabs(F[O + 1] - faceQ) ? O : O + 1;
          box[static_cast<std::size_t>(2 * (q - 1))] = box[static_cast<std::size_t>(2 * (q - 1) + 1)] = nearer;
        }
        if (Code_Kind(face_word(nb, r, at)) != 0) {
          const double cr = centre(ib_, r, Index_Along(t, r));
          const int nearer = std::fabs(centre(nb, r, n) - cr) < std::fabs(centre(nb, r, n + 1) - cr) ? n : n + 1;
          box[static_cast<std::size_t>(2 * (r - 1))] = box[static_cast<std::size_t>(2 * (r - 1) + 1)] = nearer;
        }
      }
      link.boxA = link.boxB;
      append_face(link);
    }
  }

  void footprint(std::int32_t b) {
    const GrdBlkRecord& rec = Block_Record(b);
    const int lo[3] = {rec.iMin, rec.jMin, rec.kMin}, hi[3] = {rec.iMax, rec.jMax, rec.kMax};
    const int mask = sides_counted(b);
    for (int side = 0; side < 6; ++side) {
      if (!(mask & (1 << side))) continue;
      const int axis = side / 2 + 1;
      const bool low = side % 2 == 0;
      const int d = low ? -1 : 1;
      const int S = low ? lo[axis - 1] : hi[axis - 1];
      const double wOwn = width(ib_, axis, S + d);
      const double F = Faces_Along(ib_, axis)[low ? S - 1 : S];
      const int qa = First_InPlane(axis), qb = Second_InPlane(axis);
      for (int pa = lo[qa - 1]; pa <= hi[qa - 1]; ++pa)
        for (int pb = lo[qb - 1]; pb <= hi[qb - 1]; ++pb) {
          const CellIndex t = Cell_Of(axis, S, pa, pb);
          const Point c = centre_of(ib_, t);
          const PointBlock found = Find_PointBlock(ib_, c[0], c[1], c[2], axis, d, F);
          if (found.block != b) continue;
          const int a = low ? found.face + 1 : found.face;
          const ZonalLink link = cell_link(axis, d, t, b, a, wOwn);
          append_cell(link);
          face_links(link, axis, a, found.face, true, hi);
        }
    }
  }

  void ghosts() {
    const GridBlock& g = grid();
    const int n[3] = {g.Ni[ib_], g.Nj[ib_], g.Nk[ib_]};
    const int mask = sides_counted(ib_);
    for (int side = 0; side < 6; ++side) {
      if (!(mask & (1 << side))) continue;
      const int axis = side / 2 + 1;
      const bool low = side % 2 == 0;
      const int d = low ? -1 : 1;
      const int ghost = low ? 0 : n[axis - 1] + 1;
      const double F = Faces_Along(ib_, axis)[low ? 0 : n[axis - 1]];
      const double wOwn = width(ib_, axis, low ? 1 : n[axis - 1]);
      const int qa = First_InPlane(axis), qb = Second_InPlane(axis);
      for (int pa = 0; pa <= n[qa - 1] + 1; ++pa)
        for (int pb = 0; pb <= n[qb - 1] + 1; ++pb) {
          const CellIndex t = Cell_Of(axis, ghost, pa, pb);
          const Point c = centre_of(ib_, t);
          const PointBlock found = Find_PointBlock(ib_, c[0], c[1], c[2], axis, -d, F);
          const int a = low ? found.face : found.face + 1;
          const ZonalLink link = cell_link(axis, -d, t, found.block, a, wOwn);
          append_cell(link);
          face_links(link, axis, a, found.face, false, n);
        }
    }
  }

  std::int32_t ib_;
  ZonalCellList& list_;
  std::size_t nCell_ = 0, nFace_ = 0;
};

CellIndex own_cell(const ZonalLink& link) {
  const int axis = Axis_Of_Code(link.axisCode);
  return {link.i + (axis == 1 ? link.sign : 0), link.j + (axis == 2 ? link.sign : 0),
          link.k + (axis == 3 ? link.sign : 0)};
}

double blend(double V, double W, const ZonalLink& link) {
  return (V * link.wOwn + W * link.wNb) / (link.wOwn + link.wNb);
}

// The neighbour's cell whose faces hold coordinate c. The interpolation search returns the
// lower cell of a centre-to-centre interval instead, which beside a wall is the neighbour's
// ghost cell and elsewhere the cell below for half of a refined block's cells.
std::int32_t containing_cell(std::int32_t ib, double c, std::int32_t nb, int axis) {
  const auto& F = Faces_Along(nb, axis);
  const std::int32_t n = Cells_Along(nb, axis);
  for (std::int32_t i = 1; i <= n; ++i)
    if (F[i - 1] <= c && c < F[i]) return i;
  return Find_CellIndex(ib, c, nb, axis);  // outside the neighbour's cells: its ghost layer
}

}  // namespace

void Build_ZonalCells() {
  Build_OverlapLinks();
  Build_ZonalLinks();
}

void Build_OverlapLinks() {
  GridBlock& g = grid();
  for (std::int32_t ib = 2; ib <= g.NBlocks; ++ib) {
    g.CurBlock = ib;
    Select_Block(ib);
    const int n[3] = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
    ZonalCellList& list = zonal().ZonalCells[ib];
    std::int64_t count = 0;
    for (int side = 0; side < 6; ++side)
      if (Side_Overlap(ib, side) != 0) {
        const int axis = side / 2 + 1;
        count += static_cast<std::int64_t>(n[First_InPlane(axis) - 1]) * n[Second_InPlane(axis) - 1];
      }
    try {
      list.nOverlap = static_cast<std::int32_t>(count);
      list.overlap.assign(static_cast<std::size_t>(count), OverlapLink{});
    } catch (const std::bad_alloc&) {
      Error_Stop(42);
    }
    std::size_t e = 0;
    for (int side = 0; side < 6; ++side) {
      if (Side_Overlap(ib, side) == 0) continue;
      const int axis = side / 2 + 1;
      const bool low = side % 2 == 0;
      const int s = low ? 1 : -1;
      const int m = low ? 1 : n[axis - 1];
      const double c = Faces_Along(ib, axis)[low ? 1 : n[axis - 1] - 1];
      const int qa = First_InPlane(axis), qb = Second_InPlane(axis);
      for (int pa = 1; pa <= n[qa - 1]; ++pa)
        for (int pb = 1; pb <= n[qb - 1]; ++pb) {
          const CellIndex t = Cell_Of(axis, m, pa, pb);
          const Point p = centre_of(ib, t);
          const PointBlock found = Find_PointBlock(ib, p[0], p[1], p[2], axis, s, c);
          int partner[3];
          partner[axis - 1] = low ? found.face : found.face + 1;
          partner[qa - 1] = containing_cell(ib, p[static_cast<std::size_t>(qa - 1)], found.block, qa);
          partner[qb - 1] = containing_cell(ib, p[static_cast<std::size_t>(qb - 1)], found.block, qb);
          list.overlap[e++] =
              OverlapLink{Axis_Code(axis), s, t.i, t.j, t.k, found.block, partner[0], partner[1], partner[2]};
        }
    }
  }
}

void Build_ZonalLinks() {
  GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    g.CurBlock = ib;
    Select_Block(ib);
    LinkBuilder(ib).build();
  }
}

double Interp_Field(std::int32_t nb, std::int64_t pos, const std::array<std::int32_t, 6>& box,
                    const std::array<double, 3>& point) {
  const ArrayPools& P = pools();
  const ConstPoolView field = Field_AtOffset(pos, nb);
  LinearWeights w[3];
  for (int axis = 1; axis <= 3; ++axis) {
    const int i1 = box[static_cast<std::size_t>(2 * (axis - 1))], i2 = box[static_cast<std::size_t>(2 * (axis - 1) + 1)];
    if (i1 == i2) {
      w[axis - 1] = Linear_Weights(i1, i2, 0.0, 0.0, 0.0);
      continue;
    }
    const bool facePlanes = P.real_offset[static_cast<std::size_t>(velocity_of(axis))][nb] == pos;
    const double c1 = facePlanes ? Faces_Along(nb, axis)[i1] : centre(nb, axis, i1);
    const double c2 = facePlanes ? Faces_Along(nb, axis)[i2] : centre(nb, axis, i2);
    const double p = point[static_cast<std::size_t>(axis - 1)];
    if (p < std::min(c1, c2) - kCoordTol || p > std::max(c1, c2) + kCoordTol) {
      static const char* names[3] = {"x", "y", "z"};
      std::int32_t owner = 0;
      std::string name;
      Find_Ptr(pos, kDoublePool, owner, name);
      console_line("Interpolation along " + std::string(names[axis - 1]) + " axis is incorrect: " + textio::I(nb, 4) +
                   " " + std::string(textio::trim_right(name)) + textio::I(i1, 5) + textio::I(i2, 5) +
                   textio::E(p, 13, 5) + textio::E(c1, 13, 5) + textio::E(c2, 13, 5));
    }
    w[axis - 1] = Linear_Weights(i1, i2, c1, c2, p);
  }
  return Trilinear(w[0], w[1], w[2], [&](int i, int j, int k) { return field(i, j, k); });
}

void Zonal_Exchange() {
  const std::int32_t ib = grid().CurBlock;
  const ZonalCellList& list = zonal().ZonalCells[ib];
  const ArrayPools& P = pools();
  const ZonalTables& zt = zonal();
  const std::int32_t blended[4] = {Array_Number(DoubleArray::rho), Array_Number(DoubleArray::mu_GAS),
                                   Array_Number(DoubleArray::mu), Array_Number(DoubleArray::tu)};
  for (std::int32_t e = 0; e < list.nCellLinks && e < static_cast<std::int32_t>(list.cellLinks.size()); ++e) {
    const ZonalLink& link = list.cellLinks[static_cast<std::size_t>(e)];
    if (link.nb == 0) continue;
    const CellIndex own = own_cell(link);
    for (std::int32_t n = 1; n <= P.nF; ++n) {
      if (!zt.ZonalExchFlag.contains(n) || (zt.ZonalExchFlag[n] & 1) == 0) continue;
      const std::int64_t pos = Get_PtrOffset(n, P.nF, link.nb);
      const bool isBlended = n == blended[0] || n == blended[1] || n == blended[2] || n == blended[3];
      double value;
      if (isBlended) {
        const double V = Interp_Field(link.nb, pos, link.boxB, link.pointB);
        value = blend(V, get_r8(n, ib, own.i, own.j, own.k), link);
      } else {
        value = Interp_Field(link.nb, pos, link.boxA, link.pointA);
      }
      set_r8(n, ib, link.i, link.j, link.k, value);
    }
  }
}

void Zonal_ExchangeFaces() {
  const std::int32_t ib = grid().CurBlock;
  const ZonalCellList& list = zonal().ZonalCells[ib];
  for (std::int32_t e = 0; e < list.nFaceLinks && e < static_cast<std::int32_t>(list.faceLinks.size()); ++e) {
    const ZonalLink& link = list.faceLinks[static_cast<std::size_t>(e)];
    if (link.nb == 0) continue;
    const double V = Interp_Field(link.nb, link.nbPos, link.boxB, link.pointB);
    double value = V;
    if (link.noBlend == 0) {
      const CellIndex own = own_cell(link);
      value = blend(V, get_r8(link.arrayNo, ib, own.i, own.j, own.k), link);
    }
    set_r8(link.arrayNo, ib, link.i, link.j, link.k, value);
  }
}

}  // namespace solver
