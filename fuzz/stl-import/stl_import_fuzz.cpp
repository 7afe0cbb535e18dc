// STL files come from disk: any bytes are read or refused with words, a body read is wound
// outward and its farthest corner is the farthest, and what was read goes through the
// recognition, the import mesh with its hole closing, the facet tree and a small block
// approximation on a coarse grid of the body's bounds, with no read outside the input.
#include "fuzz_harness.hpp"

#include <cmath>
#include <cstdlib>

#include "modeller/imports/stl/facet_tree.hpp"
#include "modeller/imports/stl/mesh.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/stl_object.hpp"

namespace fuzz::stl_import {

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile file({data, size}, ".stl");
  modeller::CStlImportData read;
  if (!read.ReadFile(file.path().string())) {
    if (read.refusal.empty()) std::abort();  // a refusal the user is not told
    return 0;
  }
  if (!read.refusal.empty() || modeller::EnclosedVolume(read.facets) < 0) std::abort();
  for (const modeller::StlFacet& f : read.facets)
    for (int c = 0; c < 3; ++c)
      for (int a = 0; a < 3; ++a) {
        if (!std::isfinite(f.Corner(c)[a])) std::abort();  // the reader refuses these
        if (std::fabs(f.Corner(c)[a]) > std::fabs(read.farthest.coordinate)) std::abort();
      }

  modeller::CStlObject object;
  read.CopyToObject(object);
  object.DetectCylinder();
  object.DetectBlock();

  auto mesh = modeller::BuildMeshFromFacets(read.facets);
  modeller::CloseMeshHoles(*mesh);
  const modeller::CFacetTree tree(*mesh);
  std::vector<const modeller::CFacetBox*> scratch;
  if (!read.bounds.IsEmpty()) {
    const modeller::CMeshVertex centre((read.bounds.min[0] + read.bounds.max[0]) / 2,
                                       (read.bounds.min[1] + read.bounds.max[1]) / 2,
                                       (read.bounds.min[2] + read.bounds.max[2]) / 2, modeller::kQueryPointKey);
    modeller::IsPointInMesh(tree.root(), &centre, false, scratch);
  }

  // The approximation on five lines per axis with a step of an eighth of the extent: the passes
  // end within a few lines per axis.
  if (read.facets.empty() || read.facets.size() > 2000) return 0;
  for (int a = 0; a < 3; ++a) object.step[a] = read.bounds.Extent(a) / 8;
  modeller::CStlImportData approx;
  approx.CopyFromObject(object, 0);
  std::vector<double> lines[3];
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i <= 4; ++i) lines[a].push_back(read.bounds.min[a] + read.bounds.Extent(a) * i / 4);
  approx.SetGridLines(lines[0], lines[1], lines[2]);
  modeller::ImportProgress progress;
  progress.maxCells = 1e5;
  double error = 0;
  std::int32_t direction = -1;
  if (approx.BuildBlocks(error, direction, progress) && (direction < 0 || direction > 2)) std::abort();
  return 0;
}

}  // namespace fuzz::stl_import
