// One explicit predictor pass of the current block: the momentum right-hand sides in their
// fixed order, turned into velocity increments with the local time step, their normalised norms
// printed and tested against PrecADI, and the cell mass residual (times the local time step).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "flow/flow_arrays.hpp"

namespace solver::flow {

// StopADI becomes -1 when the pass has converged (it is never reset here).
void DYNEXPL(const BlockArrays& A, std::int32_t IterADI, std::int32_t& StopADI);

// The field of equation e (1 continuity, 2..4 momentum x, y, z) kept for the result file when
// its residual is plotted: the whole block, ghost layer included, as the pass leaves it (the
// last pass's right-hand sides before the local time step, and the mass residual).
void Keep_ResidualField(int equation, const PoolView& field);

// The pass's console line: iteration and pass in 5 columns, the three norms as E13.5.
std::string Predictor_NormLine(std::int32_t iteration, std::int32_t pass, const std::array<double, 3>& norms);
// PrecADI above the largest norm; a NaN norm never converges.
bool Predictor_Converged(const std::array<double, 3>& norms, double prec);

}  // namespace solver::flow
