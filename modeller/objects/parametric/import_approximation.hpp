// The grid an imported body is approximated on: lines at its bounds and at its axis-aligned
// faces, more lines where rays find the body thinner than the interval they cross, then a uniform
// step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "modeller/grid/elements/body_roles.hpp"

namespace modeller {

// What the approximation may hold: more lines or cells than this do not fit the box
// approximation's memory, so a step that would pass it is refused before it allocates.
struct ApproximationLimits {
  std::size_t linesPerAxis = 100000;
  double cells = 1e9;
};
// Whether lines of these counts (three axes) stay within the limits.
bool FitsApproximation(const std::vector<double> lines[3], const ApproximationLimits& limits);

// Per axis: the bounds of all vertices and the planes of faces whose normal lies along the axis,
// ascending, with the lower of two lines closer than 0.2 % of the extent dropped.
void CollectInitialLines(const std::vector<RenderTriangle>& faces, std::vector<double> lines[3]);

// Where the rays run and how they report.
struct RayRefinement {
  // 3: one thread per axis; 1: the axes in turn on the calling thread.
  int threads = 3;
  // Fewer face tests than this (rays times faces, all axes) run on the calling thread: starting
  // threads would cost more than they save.
  double threadedFrom = 2e5;
  ApproximationLimits limits;
  // Told on the calling thread, while it waits, the share of rays done on the axis with the most
  // lines (the slowest); may be empty.
  std::function<void(std::int32_t percent)> progress;
};

// Rays through the middles of the grid's cells, parallel to each axis in turn, cut the body into
// stretches; a stretch shorter than the interval it lies in splits that interval into as many
// parts as fit. Every axis works on its own copy and reads the other two as they were; the lines
// are replaced only when all three are done. False (the lines as they were) when an axis would
// pass the line limit.
bool RefineLinesByRays(const std::vector<RenderTriangle>& faces, std::vector<double> lines[3],
                       const RayRefinement& how);

// Splits every interval into floor(length / step) + 1 equal parts; a step that is not positive
// and finite adds nothing. False (the lines as they were) when the result would pass the limit.
bool RefineUniformly(std::vector<double>& lines, double step, std::size_t limit);

}  // namespace modeller
