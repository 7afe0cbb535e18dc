#include "marking/zonal_interfaces.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "codes/code_word.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/block_axes.hpp"
#include "marking/common_overlap.hpp"
#include "marking/grid_search.hpp"
#include "marking/interface_check.hpp"
#include "marking/solid_copy.hpp"
#include "numkit/fortran_format.hpp"
#include "state/array_pools.hpp"

namespace solver {

using textio::E;
using textio::I;

namespace {

constexpr double kAreaTolerance = 0.001;  // relative mismatch of a face and its connections
constexpr double kSolidCoverTolerance = 0.001;  // relative to the face area
constexpr std::int64_t kCellWarningLimit = 30000;

struct Range {
  int lo, hi;
};

// The builder of one block's list in one pass: sweep 1 counts, sweep 2 fills.
class IfaceBuilder {
 public:
  IfaceBuilder(std::int32_t block, std::int32_t pass, ZonalIfaceList& list) : H_(block), pass_(pass), list_(list) {
    for (int s = 0; s < 6; ++s) {
      const std::int32_t O = Side_Overlap(H_, s);
      inset_[s] = pass_ == 1 ? O : 0;
      shift_[s] = pass_ == 1 ? 0 : O;
    }
  }

  void sweep(bool fill) {
    fill_ = fill;
    f_ = 0;
    c_ = 0;
    const ZonalTables& zt = zonal();
    for (long m = 1; m <= zt.GrdBlk.upper(); ++m) {
      const GrdBlkRecord& rec = zt.GrdBlk[m];
      if (rec.grid_type() == GridType::passive) continue;
      if (rec.parent == H_) {
        parent_case(rec, rec.grid_type() == GridType::stub ? rec.extra : static_cast<std::int32_t>(m));
      } else if (m == H_ && H_ >= 2) {
        nested_case(rec);
      }
    }
  }
  std::int32_t faces() const { return f_; }
  std::int32_t conns() const { return c_; }

 private:
  void parent_case(const GrdBlkRecord& rec, std::int32_t expected) {
    const int lows[3] = {rec.iMin, rec.jMin, rec.kMin};
    const int highs[3] = {rec.iMax, rec.jMax, rec.kMax};
    for (int side = 0; side < 6; ++side) {
      const int axis = side / 2 + 1;
      const bool low = side % 2 == 0;
      const int n = Cells_Along(H_, axis);
      int layer, s;
      if (low) {
        layer = lows[axis - 1] - 1;
        s = -1;
        if (layer <= Side_Overlap(H_, side)) continue;
      } else {
        layer = highs[axis - 1] + 1;
        s = +1;
        if (layer > n - Side_Overlap(H_, side)) continue;
      }
      const int a = First_InPlane(axis), b = Second_InPlane(axis);
      sweep_side(axis, side, layer, s, {lows[a - 1], highs[a - 1]}, {lows[b - 1], highs[b - 1]}, 2, expected);
    }
  }

  void nested_case(const GrdBlkRecord& rec) {
    const int lows[3] = {rec.iMin, rec.jMin, rec.kMin};
    const int highs[3] = {rec.iMax, rec.jMax, rec.kMax};
    for (int side = 0; side < 6; ++side) {
      const int axis = side / 2 + 1;
      const bool low = side % 2 == 0;
      const int n = Cells_Along(H_, axis);
      const int a = First_InPlane(axis), b = Second_InPlane(axis);
      Range ra = own_range(a), rb = own_range(b);
      int layer, s;
      bool whole;
      if (low) {
        layer = inset_[side] + 1;
        s = +1;
        whole = lows[axis - 1] - shift_[side] - 1 == 0;
      } else {
        layer = n - inset_[side];
        s = -1;
        whole = highs[axis - 1] + shift_[side] == Cells_Along(rec.parent, axis);
      }
      if (whole) {
        ra = {1, Cells_Along(H_, a)};
        rb = {1, Cells_Along(H_, b)};
      }
      sweep_side(axis, side, layer, s, ra, rb, 1, 0);
    }
  }

