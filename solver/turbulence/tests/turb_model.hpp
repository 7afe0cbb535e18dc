// Test support of the turbulence tests: small in-memory blocks with the block's volume-element
// list, cell and face codes (outer layer included), the element store with the turbulence items
// of fans, openings, vents, plates, filters and mass sources, the line work arrays and a task
// set for the chosen turbulence model. Velocities, densities, viscosities and stresses are set
// by hand afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "codes/code_word.hpp"
#include "elements/element_lists.hpp"
#include "state/array_pools.hpp"

namespace solver::testing {

struct TurbFace {
  std::int32_t kind;
  int orient, plane, a1, a2, b1, b2;  // ranges in cyclic order: x faces j then k, y: k then i, z: i then j
  double value = 0.0;                 // turbOut (FAN, OPEN, MSRC) or turb_VENT; PLATE: minus-side roughness
  double value2 = 0.0;                // FAN: turb_FAN; PLATE: plus-side roughness
  bool filter = false;                // PERF
  int side = 1;                       // MSRC: +1 blows into the upper cell, -1 into the lower cell
};

struct TurbBody {
  std::int32_t kind;  // kCellSolid, kCellPorous, kCellCovered
  int i1, i2, j1, j2, k1, k2;
};

struct TurbBlock {
  std::vector<double> x, y, z;  // face coordinates 0..N
  std::vector<TurbFace> faces;
  std::vector<TurbBody> bodies;
  bool passive = false;
};

// Faces of `cells` equal cells over low..high.
std::vector<double> Faces(int cells, double low, double high);

// A cube of n x n x n cells of 0.1 m, with no face elements or bodies.
TurbBlock Cube(int n);

// One line along x holding every kind of run: an inflow opening and a solid (cells 1-3), one
// cell between two solids (5), two cells after a mass source on a solid (7-8) before a porous
// cell, and three cells (10-12) across a plate and a mass-source face to an outflow opening.
TurbBlock RunKindsLine();

// Builds the model for TurbModel `model` (the task's switches as the task reader derives them;
// Pr_t 0.9, Turb_kM_C 1, Demp_Sec 1, V_scale 1), with `threads` rows in the line work arrays;
// every pool real is 0 and the fields named in `fill` are set. Block 1 is current.
void Build_TurbModel(const std::vector<TurbBlock>& blocks, std::int32_t model, int threads = 1);

// Sets every cell of the current block's array to f(x, y, z) at its centre (cells) or at the
// face centre of the given axis (0 x, 1 y, 2 z for face arrays).
void Set_CellField(DoubleArray a, const std::function<double(double, double, double)>& f);
void Set_FaceField(DoubleArray a, int axis, const std::function<double(double, double, double)>& f);
void Set_Everywhere(DoubleArray a, double value);
// bExtr3 and bDerv3 with what the task reader derives from them (extrapolation pair and
// one-sided derivative weights).
void Set_BoundaryOrder(bool second_order);

// While it lives the kernels run with exactly the OpenMP threads set, also on small blocks and
// on a busy machine (so that a test can compare thread counts).
class ExactTeams {
 public:
  ExactTeams();
  ~ExactTeams();
  ExactTeams(const ExactTeams&) = delete;
  ExactTeams& operator=(const ExactTeams&) = delete;

 private:
  std::int64_t cells_;
  bool follows_;
  int threads_;
};

}  // namespace solver::testing
