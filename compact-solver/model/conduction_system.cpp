#include <array>

#include "core/tessar_error.hpp"
#include "model/case_fields.hpp"

namespace tessar {
namespace {

using Cell = std::array<int, 3>;

Cell step(Cell c, int d, int delta) {
  c[static_cast<std::size_t>(d)] += delta;
  return c;
}

float& at(Array3& a, const Cell& c) { return a(c[0], c[1], c[2]); }
float at(const Array3& a, const Cell& c) { return a(c[0], c[1], c[2]); }

// Area of a cell's face normal to d: the product of its two widths across d.
float face_area(const PackageGrid& grid, const Cell& c, int d) {
  float area = 1.0f;
  for (int e = 0; e < 3; ++e)
    if (e != d) area *= grid.width(e, c[static_cast<std::size_t>(e)]);
  return area;
}

// Calls f(cell) for every cell, k outermost, with the index of direction d limited to lo..hi.
template <class F>
void for_cells(const PackageGrid& grid, int d, int lo, int hi, F&& f) {
  std::array<int, 3> first{1, 1, 1}, last{grid.N(0), grid.N(1), grid.N(2)};
  first[static_cast<std::size_t>(d)] = lo;
  last[static_cast<std::size_t>(d)] = hi;
  for (int k = first[2]; k <= last[2]; ++k)
    for (int j = first[1]; j <= last[1]; ++j)
      for (int i = first[0]; i <= last[0]; ++i) f(Cell{i, j, k});
}

}  // namespace

void Assemble_System(CaseFields& fields, const PackageGrid& grid) {
  for (int d = 0; d < 3; ++d) {
    const auto sd = static_cast<std::size_t>(d);
    const Array3& cond = fields.CellCond[sd];
    const Array3& plate = fields.PlateCond[sd];
    const Array3& flux = fields.PlateFlux[sd];
    // Inner faces between cell c and its upper neighbour n in direction d.
    for_cells(grid, d, 1, grid.N(d) - 1, [&](const Cell& c) {
      const Cell n = step(c, d, 1);
      const float A = face_area(grid, c, d);
      const float R1 = 0.5f * grid.width(d, c[sd]) / at(cond, c);
      const float R2 = 0.5f * grid.width(d, n[sd]) / at(cond, n);
      float R = R1 + R2;
      const float Gp = at(plate, c);
      if (Gp > kNoPlate) {
        // The plate's power enters at its middle and splits by the resistances of the two paths.
        R = R + 1.0f / Gp;
        const float f = (R2 - R1) / R;
        const float S = 0.5f * at(flux, c) * A;
        at(fields.Rhs, c) += (1.0f + f) * S;
        at(fields.Rhs, n) += (1.0f - f) * S;
      }
      at(fields.Coef[sd + 1], n) = -A / R;
    });
  }
  Array3& ap = fields.Coef[0];
  const Array3 &aw = fields.Coef[1], &as = fields.Coef[2], &ab = fields.Coef[3];
  for (int k = 1; k <= grid.N(2); ++k)
    for (int j = 1; j <= grid.N(1); ++j)
      for (int i = 1; i <= grid.N(0); ++i)
        ap(i, j, k) = -(aw(i, j, k) + aw(i + 1, j, k) + as(i, j, k) + as(i, j + 1, k) + ab(i, j, k) + ab(i, j, k + 1));
}

void Set_BCs(CaseFields& fields, const PackageGrid& grid, int direction, int side, int type, float value) {
  if (direction < 1 || direction > 3 || side < 1 || side > 2) Internal_Error(kErrFace);
  const int d = direction - 1;
  const auto sd = static_cast<std::size_t>(d);
  fields.FaceBCType[sd][static_cast<std::size_t>(side - 1)] = type;
  fields.FaceBCValue[sd][static_cast<std::size_t>(side - 1)] = value;
  const int b = side == 1 ? 1 : grid.N(d);
  const int face_line = side == 1 ? 0 : grid.N(d);
  float face_total = 1.0f;
  for (int e = 0; e < 3; ++e)
    if (e != d) face_total *= grid.extent(e);
  for_cells(grid, d, b, b, [&](const Cell& c) {
    const float dA = face_area(grid, c, d);
    if (type == kBcFixedT || type == kBcFilm) {
      const float w = grid.width(d, c[sd]);
      const float k = at(fields.CellCond[sd], c);
      const float Gp = at(fields.PlateCond[sd], step(c, d, face_line - b));
      const float film = type == kBcFilm ? 2.0f * kFilmResistance : 0.0f;
      const float p = Gp > kNoPlate ? 2.0f / Gp : 0.0f;
      const float G = 2.0f * dA / (w / k + film + p);
      at(fields.Coef[0], c) += G;
      at(fields.Rhs, c) += G * value;
    } else if (type == kBcHeatFlow) {
      at(fields.Rhs, c) += value * dA / face_total;
    }
  });
}

}  // namespace tessar