  Range own_range(int axis) const {
    return {inset_[Low_Side(axis)] + 1, Cells_Along(H_, axis) - inset_[High_Side(axis)]};
  }

  void sweep_side(int axis, int side, int layer, int s, Range ra, Range rb, int role, std::int32_t expected) {
    const FieldView<std::int32_t> cells = IntField(IntArray::idCell, H_);
    const FieldView<std::int32_t> faces = IntField(Face_Array(axis), H_);
    const auto& F = Faces_Along(H_, axis);
    for (int ta = ra.lo; ta <= ra.hi; ++ta)
      for (int tb = rb.lo; tb <= rb.hi; ++tb) {
        const CellIndex cell = Cell_Of(axis, layer, ta, tb);
        const int faceIndex = s == -1 ? layer : layer - 1;
        const CellIndex faceCell = Cell_Of(axis, faceIndex, ta, tb);
        if (role == 1 && Side_Overlap(H_, side) == 0 &&
            Code_Kind(faces(faceCell.i, faceCell.j, faceCell.k)) != kFaceInterface)
          continue;
        if (Code_Kind(cells(cell.i, cell.j, cell.k)) == kCellCovered) continue;
        const double faceCoord = F[faceIndex];
        const PointBlock found =
            Find_PointBlock(H_, grid().metrics[H_].xc[cell.i], grid().metrics[H_].yc[cell.j],
                            grid().metrics[H_].zc[cell.k], axis, s, faceCoord);
        if (role == 2 && found.block != expected) continue;
        connect(axis, side, cell, s, role, found);
      }
  }

  void connect(int axis, int side, const CellIndex& cell, int s, int role, const PointBlock& found) {
    const std::int32_t B = found.block;
    const int g = found.face;
    const int nIndex = s == -1 ? g + 1 : g;
    const int a = First_InPlane(axis), b = Second_InPlane(axis);
    const int ca = Index_Along(cell, a), cb = Index_Along(cell, b);
    const auto& Fa = Faces_Along(H_, a);
    const auto& Fb = Faces_Along(H_, b);
    const double area = Widths_Along(H_, a)[ca] * Widths_Along(H_, b)[cb];
    ++f_;
    const auto& FaB = Faces_Along(B, a);
    const auto& FbB = Faces_Along(B, b);
    const FieldView<std::int32_t> cellsB = IntField(IntArray::idCell, B);
    const FieldView<std::int32_t> facesB = IntField(Face_Array(axis), B);
    std::int32_t count = 0;
    double S = 0.0, Ssolid = 0.0;
    std::int32_t solid = 0;
    bool metSolid = false;
    for (int pa = 1; pa <= Cells_Along(B, a); ++pa) {
      // A row of cells apart along a shares nothing (getCommonDx's first case): skipped whole,
      // the search stays linear in the neighbour's rows instead of covering its whole plane
      // for every cell of the interface.
      if (Fa[ca - 1] > FaB[pa] || FaB[pa - 1] > Fa[ca]) continue;
      for (int pb = 1; pb <= Cells_Along(B, b); ++pb) {
        const double shared =
            getCommonArea(Fa[ca - 1], Fa[ca], Fb[cb - 1], Fb[cb], FaB[pa - 1], FaB[pa], FbB[pb - 1], FbB[pb]);
        if (!(shared > kTinyReal)) continue;
        ++c_;
        ++count;
        S += shared;
        if (!fill_) continue;
        const CellIndex nb = Cell_Of(axis, nIndex, pa, pb);
        ZonalConn& conn = list_.conn(c_);
        conn = ZonalConn{B, nb.i, nb.j, nb.k, shared / area, 0.0, 0.0};
        nbCellCode_ = cellsB(nb.i, nb.j, nb.k);
        const CellIndex nbFace = Cell_Of(axis, g, pa, pb);
        nbFaceCode_ = facesB(nbFace.i, nbFace.j, nbFace.k);
        if (pass_ == 1 && Code_Kind(nbCellCode_) == kCellSolid) {
          metSolid = true;
          solid = Code_Index(nbCellCode_);
          Ssolid += shared;
        }
      }
    }
    if (S == 0.0 || std::fabs((S - area) / S) > kAreaTolerance) {
      console_line(" Error: areas are not equal");
      console_line(E(area, 13, 5) + E(S, 13, 5));
      Error_Stop(1);
    }
    if (fill_ && metSolid) {
      if (std::fabs(Ssolid - area) > kSolidCoverTolerance * area) Error_Stop(58);
      const std::int32_t O = Side_Overlap(H_, side);
      if (role == 1 && O != 0) {
        // The outermost overlap cell beyond the face cell, toward the neighbour.
        const int m = Index_Along(cell, axis) - s * O;
        const CellIndex overlapCell =
            Cell_Of(axis, m, Index_Along(cell, First_InPlane(axis)), Index_Along(cell, Second_InPlane(axis)));
        if (Code_Kind(IntField(IntArray::idCell, H_)(overlapCell.i, overlapCell.j, overlapCell.k)) == kCellFluid)
          Copy_SolidToBlock(m, Axis_Code(axis), B, solid);
      }
    }
    if (!fill_) return;
    list_.face(f_) = ZonalFace{cell.i,        cell.j, cell.k, count,        c_ - count + 1, Axis_Code(axis),
                               static_cast<std::int32_t>(s), role, nbCellCode_, nbFaceCode_, 0};
    if (pass_ == 1) IntField(IntArray::idGrdBlk, H_)(cell.i, cell.j, cell.k) = f_;
  }

