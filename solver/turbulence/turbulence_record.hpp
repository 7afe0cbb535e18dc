// What each turbulence step of a block leaves for the rest of the run: the residual scale of
// the turbulence equation (equation 6) that the residual measure divides by (the largest k for
// the subgrid k model, the largest kinematic viscosity for the eddy-viscosity models), the
// smallest and largest new value of the transported variable with their cells (the monitor's
// "ntMin:" and "ntMax:" entries), and the statistics line of the step on standard output.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/array_pools.hpp"

namespace solver {

struct TurbulenceRecord {
  double scale = 0.0;  // residual scale of equation 6 of the block last stepped
  float nt_min = 0.0f, nt_max = 0.0f;
  std::array<std::int32_t, 4> where_min{}, where_max{};  // i, j, k, block
};

TurbulenceRecord& turbulence_record();

// Sets the residual scale of equation 6 before the step measures its residual.
void Set_TurbulenceScale(double scale);

// With the result variable "RHS(nu)" asked for: keeps the right-hand side of the current
// block's turbulence equation in its scratch slot 6 (the result file's field), and with
// `record` appends the iteration, the cells and values of its largest and smallest interior
// entries to the turbulence residual file "turb_rhs.dat" (opened on first use).
void Keep_TurbulenceRHS(const FieldView<PoolReal>& rhs, bool record);
// Closes the turbulence residual file (the end of a run does it too).
void turbulence_record_close();

// Smallest and largest new value of a step, as the monitor keeps them (4-byte reals; the first
// cell wins a tie), reset by Start and taken by Offer.
struct NewValueRange {
  float low = 0.0f, high = 0.0f;
  std::array<std::int32_t, 4> at_low{}, at_high{};
  void start();
  void offer(double value, int i, int j, int k, std::int32_t ib);
  // Into the record; both 0 when no cell was offered.
  void finish(bool any);
};

// "    1" and the two residual norms, then "  nNeg nAll %: " with the counts and the share of
// negative new values (0.000 when the block has no fluid cell).
std::string Turbulence_StatLine(double norm1, double norm2, std::int64_t negative, std::int64_t all);

}  // namespace solver
