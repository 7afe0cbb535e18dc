// The control (residual) table: per block and equation (p, u, v, w, T, turbulence) the
// normalised largest RHS of the last solve with its cell, at two points of the step, and the
// model-wide largest value per equation with its block and cell.
#pragma once

#include <array>
#include <cstdint>

#include "state/store_array.hpp"

namespace solver {

inline constexpr int kNumEquations = 6;  // "puvwTk"

struct ControlTable {
  StoreArray<double, 3> MaxRHS;  // (e = 1..6, c = 1..2, ib)
  StoreArray<std::int32_t, 3> MaxRHS_I, MaxRHS_J, MaxRHS_K;
  std::array<double, kNumEquations + 1> MaxRHS_Model{};  // index 1..6
  std::array<std::int32_t, kNumEquations + 1> MaxRHS_Block{}, MaxRHS_CellI{}, MaxRHS_CellJ{}, MaxRHS_CellK{};
  double MinHeatStep = 1e-5;
};

ControlTable& control();

void AllocateControl();
// Stores the value of equation e, column c, of block ib with its cell, and offers it to the
// model-wide entry of e (taken when ib is block 1 or the value is larger than the stored one).
void Store_MaxRHS(std::int32_t e, std::int32_t c, std::int32_t ib, double value, std::int32_t i, std::int32_t j,
                  std::int32_t k);
// The largest residual of the pressure and velocity equations over every block and both points
// of the last step (0 before the table is allocated).
double Flow_ResidualMax();

}  // namespace solver
