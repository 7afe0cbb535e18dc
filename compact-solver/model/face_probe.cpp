#include <algorithm>

#include "core/tessar_error.hpp"
#include "model/case_fields.hpp"

namespace tessar {

FaceProbe Probe_Faces(const CaseFields& fields, const PackageGrid& grid, int direction, int side) {
  if (direction != 3 || (side != 1 && side != 2)) Internal_Error(kErrFace);
  const int nx = grid.N(0), ny = grid.N(1), nz = grid.N(2);
  const int k = side == 1 ? 1 : nz;
  const int line = side == 1 ? 0 : nz;
  const int t = fields.FaceBCType[2][static_cast<std::size_t>(side - 1)];
  const float v = fields.FaceBCValue[2][static_cast<std::size_t>(side - 1)];
  const float film = t == kBcFilm ? 2.0f * kFilmResistance : 0.0f;
  const float A = grid.extent(0) * grid.extent(1);
  FaceProbe probe;
  probe.tmin = 1e30f;
  probe.tmax = -1e30f;
  float S = 0.0f, Q = 0.0f;
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= ny; ++j) {
      const float dA = grid.width(0, i) * grid.width(1, j);
      const float T = fields.Rhs(i, j, k);
      const float Gp = fields.PlateCond[2](i, j, line);
      const float p = Gp > kNoPlate ? 2.0f / Gp : 0.0f;
      const float G = 2.0f * dA / (grid.width(2, k) / fields.CellCond[2](i, j, k) + film + p);
      float q = 0.0f, Tf = T;
      if (t == kBcFixedT) {
        Tf = v;
        q = G * (v - T);
      } else if (t == kBcHeatFlow) {
        q = dA * v / A;
        Tf = T + q / G;
      } else if (t == kBcFilm) {
        q = G * (v - T);
        Tf = v - kFilmResistance * q / dA;
      }
      Q += q;
      probe.tmin = std::min(probe.tmin, Tf);
      probe.tmax = std::max(probe.tmax, Tf);
      S += dA * Tf;
    }
  probe.tmean = S / A;
  probe.heat_flow = Q;
  return probe;
}

}  // namespace tessar
