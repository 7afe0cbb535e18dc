// Flows through the face elements of the current block before its flow step: the operating
// point of every working fan from its curve or control table, the face velocities of fan,
// mass-source and plate faces, zero normal velocity at wall and symmetry faces on the block's
// boundary, and the mass flows through fans, openings and vents.
#pragma once

#include <cstdint>
#include <span>

namespace solver {

void Calc_ElemFlows();

// The velocity a fan curve of points (pressure rise d_i, velocity q_i) gives against the
// pressure difference dP for a fan now running at v: the curve's end values beyond its pressure
// range, else where the curve meets the system line dP = K v^2 (K from the current point). A
// curve that no segment brackets, or a linearised point that does not exist, keeps v.
double Fan_CurveTarget(std::span<const double> d, std::span<const double> q, double dP, double v);

}  // namespace solver
