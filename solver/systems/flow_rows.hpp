// Matrix rows of the implicit velocity system (I + tau L) x = b, one face of the staggered grid
// at a time: first-order upwind convection and central diffusion, linearised about the current
// velocities, with the boundary and element rules of each face kind. The multigrid velocity
// stage (amg_flow.hpp) calls Amg_FlowCoefs_U/V/W for every face of a component.
#pragma once

#include <array>
#include <cstdint>

#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {

// Axes and velocity components share the numbers 0 (x, u), 1 (y, v), 2 (z, w).
enum FlowAxis : int { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

// Neighbour slots of a row: low and high neighbour along each axis.
enum FlowNeighbour : int { kW = 0, kE = 1, kS = 2, kN = 3, kB = 4, kT = 5 };
constexpr int Low_Slot(int axis) { return 2 * axis; }
constexpr int High_Slot(int axis) { return 2 * axis + 1; }

// The row of one face; the caller clears it before each face and adds acc to base afterwards.
struct FlowRowRecord {
  double base = 1.0;              // diagonal base; some boundary and plate cases replace it
  double acc = 0.0;               // diagonal accumulator
  std::array<double, 6> c{};      // cW, cE, cS, cN, cB, cT
  double tauF = 0.0;              // time step of the face
  double alphaL = 0.0, alphaH = 0.0;  // weights of the low and high cell (set by the normal step)

  double diagonal() const { return base + acc; }
  bool is_identity() const {
    if (diagonal() != 1.0) return false;
    for (double v : c)
      if (v != 0.0) return false;
    return true;
  }
};

// The current block's arrays a row reads (the velocity stage's inputs).
struct FlowRowInputs {
  FieldView<const std::int32_t> idCell;
  std::array<FieldView<const std::int32_t>, 3> idFace;  // idFaceX, idFaceY, idFaceZ
  FieldView<const std::int32_t> Flags;                  // bits 0..2: no wall friction on the x, y, z face
  ConstPoolView rho;
  std::array<ConstPoolView, 3> vel;  // u, v, w
  ConstPoolView tau, mu, mu_GAS;
  const BlockMetrics* metrics = nullptr;
  std::int32_t block = 1;  // whose element tables (PERF, VENT, FAN) the face codes index
};

using FaceIndex = std::array<int, 3>;

// Normal step along the component's own axis; true when the transverse steps follow.
bool Amg_NormalCoefs(int component, const FaceIndex& face, const FlowRowInputs& in, FlowRowRecord& row);
// Transverse step along axis t (not the component's axis).
void Amg_TransverseCoefs(int component, int t, const FaceIndex& face, const FlowRowInputs& in, FlowRowRecord& row);

// The whole row of a face of component 0 (u), 1 (v) or 2 (w): tauF, the normal step and, when
// it allows them, the two transverse steps in the cyclic order of the axes.
void Amg_FlowCoefs(int component, const FaceIndex& face, const FlowRowInputs& in, FlowRowRecord& row);
inline void Amg_FlowCoefs_U(int i, int j, int k, const FlowRowInputs& in, FlowRowRecord& row) {
  Amg_FlowCoefs(kAxisX, {i, j, k}, in, row);
}
inline void Amg_FlowCoefs_V(int i, int j, int k, const FlowRowInputs& in, FlowRowRecord& row) {
  Amg_FlowCoefs(kAxisY, {i, j, k}, in, row);
}
inline void Amg_FlowCoefs_W(int i, int j, int k, const FlowRowInputs& in, FlowRowRecord& row) {
  Amg_FlowCoefs(kAxisZ, {i, j, k}, in, row);
}

}  // namespace solver
