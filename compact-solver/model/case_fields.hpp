// Per-case material data and conduction system of the package: cell conductivities, plate
// conductances and fluxes, the symmetric seven-point matrix `Coef` (diagonal and the three
// lower couplings of each cell), the right-hand side `Rhs` (temperatures after the solve) and
// the condition of each of the six package faces. Allocated once, reset at every case.
#pragma once

#include <array>
#include <cstdint>

#include "grid/package_grid.hpp"
#include "input/package_input.hpp"
#include "numkit/field3.hpp"

namespace tessar {

enum FaceBC : std::int32_t { kBcFixedT = 1, kBcHeatFlow = 2, kBcFilm = 3 };

// Conductivity of a cell that no block covers, W/(m K).
inline constexpr float kGapConductivity = 0.026f;
// Surface resistance of the film condition, m^2 K / W (a heat-transfer coefficient of 4).
inline constexpr float kFilmResistance = 0.25f;
// A plate conductance at or below this counts as no plate.
inline constexpr float kNoPlate = 1e-6f;

using Array3 = solver::linear::Grid3<float>;

struct CaseFields {
  // Directions are 0 (x), 1 (y), 2 (z) here; the design numbers them 1..3.
  std::array<Array3, 3> CellCond;   // (i, j, k) 1..N
  std::array<Array3, 3> PlateCond;  // (i, j, k) 0..N: plate on the face of that index normal to d
  std::array<Array3, 3> PlateFlux;  // as PlateCond, inner faces only
  std::array<Array3, 4> Coef;       // c = 0 diagonal, 1..3 coupling with i-1, j-1, k-1; ghost layer 0
  Array3 Rhs;                       // (i, j, k) 1..N
  std::array<std::array<std::int32_t, 2>, 3> FaceBCType{};
  std::array<std::array<float, 2>, 3> FaceBCValue{};

  bool allocated() const { return Rhs.ni() > 0; }
};

// Allocates the arrays on the first call and resets every array and face condition
// (conductivity 0.026, everything else 0, faces adiabatic). Allocation failure: error 7.
void Reset_Fields(CaseFields& fields, const PackageGrid& grid);

// Reset_Fields, then the conductivities, plate conductances and fluxes and heat inputs of the
// solids in input order.
void Set_Props(CaseFields& fields, const Package& package, const PackageGrid& grid);

// The seven-point conduction matrix from the properties, with the inner plates' power split
// between the cells beside them.
void Assemble_System(CaseFields& fields, const PackageGrid& grid);

// One boundary condition on a whole package face: direction 1..3, side 1 (line 0) or 2 (line N),
// type 1 fixed temperature, 2 heat flow into the package (W), 3 temperature behind a film.
// Direction or side out of range: error 5.
void Set_BCs(CaseFields& fields, const PackageGrid& grid, int direction, int side, int type, float value);

struct FaceProbe {
  float tmin = 0.0f, tmax = 0.0f, tmean = 0.0f;  // face temperatures
  float heat_flow = 0.0f;                         // W, positive into the package
};

// Face temperatures and heat flow of the bottom (side 1) or top (side 2) face from the cell
// temperatures in Rhs. Only direction 3 (z) can be probed; anything else is error 5.
FaceProbe Probe_Faces(const CaseFields& fields, const PackageGrid& grid, int direction, int side);

}  // namespace tessar
