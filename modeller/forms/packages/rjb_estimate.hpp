// The junction-to-board resistance of a package from the conduction through its N leads, pins or
// balls, each a bar of width x thickness over the conduction length, in parallel:
// Rjb = length / (N k thickness width). The inputs last typed are kept in the
// program's dialog memory for its run.
#pragma once

#include <optional>

namespace modeller {

struct RjbInputs {
  double count = 256;  // as typed: its whole part counts
  double width = 0.001, length = 0.001, thickness = 0.001;  // m
  double conductivity = 5.0;                                // W/(m K)
};

// K/W; none when an input is missing, not finite or not above 0 (a count below 1 included).
std::optional<double> EstimateRjb(const RjbInputs& inputs);

}  // namespace modeller
