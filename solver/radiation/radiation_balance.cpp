// Rad_Balance: the radiative face fluxes of the current block for the heat-balance print.
#include <cstdlib>
#include <vector>

#include "core/run_module.hpp"
#include "marking/wall_table.hpp"
#include "radiation/face_temperature.hpp"
#include "radiation/line_runs.hpp"
#include "radiation/rad_surfaces.hpp"
#include "radiation/radiation.hpp"
#include "state/radiation_tables.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

struct FluxArrays {
  PoolView Q[3], QR[3];
  void put(int axis, int i, int j, int k, double flux) const {
    QR[axis](i, j, k) = static_cast<PoolReal>(flux);
    Q[axis](i, j, k) = static_cast<PoolReal>(static_cast<double>(Q[axis](i, j, k)) + flux);
  }
};

// Model 1: every face of a run, both end faces included, carries the run's flux -q_low, where
// q_low is the gain of the low end face (the high end gains -q_low).
void line_fluxes(const RadCodes& codes, const FluxArrays& out) {
  For_RadRuns(codes, [&](const RadRun& run) {
    int low_face[3], first[3];
    run.at(run.a - 1, low_face);
    run.at(run.a, first);
    const CodeWord face = codes.face[run.axis](low_face[0], low_face[1], low_face[2]);
    const double flux = -Rad_FaceGain(face, first[0], first[1], first[2], run.s_low());
    for (int p = run.a - 1; p <= run.e; ++p) {
      int at[3];
      run.at(p, at);
      out.put(run.axis, at[0], at[1], at[2], flux);
    }
  });
}

// Each active block's share of the model-2 imbalance, kept per block so that the total does not
// depend on the order in which the heat step visits the blocks.
RunModule<std::vector<double>> block_gains;

// Model 2: the face of every cell face of a radiation surface carries -sign h (h its gain); the
// gains of the current block replace its share, and RadBalanceTotal is the sum of the shares of
// the active blocks.
void surface_fluxes(const RadCodes& codes, const FluxArrays& out) {
  const std::int32_t ib = grid().CurBlock, nblocks = grid().NBlocks;
  std::vector<double>& gains = block_gains;
  if (gains.size() != static_cast<std::size_t>(nblocks) + 1) gains.assign(static_cast<std::size_t>(nblocks) + 1, 0.0);
  double gain = 0.0;
  for (std::int32_t e = 1; e <= grid().N_FACEEL[ib]; ++e) {
    const FaceElem& f = FaceElemList(e, ib);
    if (f.kind != kFaceRadsrf) continue;
    const int axis = std::abs(f.orient) - 1;
    const double sign = f.orient > 0 ? 1.0 : -1.0;
    For_SurfaceFaces(f, ib, [&](const RadCellFace& c) {
      const double h = Rad_FaceGain(codes.face[axis](c.fi, c.fj, c.fk), c.i, c.j, c.k, c.s);
      out.put(axis, c.fi, c.fj, c.fk, -sign * h);
      gain += h * c.area;
    });
  }
  gains[static_cast<std::size_t>(ib)] = gain;
  double total = 0.0;
  for (std::int32_t b = 1; b <= nblocks; ++b)
    if (Rad_BlockActive(b)) total += gains[static_cast<std::size_t>(b)];
  radiation_tables().RadBalanceTotal = total;
}

}  // namespace

void Rad_Balance(PoolView Qx, PoolView Qy, PoolView Qz, PoolView QRx, PoolView QRy, PoolView QRz) {
  const RadiationModel model = task().rad_model();
  if (model != RadiationModel::exchange_lines && model != RadiationModel::radiosity) return;
  const RadCodes codes{IntField(IntArray::idCell),
                       {IntField(IntArray::idFaceX), IntField(IntArray::idFaceY), IntField(IntArray::idFaceZ)}};
  const FluxArrays out{{Qx, Qy, Qz}, {QRx, QRy, QRz}};
  if (model == RadiationModel::exchange_lines)
    line_fluxes(codes, out);
  else
    surface_fluxes(codes, out);
}

}  // namespace solver