  std::int32_t H_, pass_;
  ZonalIfaceList& list_;
  int inset_[6] = {}, shift_[6] = {};
  bool fill_ = false;
  std::int32_t f_ = 0, c_ = 0;
  std::int32_t nbCellCode_ = 0, nbFaceCode_ = 0;
};

}  // namespace

std::int64_t Zonal_CellEstimate() {
  const ZonalTables& zt = zonal();
  const GridBlock& g = grid();
  std::int64_t total = 0;
  for (long m = 1; m <= zt.GrdBlk.upper(); ++m) {
    const GrdBlkRecord& r = zt.GrdBlk[m];
    if (r.grid_type() == GridType::passive) continue;
    const std::int64_t ni = r.iMax - r.iMin + 1, nj = r.jMax - r.jMin + 1, nk = r.kMax - r.kMin + 1;
    total += std::max({ni * nj, nj * nk, ni * nk});
    if (m >= 2 && m <= g.NBlocks) {
      const std::int64_t bi = g.Ni[m], bj = g.Nj[m], bk = g.Nk[m];
      total += std::max({bi * bj, bj * bk, bi * bk});
    }
  }
  return total;
}

void Zonal_Interfaces(std::int32_t pass) {
  Set_Label("Sbr Zonal_Interfaces");
  const std::int64_t estimate = Zonal_CellEstimate();
  if (estimate > kCellWarningLimit) {
    console_line("");
    console_line(" WARNING! Zonal girds interfaces have too many cells (" + I(estimate, 8) + ").");
    console_line(" Initialization may take a long time.");
    console_line("");
  }
  GridBlock& g = grid();
  ZonalTables& zt = zonal();
  for (std::int32_t H = 1; H <= g.NBlocks; ++H) {
    g.CurBlock = H;
    Select_Block(H);
    ZonalIfaceList& list = pass == 1 ? zt.ZonalIfaces[H] : zt.ZonalIfacesOuter[H];
    IfaceBuilder builder(H, pass, list);
    builder.sweep(false);
    try {
      list.nFaces = builder.faces();
      list.nConn = builder.conns();
      list.faces.assign(static_cast<std::size_t>(list.nFaces), ZonalFace{});
      list.conns.assign(static_cast<std::size_t>(list.nConn), ZonalConn{});
    } catch (const std::bad_alloc&) {
      Error_Stop(42);
    }
    builder.sweep(true);
  }
  Check_IfaceCells();
}

}  // namespace solver
