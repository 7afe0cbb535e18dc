// Line tools of the solver's kernels: finders of runs of plain or flow cells along a grid line
// of the current block, and the tridiagonal solve of one run whose end rows hold one-sided
// three-point stencils.
#pragma once

#include <cstdint>
#include <span>

#include "numkit/field_view.hpp"

namespace solver {

// Last index of the run that starts at the given index and continues while the code word is 0
// (plain runs) or its kind is 0 or 3 (flow runs); start - 1 when the start cell stops it.
// The walk ends at the block's outer layer, whose cells never continue a run.
int Find_RunEnd_X(int i, int j, int k, FieldView<const std::int32_t> codes);
int Find_RunEnd_Y(int i, int j, int k, FieldView<const std::int32_t> codes);
int Find_RunEnd_Z(int i, int j, int k, FieldView<const std::int32_t> codes);
int Find_FlowRunEnd_X(int i, int j, int k, FieldView<const std::int32_t> codes);
int Find_FlowRunEnd_Y(int i, int j, int k, FieldView<const std::int32_t> codes);
int Find_FlowRunEnd_Z(int i, int j, int k, FieldView<const std::int32_t> codes);

// Thomas algorithm for n = a.size() >= 2 rows (a, b, c, d of equal length): rows 2..n-1 read
// a x(m-1) + b x(m) + c x(m+1) = d; row 1 reads a x(1) + b x(2) + c x(3) = d and row n reads
// a x(n-2) + b x(n-1) + c x(n) = d. On return d holds x; a, b, c are overwritten.
void Solve_TDMA(std::span<double> a, std::span<double> b, std::span<double> c, std::span<double> d);

// The most systems Solve_TDMA_Lanes takes at once.
inline constexpr int kTdmaLanes = 4;

// One system in Solve_TDMA's row layout: its four coefficient arrays, d the right-hand side.
struct TdmaSystem {
  double *a, *b, *c, *d;
};

// Solve_TDMA of `count` (1..kTdmaLanes) systems of n >= 2 rows each at once. Each recurrence waits
// on its own divisions; side by side the systems' divisions overlap (and share vector lanes).
// Each system takes Solve_TDMA's operations in its order, so its solution has the same bits; its
// b is not written back inside the rows (what is left in a, b, c is of no use to a caller).
void Solve_TDMA_Lanes(const TdmaSystem* systems, int count, std::size_t n);

}  // namespace solver
