// Hybrid (cut or filled) cells of block 1, filled from the hybrid-cell file beside the grid file
// by Read_HybridCells (input/) at the end of get_Grid. The element counter adds the full cells to
// block 1's solids, the element input turns them into solids, the cell marking links the
// records of one cell and the hybrid-cell queries read them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace solver {

struct HybridTri {
  std::array<double, 3> normal{}, p1{}, p2{}, p3{};
};

struct HybridCell {
  std::int32_t kind = 0;  // 2, 3, 4: reference point on the x, y, z face; 5: full cell
  std::int32_t i = 0, j = 0, k = 0;
  std::int32_t next = 0;      // next record of the same cell (cell marking links them)
  std::int32_t reserved = 0;
  std::int32_t propId = 0;    // owner number from the file (its arbitrary-property record)
  std::int32_t solidIdx = 0;  // the one-cell solid made from a full cell (element input)
  std::int32_t ntri = 0;      // kept triangles; 0 for a stand-alone full cell
  std::vector<HybridTri> tris;
  std::vector<std::int32_t> trimark;
  std::vector<double> plane;                 // plane constant d of each kept triangle
  std::vector<std::array<double, 3>> area;   // area vector of each kept triangle
  double closing = 0.0;                      // last value of a record with triangles
  std::array<double, 6> faceOpen{};          // low and high open areas per axis (later passes)
  std::array<double, 3> refPoint{};
  std::array<double, 6> box{};               // xmin, xmax, ymin, ymax, zmin, zmax
  double density = 0.0, specificHeat = 0.0;  // set from the property records
  double volume = 0.0;
  double temperature = 0.0;                  // starting temperature, relative to T_ref
  // Fluid state and transport properties of the cell part, refreshed with the fluid properties
  // (Calc_FluidProps): the gauge pressure of a fluid part, its viscosity, and the conductivity
  // along x, y and z (of the fluid part, or of a full cell's material).
  double pressure = 0.0, viscosity = 0.0;
  std::array<double, 3> conductivity{};
  std::array<std::int32_t, 2> extra{0, -1};
  // The cell's node in the multigrid heat system: its row (model-wide unknown number from 1,
  // after every grid cell; 0 without one), its capacity factors (f1 x f2 is the heat capacity
  // per volume that the storage term multiplies by V / tau) and its entry in the source table.
  std::int32_t row = 0;
  double f1 = 0.0, f2 = 0.0;
  std::int32_t source = 0;
};

// A heat source shared among cut cells: a record with this entry gets Q x V / Vs.
struct HybridSource {
  double Q = 0.0, Vs = 0.0;
};

struct HybridCells {
  std::vector<HybridCell> records;  // record r (1-based) is records[r - 1]
  std::int32_t NHybridCells = 0;
  std::int32_t NFullHybrid = 0;     // kind-5 records without triangles
  std::vector<HybridSource> sources;  // entry s (1-based) is sources[s - 1]

  HybridCell& operator()(std::int32_t r) { return records[static_cast<std::size_t>(r - 1)]; }
};

HybridCells& hybrid_cells();
void reset_hybrid_cells();

}  // namespace solver
