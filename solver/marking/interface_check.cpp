#include "marking/interface_check.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/block_axes.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"

namespace solver {

using textio::E;
using textio::I;

namespace {

double face_area(std::int32_t block, const ZonalFace& f) {
  const int axis = Axis_Of_Code(f.axisCode);
  const CellIndex c{f.i, f.j, f.k};
  const int a = First_InPlane(axis), b = Second_InPlane(axis);
  return Widths_Along(block, a)[Index_Along(c, a)] * Widths_Along(block, b)[Index_Along(c, b)];
}

// True when entry e of block nb's list is cell (ni, nj, nk) and records a partner back to cell
// (i, j, k) of `block` with overlap `area`.
bool mirrors(const ZonalIfaceList& other, std::int32_t nb, std::int32_t e, std::int32_t block, std::int32_t i,
             std::int32_t j, std::int32_t k, std::int32_t ni, std::int32_t nj, std::int32_t nk, double area) {
  const ZonalFace& back = other.face(e);
  if (back.i != ni || back.j != nj || back.k != nk) return false;
  const double back_area = face_area(nb, back);
  for (std::int32_t r = back.first; r < back.first + back.count; ++r) {
    if (r < 1 || r > other.nConn) break;  // a damaged entry mirrors nothing
    const ZonalConn& rc = other.conn(r);
    if (rc.nb == block && rc.i == i && rc.j == j && rc.k == k && std::fabs(back_area * rc.weight - area) < CoordTol)
      return true;
  }
  return false;
}

// A block's entries ordered by their cell. The check asks for the entries of one cell once a
// partner; a scan of the whole list each time had made it quadratic in the interface's cells.
struct CellEntry {
  std::int32_t i, j, k, e;
  auto operator<=>(const CellEntry&) const = default;
};

std::vector<CellEntry> entries_by_cell(const ZonalIfaceList& list) {
  std::vector<CellEntry> entries;
  entries.reserve(static_cast<std::size_t>(std::max(list.nFaces, 0)));
  for (std::int32_t e = 1; e <= list.nFaces; ++e) {
    const ZonalFace& f = list.face(e);
    entries.push_back({f.i, f.j, f.k, e});
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Find_IfaceMirror through block nb's ordered entries: only those of cell (ni, nj, nk) can match.
bool find_mirror(const std::vector<CellEntry>& by_cell, std::int32_t block, std::int32_t i, std::int32_t j,
                 std::int32_t k, std::int32_t nb, std::int32_t ni, std::int32_t nj, std::int32_t nk, double area) {
  const ZonalIfaceList& other = zonal().ZonalIfaces[nb];
  for (auto at = std::lower_bound(by_cell.begin(), by_cell.end(), CellEntry{ni, nj, nk, 0});
       at != by_cell.end() && at->i == ni && at->j == nj && at->k == nk; ++at)
    if (mirrors(other, nb, at->e, block, i, j, k, ni, nj, nk, area)) return true;
  return false;
}

}  // namespace

bool Is_GhostCell(std::int32_t block, std::int32_t i, std::int32_t j, std::int32_t k) {
  const GridBlock& g = grid();
  if (block < 1 || block > g.NBlocks) return false;
  return i < 1 || i > g.Ni[block] || j < 1 || j > g.Nj[block] || k < 1 || k > g.Nk[block];
}

double Iface_FaceArea(std::int32_t block, std::int32_t entry) {
  return face_area(block, zonal().ZonalIfaces[block].face(entry));
}

bool Find_IfaceMirror(std::int32_t block, std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t nb,
                      std::int32_t ni, std::int32_t nj, std::int32_t nk, double area) {
  if (nb < 1 || nb > grid().NBlocks) return false;
  const ZonalIfaceList& other = zonal().ZonalIfaces[nb];
  for (std::int32_t e = 1; e <= other.nFaces; ++e)
    if (mirrors(other, nb, e, block, i, j, k, ni, nj, nk, area)) return true;
  return false;
}

void Check_IfaceCells() {
  GridBlock& g = grid();
  const ZonalTables& zt = zonal();
  std::vector<std::vector<CellEntry>> by_cell(static_cast<std::size_t>(std::max(g.NBlocks, 0)) + 1);
  for (std::int32_t b = 1; b <= g.NBlocks; ++b)
    by_cell[static_cast<std::size_t>(b)] = entries_by_cell(zt.ZonalIfaces[b]);
  for (g.CurBlock = 1; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
    const std::int32_t b = g.CurBlock;
    const ZonalIfaceList& list = zt.ZonalIfaces[b];
    for (std::int32_t f = 1; f <= list.nFaces; ++f) {
      const ZonalFace& face = list.face(f);
      if (face.flags & 1) continue;
      const double area = face_area(b, face);
      for (std::int32_t c = face.first; c < face.first + face.count; ++c) {
        const ZonalConn& conn = list.conn(c);
        // A nested side flush with the parent's boundary meets the parent's ghost layer: that is
        // the boundary, whose element acts through the entry, and no interface lists it back.
        if (Is_GhostCell(conn.nb, conn.i, conn.j, conn.k)) continue;
        const double shared = area * conn.weight;
        if (conn.nb >= 1 && conn.nb <= g.NBlocks &&
            find_mirror(by_cell[static_cast<std::size_t>(conn.nb)], b, face.i, face.j, face.k, conn.nb, conn.i, conn.j,
                        conn.k, shared))
          continue;
        console_line(I(b, 4) + I(face.i, 4) + I(face.j, 4) + I(face.k, 4) + "    " + I(conn.nb, 4) + I(conn.i, 4) +
                     I(conn.j, 4) + I(conn.k, 4) + "    " + E(shared, 13, 5));
        Error_Stop(999);
      }
    }
  }
}

}  // namespace solver
