// A block whose fluid lines cross every kind of element face, and the arrays its heat step
// leaves, which the tests of the line loops compare with the face by face loops' bit for bit.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "state/array_pools.hpp"
#include "testing/case_writer.hpp"

namespace solver::testing::line_block {

inline constexpr int kCells[3] = {9, 7, 6};

// The heat system as the assembly leaves it (its step `tau` ninth).
extern const std::vector<DoubleArray> kHeatSystem;

// What varies from cell to cell besides the temperatures, so that each face's terms tell which
// cells they came from.
enum class Varied { conductivities, conductivities_and_densities };

// 9 x 7 x 6 cells with a plate, a perforated plate and a mass source across the fluid lines, a
// heated solid the lines end at, an opening and a wall (with a region of water if asked), its
// widths graded, after two heat passes over a flow that turns round along every axis.
void start(const RunFolder& folder, bool region, Varied varied);

// Face codes of a kind on the three axes.
int faces_of(std::int32_t kind);

// Every position of each of `arrays` after `run`, which must not stop the run.
std::vector<std::vector<PoolReal>> arrays_after(const std::vector<DoubleArray>& arrays,
                                                const std::function<void()>& run);

// The heat system the assembly leaves from the steps `steps`, with `set` (one of the assembly's
// switches between a loop and its plain form) at `on` for it and on again after.
std::vector<std::vector<PoolReal>> assembled(const std::vector<PoolReal>& steps, void (*set)(bool), bool on);

// Expects a and b the same to the bit, array by array; returns how many of a's values are not 0.
int expect_same_bits(const std::vector<std::vector<PoolReal>>& a, const std::vector<std::vector<PoolReal>>& b);

}  // namespace solver::testing::line_block
