#include "model/case_fields.hpp"

#include <algorithm>
#include <array>
#include <new>

#include "core/tessar_error.hpp"

namespace tessar {

void Reset_Fields(CaseFields& fields, const PackageGrid& grid) {
  const int nx = grid.N(0), ny = grid.N(1), nz = grid.N(2);
  if (!fields.allocated()) {
    try {
      for (auto& a : fields.CellCond) a = Array3(nx, ny, nz);
      for (auto& a : fields.PlateCond) a = Array3(nx, ny, nz);
      for (auto& a : fields.PlateFlux) a = Array3(nx, ny, nz);
      for (auto& a : fields.Coef) a = Array3(nx, ny, nz);
      fields.Rhs = Array3(nx, ny, nz);
    } catch (const std::bad_alloc&) {
      Internal_Error(kErrAllocate);
    }
  }
  for (auto& a : fields.CellCond) a.fill(kGapConductivity);
  for (auto& a : fields.PlateCond) a.fill(0.0f);
  for (auto& a : fields.PlateFlux) a.fill(0.0f);
  for (auto& a : fields.Coef) a.fill(0.0f);
  fields.Rhs.fill(0.0f);
  for (auto& face : fields.FaceBCType) face = {kBcHeatFlow, kBcHeatFlow};
  for (auto& face : fields.FaceBCValue) face = {0.0f, 0.0f};
}

namespace {

// A plate normal to `axis` on grid line p: its conductance on that face, and its power as a flux
// through an inner face or into the cells behind a package face. The tangential axes t1, t2 follow
// the axis cyclically; widths multiply in x, y, z order.
void set_plate_props(CaseFields& fields, const PackageGrid& grid, const SolidRecord& s, int axis) {
  const std::size_t a = static_cast<std::size_t>(axis);
  const std::size_t t1 = (a + 1) % 3, t2 = (a + 2) % 3;
  const std::size_t lower = std::min(t1, t2), upper = std::max(t1, t2);
  const int p = s.LoLine[a], n = grid.N(axis);
  const float P = s.Power;
  const float A = (s.Corner[t1] - s.Origin[t1]) * (s.Corner[t2] - s.Origin[t2]);
  const float G = s.Cond[a] / s.Corner[a];
  std::array<int, 3> face{}, cell{};
  face[a] = p;
  cell[a] = p == 0 ? 1 : n;
  for (int m = s.LoLine[upper] + 1; m <= s.HiLine[upper]; ++m)
    for (int l = s.LoLine[lower] + 1; l <= s.HiLine[lower]; ++l) {
      face[lower] = cell[lower] = l;
      face[upper] = cell[upper] = m;
      fields.PlateCond[a](face[0], face[1], face[2]) = G;
      if (p == 0 || p == n)
        fields.Rhs(cell[0], cell[1], cell[2]) +=
            P * grid.width(static_cast<int>(lower), l) * grid.width(static_cast<int>(upper), m) / A;
      else
        fields.PlateFlux[a](face[0], face[1], face[2]) = P / A;
    }
}

}  // namespace

void Set_Props(CaseFields& fields, const Package& package, const PackageGrid& grid) {
  Reset_Fields(fields, grid);
  auto dx = [&](int i) { return grid.width(0, i); };
  auto dy = [&](int j) { return grid.width(1, j); };
  auto dz = [&](int k) { return grid.width(2, k); };
  for (const SolidRecord& s : package.Solids) {
    const auto& lo = s.LoLine;
    const auto& hi = s.HiLine;
    const float P = s.Power;
    switch (s.Shape) {
      case kBlock: {
        const float V = (grid.line(0, hi[0]) - grid.line(0, lo[0])) * (grid.line(1, hi[1]) - grid.line(1, lo[1])) *
                        (grid.line(2, hi[2]) - grid.line(2, lo[2]));
        for (int k = lo[2] + 1; k <= hi[2]; ++k)
          for (int j = lo[1] + 1; j <= hi[1]; ++j)
            for (int i = lo[0] + 1; i <= hi[0]; ++i) {
              for (int d = 0; d < 3; ++d) fields.CellCond[static_cast<std::size_t>(d)](i, j, k) = s.Cond[static_cast<std::size_t>(d)];
              fields.Rhs(i, j, k) += P * dx(i) * dy(j) * dz(k) / V;
            }
        break;
      }
      case kPlateX:
      case kPlateY:
      case kPlateZ:
        set_plate_props(fields, grid, s, s.Shape - kPlateX);
        break;
      default:
        break;
    }
  }
}

}  // namespace tessar
