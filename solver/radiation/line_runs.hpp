// The runs of radiation model 1: along every grid line of the current block (x lines for j then
// k, y lines for k then i, z lines for i then j), each stretch of cells that radiation crosses,
// from the first crossable cell a to the cell e before the next opaque solid, outer or porous
// cell, or before a perforated plate, plate or mass-source face. Shared by the exchange and the
// balance, so both see the same runs.
#pragma once

#include <cstdint>

#include "codes/code_word.hpp"
#include "numkit/field_view.hpp"

namespace solver {

struct RadCodes {
  FieldView<const std::int32_t> cell;
  FieldView<const std::int32_t> face[3];  // x, y, z
};

// A run along axis `axis` (0 x, 1 y, 2 z) from cell a to cell e, on the line through (u, v) of
// the two other axes in cyclic order.
struct RadRun {
  int axis, u, v, a, e;
  // Indices (i, j, k) of position p on the run's line.
  void at(int p, int idx[3]) const {
    idx[axis] = p;
    idx[(axis + 1) % 3] = u;
    idx[(axis + 2) % 3] = v;
  }
  int s_low() const { return 2 * axis; }
  int s_high() const { return 2 * axis + 1; }
};

// Radiation crosses fluid and transparent solids (type 4); any other kind is opaque.
bool Rad_CellOpaque(CodeWord cell);
// An opaque solid: a solid that is not transparent.
bool Rad_SolidOpaque(CodeWord cell);

template <typename Visit>
void For_RadRuns(const RadCodes& codes, Visit&& visit) {
  const int n[3] = {codes.cell.ni(), codes.cell.nj(), codes.cell.nk()};
  for (int axis = 0; axis < 3; ++axis) {
    const int outer = (axis + 1) % 3, inner = (axis + 2) % 3;
    const FieldView<const std::int32_t>& faces = codes.face[axis];
    for (int u = 1; u <= n[outer]; ++u)
      for (int v = 1; v <= n[inner]; ++v) {
        RadRun run{axis, u, v, 0, 0};
        int idx[3];
        auto cell = [&](int p) {
          run.at(p, idx);
          return codes.cell(idx[0], idx[1], idx[2]);
        };
        auto face = [&](int p) {
          run.at(p, idx);
          return faces(idx[0], idx[1], idx[2]);
        };
        int p = 1;
        while (p <= n[axis]) {
          if (Rad_CellOpaque(cell(p))) {
            ++p;
            continue;
          }
          int e = p;
          for (;; ++e) {
            const CodeWord beyond = cell(e + 1);
            const std::int32_t kind = Code_Kind(beyond), face_kind = Code_Kind(face(e));
            if (Rad_SolidOpaque(beyond) || kind == kCellGhost || kind == kCellPorous) break;
            if (face_kind == kFacePerf || face_kind == kFacePlate || face_kind == kFaceMsrc) break;
            if (e >= n[axis]) break;  // the outer layer ends every line; never read past it
          }
          run.a = p;
          run.e = e;
          visit(run);
          p = e + 1;
        }
      }
  }
}

}  // namespace solver
