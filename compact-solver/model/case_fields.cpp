#include "model/case_fields.hpp"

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

void Set_Props(CaseFields& fields, const Package& package, const PackageGrid& grid) {
  Reset_Fields(fields, grid);
  const int nx = grid.N(0), ny = grid.N(1), nz = grid.N(2);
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
      case kPlateX: {
        const int p = lo[0];
        const float A = (s.Corner[1] - s.Origin[1]) * (s.Corner[2] - s.Origin[2]);
        const float G = s.Cond[0] / s.Corner[0];
        for (int k = lo[2] + 1; k <= hi[2]; ++k)
          for (int j = lo[1] + 1; j <= hi[1]; ++j) {
            fields.PlateCond[0](p, j, k) = G;
            if (p == 0)
              fields.Rhs(1, j, k) += P * dy(j) * dz(k) / A;
            else if (p == nx)
              fields.Rhs(nx, j, k) += P * dy(j) * dz(k) / A;
            else
              fields.PlateFlux[0](p, j, k) = P / A;
          }
        break;
      }
      case kPlateY: {
        const int p = lo[1];
        const float A = (s.Corner[2] - s.Origin[2]) * (s.Corner[0] - s.Origin[0]);
        const float G = s.Cond[1] / s.Corner[1];
        for (int k = lo[2] + 1; k <= hi[2]; ++k)
          for (int i = lo[0] + 1; i <= hi[0]; ++i) {
            fields.PlateCond[1](i, p, k) = G;
            if (p == 0)
              fields.Rhs(i, 1, k) += P * dx(i) * dz(k) / A;
            else if (p == ny)
              fields.Rhs(i, ny, k) += P * dx(i) * dz(k) / A;
            else
              fields.PlateFlux[1](i, p, k) = P / A;
          }
        break;
      }
      case kPlateZ: {
        const int p = lo[2];
        const float A = (s.Corner[0] - s.Origin[0]) * (s.Corner[1] - s.Origin[1]);
        const float G = s.Cond[2] / s.Corner[2];
        for (int j = lo[1] + 1; j <= hi[1]; ++j)
          for (int i = lo[0] + 1; i <= hi[0]; ++i) {
            fields.PlateCond[2](i, j, p) = G;
            if (p == 0)
              fields.Rhs(i, j, 1) += P * dx(i) * dy(j) / A;
            else if (p == nz)
              fields.Rhs(i, j, nz) += P * dx(i) * dy(j) / A;
            else
              fields.PlateFlux[2](i, j, p) = P / A;
          }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace tessar
