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

}  // namespace solver
