// The STL import's working object: a file's triangles as read (in the file's own length unit),
// the approximation grid and the blocks that approximate the body. Entry points: ReadFile,
// CopyToObject / CopyFromObject, SetGridLines and BuildBlocks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modeller/document/app/batch_progress.hpp"
#include "modeller/imports/stl/grid_lines.hpp"
#include "modeller/imports/stl/stl_facet.hpp"
#include "modeller/imports/stl/stl_progress.hpp"

namespace modeller {

class CStlObject;
class CMeshFaceSet;
class CFacetTree;

struct ApproxBlock {
  double min[3] = {}, max[3] = {};
  double flag = 0.0;  // always 0
};

// How a block approximation reports and where it stops.
struct ImportProgress {
  // True unless the caller shows one progress window for several bodies (`shared`).
  bool ownDialog = true;
  std::int32_t index = 0;  // of this body among `count` built together
  std::int32_t count = 0;
  IBatchProgress* shared = nullptr;
  std::string format;  // the shared window's text, one %d for the percentage
  // Runs a pass under the body's own progress window; empty: the pass runs silently here.
  BatchRunner runner;
  // Tells the user why the run stopped (the memory message); may be empty.
  std::function<void(const std::string&)> tell;
  // A pass of more cells than this is refused as too fine (as the system's memory would).
  double maxCells = 1e9;
};

// The mesh after the run: why BuildBlocks failed, if it did.
enum class BuildBlocksFailure { kNone, kGrid, kMemory, kFlatBody };

inline constexpr const char* kStlMemoryMessage = "Insufficient amount of system memory. \n Try building a coarser model.";
inline constexpr const char* kStlProgressText = "Processing imported geometry - %d%%";

class CStlImportData {
 public:
  CStlImportData();
  virtual ~CStlImportData();
  CStlImportData(const CStlImportData&) = delete;
  CStlImportData& operator=(const CStlImportData&) = delete;

  // Blocks, facets, bounds and lines cleared, the grid no longer given; name, unit, steps, kind
  // and legend stay.
  void Reset();
  // A binary or ASCII STL file; false when it cannot be opened or read whole (cut short, a
  // count the file cannot hold, a broken line structure, a coordinate that is not finite) or
  // holds no facet of any area, with why and where in `refusal`. ASCII keywords are read in any
  // case, and every solid of a file of several goes into this one body. The facets read before a failure stay; callers
  // ignore them. A body read whole that is wound inward is turned outward (its enclosed volume is what the imported
  // object keeps, and a negative one is no body's).
  bool ReadFile(const std::string& path);
  // The object's facets, name and bounds become these (the object reset first).
  void CopyToObject(CStlObject& object) const;
  // These become the object's, in `lengthUnit`; the mesh volume is computed.
  void CopyFromObject(const CStlObject& object, std::int32_t lengthUnit);

  // The owner's lines, hard, sorted and merged within the tolerance.
  void SetGridLines(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z);
  // Lines from the facets' corners, subdivided and merged; false for a body flat along an axis,
  // a cancel, or too little memory (told).
  bool CreateGridFromFacets(const std::function<void(const std::string&)>& tell = {});

  // Marks the grid cells inside the body, merges them into boxes along three sweep orders and
  // keeps the one closest to the mesh volume, refining until that one asks for no line. False
  // (outputs untouched, `failure` says why) for a grid that cannot be made, a body without
  // volume, or a grid too fine for the memory.
  bool BuildBlocks(double& relativeError, std::int32_t& direction, const ImportProgress& progress);
  BuildBlocksFailure lastFailure() const { return lastFailure_; }
  // The passes the last BuildBlocks ran (each on a finer grid than the one before).
  std::int32_t lastPassCount() const { return passCount_; }

  BoundingBox bounds;
  StlFacetArray facets;
  std::vector<ApproxBlock> blocks;
  GridLineList lines[3];
  double tolerance = 1e-6;
  std::int32_t significantDigits = 5;
  double step[3] = {1e-8, 1e-8, 1e-8};
  double meshVolume = 0.0;
  double blockVolume = 0.0;
  double directionVolume = 0.0;
  std::int32_t lengthUnit = 0;
  std::int32_t importKind = 0;
  IStlProgress* legend = nullptr;
  bool gridGiven = false;
  std::string name;
  std::string refusal;  // why the last ReadFile failed: "cube.stl, line 4: ..."
  std::int64_t read = 0;    // facets the last ReadFile read, those of no area too
  std::int32_t solids = 1;  // solids the last ASCII file held
  StlFarthestCorner farthest;

  // The mesh and its tree during a BuildBlocks run (none outside it); exposed for the tests of
  // a pass's parts.
  std::unique_ptr<CMeshFaceSet> mesh;
  std::unique_ptr<CFacetTree> tree;

 private:
  void ApplySteps();
  BuildBlocksFailure lastFailure_ = BuildBlocksFailure::kNone;
  std::int32_t passCount_ = 0;
};

// The import mesh of the facets: one vertex per distinct corner (exact equality), a face per
// facet with three different corners, edges shared.
std::unique_ptr<CMeshFaceSet> BuildMeshFromFacets(const StlFacetArray& facets);
// Fills the loops of boundary edges (edges not used by exactly two faces) that close within
// 2e-5 and have three corners or more; a chain that cannot close is dropped and the walk goes
// on. The number of faces added.
std::size_t CloseMeshHoles(CMeshFaceSet& mesh);

}  // namespace modeller
