#include "solve/solve_driver.hpp"

#include <cmath>
#include <limits>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"

namespace tessar {

float Solve_ICCG(SolveContext& context, CaseFields& fields, const PackageGrid& grid) {
  IccgModule& m = context.iccg;
  const int nx = grid.N(0), ny = grid.N(1), nz = grid.N(2);
  m.Ni = nx;
  m.Nj = ny;
  m.Nk = nz;
  m.N1 = nx + 1;
  m.N2 = ny + 1;
  m.N3 = nz + 1;
  m.PrintLevel = context.Verbosity >= 1 ? 2 : 0;
  m.Eps = 0.001f;
  float v = grid.extent(0) / static_cast<float>(nx);
  v = grid.extent(1) * v / static_cast<float>(ny);
  m.VolMean = grid.extent(2) * v / static_cast<float>(nz);
  Setup_ICCG(m);
  for (int i = 1; i <= nx; ++i) m.DX[static_cast<std::size_t>(i)] = grid.width(0, i);
  for (int j = 1; j <= ny; ++j) m.DY[static_cast<std::size_t>(j)] = grid.width(1, j);
  for (int k = 1; k <= nz; ++k) m.DZ[static_cast<std::size_t>(k)] = grid.width(2, k);
  for (int k = 1; k <= nz; ++k)
    for (int j = 1; j <= ny; ++j)
      for (int i = 1; i <= nx; ++i) {
        m.AP(i, j, k) = fields.Coef[0](i, j, k);
        m.AW(i, j, k) = fields.Coef[1](i, j, k);
        m.AS(i, j, k) = fields.Coef[2](i, j, k);
        m.AB(i, j, k) = fields.Coef[3](i, j, k);
        m.B(i, j, k) = fields.Rhs(i, j, k);
      }
  if (context.Verbosity == 2) {
    context.dump.Dump_CellArray(m.AP.view(), "ap");
    context.dump.Dump_CellArray(m.AW.view(), "aw");
    context.dump.Dump_CellArray(m.AS.view(), "as");
    context.dump.Dump_CellArray(m.AB.view(), "au");
    context.dump.Dump_CellArray(m.B.view(), "bb");
  }
  Factor_IC(m);
  Print_Message("Solve system.");
  CG13(m);
  float t_max = -std::numeric_limits<float>::max();
  for (int k = 1; k <= nz; ++k)
    for (int j = 1; j <= ny; ++j)
      for (int i = 1; i <= nx; ++i) {
        const float t = m.X(i, j, k);
        if (!std::isfinite(t)) Internal_Error(kErrBadSolution);
        fields.Rhs(i, j, k) = t;
        if (t > t_max) t_max = t;
      }
  if (context.Verbosity == 2) context.dump.Dump_CellArray(fields.Rhs.view(), "rhs");
  return t_max;
}

}  // namespace tessar
