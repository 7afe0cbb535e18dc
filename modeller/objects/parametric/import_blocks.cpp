#include "modeller/objects/parametric/import_blocks.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modeller/imports/stl/stl_object.hpp"

namespace modeller {

BlockApproximation ApproximateByBlocks(const std::vector<RenderTriangle>& faces, std::int32_t importMode,
                                       std::int32_t unit, const double step[3], std::vector<double> lines[3],
                                       const ImportProgress& progress) {
  BlockApproximation out;
  CStlObject body;
  body.importKind = importMode;
  for (const RenderTriangle& t : faces) {
    StlFacet f;
    f.a = {t.v[0][0], t.v[0][1], t.v[0][2]};
    f.b = {t.v[1][0], t.v[1][1], t.v[1][2]};
    f.c = {t.v[2][0], t.v[2][1], t.v[2][2]};
    if (!ComputeFacetNormal(f)) continue;
    for (int c = 0; c < 3; ++c) body.bounds.Extend(f.Corner(c));
    body.facets.push_back(f);
  }
  for (int a = 0; a < 3; ++a) {
    body.step[a] = step[a];
    body.stepMode[a] = 0;
  }
  CStlImportData data;
  data.CopyFromObject(body, unit);
  // A closed body is read wound outward; an open one's signed volume depends on where the origin
  // lies and means no more than its size: a body's volume is never negative.
  out.bodyVolume = std::fabs(data.meshVolume);
  data.SetGridLines(lines[0], lines[1], lines[2]);
  double error = 0;
  std::int32_t direction = -1;
  if (!data.BuildBlocks(error, direction, progress)) {
    switch (data.lastFailure()) {
      case BuildBlocksFailure::kFlatBody:
        out.failure = "The imported body encloses no volume: it is approximated by its bounding box.";
        break;
      case BuildBlocksFailure::kMemory:
        out.failure = "The imported body's grid is too fine for the memory: it is approximated by its bounding box.";
        break;
      default:
        out.failure = "The imported body's grid could not be made: it is approximated by its bounding box.";
        break;
    }
    return out;
  }
  for (const ApproxBlock& b : data.blocks) {
    ApproxBox box;
    for (int a = 0; a < 3; ++a) {
      box.lo[a] = b.min[a];
      box.hi[a] = b.max[a];
    }
    out.boxes.push_back(box);
  }
  for (int a = 0; a < 3; ++a) lines[a] = data.lines[a].Coordinates();
  return out;
}

void PruneGridLines(std::vector<double> lines[3], const std::vector<ApproxBox>& boxes) {
  for (int a = 0; a < 3; ++a) {
    std::vector<double>& l = lines[a];
    double g = std::numeric_limits<double>::max();
    for (std::size_t i = 1; i < l.size(); ++i) g = std::min(g, l[i] - l[i - 1]);
    std::vector<char> marked(l.size(), 0);
    auto mark = [&](double v) {
      for (std::size_t i = 0; i < l.size(); ++i)
        if (!marked[i] && std::fabs(l[i] - v) <= g / 2) {
          marked[i] = 1;
          return;
        }
    };
    for (const ApproxBox& b : boxes) {
      mark(b.lo[a]);
      mark(b.hi[a]);
    }
    std::vector<double> kept;
    for (std::size_t i = 0; i < l.size(); ++i)
      if (marked[i]) kept.push_back(l[i]);
    l = std::move(kept);
  }
}

bool CImportObjLayout::ApproximateInBlocks(const ApproximationRun& run, const double steps[3], std::vector<double> lines[3]) {
  ImportProgress progress;
  progress.ownDialog = batch == nullptr || batch->progress == nullptr;
  if (!progress.ownDialog) {
    progress.index = batch->index;
    progress.count = batch->count;
    progress.shared = batch->progress;
    progress.format = batch->format;
  }
  progress.runner = run.runner;
  progress.tell = run.tell;
  progress.maxCells = run.limits.cells;
  // A step that is not positive would let the approximation refine without end: the grid's
  // smallest interval stands in.
  double usable[3];
  for (int a = 0; a < 3; ++a) {
    usable[a] = steps[a];
    if (!(usable[a] > 0) || !std::isfinite(usable[a])) {
      usable[a] = lines[a].size() > 1 ? lines[a].back() - lines[a].front() : 1.0;
      for (std::size_t i = 1; i < lines[a].size(); ++i) usable[a] = std::min(usable[a], lines[a][i] - lines[a][i - 1]);
    }
  }
  BlockApproximation result = ApproximateByBlocks(faces, importMode, sourceUnit, usable, lines, progress);
  if (!result.failure.empty()) {
    if (run.log) run.log(result.failure);
    return false;
  }
  bodyVolume = result.bodyVolume;
  boxes = std::move(result.boxes);
  PruneGridLines(lines, boxes);
  for (int a = 0; a < 3; ++a) gridLines[a] = std::move(lines[a]);
  return true;
}

}  // namespace modeller
