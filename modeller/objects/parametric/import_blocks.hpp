// The detailed approximation of an imported body (import modes 0 to 2): the STL import's block
// approximation over the body's triangles on the layout's grid, then only the lines that carry
// a box's face are kept.
#pragma once

#include <string>
#include <vector>

#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"

namespace modeller {

struct BlockApproximation {
  std::vector<ApproxBox> boxes;
  double bodyVolume = 0.0;  // the mesh's enclosed volume
  std::string failure;      // why there are no boxes; empty on success
};

// `faces` in the object's axes (metres), `step` the smallest cell per axis; the lines are
// replaced by the approximation's (unchanged when it fails).
BlockApproximation ApproximateByBlocks(const std::vector<RenderTriangle>& faces, std::int32_t importMode,
                                       std::int32_t unit, const double step[3], std::vector<double> lines[3],
                                       const ImportProgress& progress);

// Per axis, every box's two coordinates mark the first unmarked line within half the smallest
// line spacing; the unmarked lines go.
void PruneGridLines(std::vector<double> lines[3], const std::vector<ApproxBox>& boxes);

}  // namespace modeller
