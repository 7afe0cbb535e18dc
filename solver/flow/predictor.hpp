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

// The pass's console line: iteration and pass in 5 columns, the three norms as E13.5.
std::string Predictor_NormLine(std::int32_t iteration, std::int32_t pass, const std::array<double, 3>& norms);
// PrecADI above the largest norm; a NaN norm never converges.
bool Predictor_Converged(const std::array<double, 3>& norms, double prec);

}  // namespace solver::flow
