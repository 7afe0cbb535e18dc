// The imported object: a body from a CAD file (STL, STEP through STL, a board outline) kept as its
// triangles, display edges, one property set and a colour, and approximated by axis-aligned
// boxes on a grid of its own, which is what the grid and the solver see.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "modeller/document/updaters/imp_obj_updater.hpp"
#include "modeller/grid/elements/body_roles.hpp"
#include "modeller/grid/gen/imported_lines.hpp"
#include "modeller/objects/parametric/import_approximation.hpp"
#include "modeller/objects/parametric/parametric_kind.hpp"

namespace modeller {

class CModelProps;

// What an import hands over: the body's triangles in the source's unit, and the choices made in
// the import window.
struct ImportedMesh {
  struct Facet {
    double v[3][3] = {};
    double normal[3] = {};
  };
  std::vector<Facet> facets;
  std::vector<Ref<CModelProps>> propsByMode;  // the set the window holds for each import mode
  std::int32_t importMode = 0;
  double resolution[3] = {1e-8, 1e-8, 1e-8};
  std::int32_t autoResolution[3] = {1, 1, 1};
  std::int32_t color = 0x808080;
};

struct ApproxBox {
  double lo[3] = {}, hi[3] = {};
  std::int32_t flag = 0;  // what the approximation gave; nothing here reads it
};

// How one approximation runs: the progress window it opens (none: silent), how a refusal is told
// and what is logged (either may be empty), and on how many threads the rays run.
struct ApproximationRun {
  BatchRunner runner;
  std::function<void(const std::string&)> tell;
  std::function<void(const std::string&)> log;
  int threads = 3;
  ApproximationLimits limits;
};

class CImportObjLayout : public CLayoutKind<CImportObjLayout>, public IImportLayout {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 7;
  // Import modes from this one on are approximated by the body's bounds alone.
  static constexpr std::int32_t kBoundsOnlyMode = 3;

  CImportObjLayout();
  CImportObjLayout(const CImportObjLayout& other);
  void serialize(Archive& ar) override;
  void BuildChildren(CParametricObj& owner) override;
  void OnChildAppearanceChanged(CNodeObj* child) override;
  bool IsEqual(const CObjLayout& other) const override;

  // IImportLayout
  std::int32_t GetBoxCount() const override { return static_cast<std::int32_t>(boxes.size()); }
  void GetBox(std::int32_t index, double lo[3], double hi[3], std::int32_t& flag) const override;
  void SetGriddedVolume(double volume) override { gridVolume = volume; }

  // Display edges, bounds and enclosed volume made anew from the faces.
  void RebuildFromFaces();
  static constexpr const char* kTitle = "Please Wait..";
  static constexpr const char* kProgressFormat = "Creating approximation grid - %d%%";
  static constexpr const char* kDone = "Done.";
  static constexpr const char* kTooFine = "Insufficient amount of system memory. \n Try building a coarser model.";
  // The approximation grid (initial lines, rays, the uniform step), then the boxes: for modes 0
  // to 2 the STL import's block approximation, for the bounds-only modes (and where the blocks
  // fail, logged) the one box of the bounds. A grid too fine for the approximation's memory is
  // told and the lines stay as before the step that would pass it.
  void ComputeApproximation(const ApproximationRun& run);
  // Modes 0 to 2: the STL import's blocks on these lines (steps: the smallest cells), the lines
  // then pruned to those carrying a box's face; false (logged, nothing changed) when the
  // approximation fails.
  bool ApproximateInBlocks(const ApproximationRun& run, const double steps[3], std::vector<double> lines[3]);
  // The approximation step along each axis: the fixed resolution, or one derived from the body
  // and the model sizes (`model` in the object's axes, 0 without a document).
  void GetResolution(const double model[3], double out[3]) const;
  bool IsPorous() const;

  std::vector<RenderTriangle> faces;  // `last` 2: triangles, in the object's axes
  std::vector<RenderEdge> edges;
  Ref<CModelProps> props;  // shared with the generated component
  TBox3D bounds;
  std::int32_t color = 0x808080;
  std::int32_t importMode = 0;
  std::int32_t sourceUnit = 0;
  double resolution[3] = {1e-8, 1e-8, 1e-8};
  std::int32_t autoResolution[3] = {1, 1, 1};
  double bodyVolume = 0.0;
  std::uint8_t thinAxisToZ = 0;
  std::vector<double> gridLines[3];
  std::vector<ApproxBox> boxes;
  double builtResolution[3] = {0, 0, 0};
  double gridVolume = 0.0;  // the body as cut into grid cells, set by the grid
  // The batch rebuild this body is part of (its progress window is the batch's); not copied.
  const ImportBatch* batch = nullptr;
};

class CImportObj : public CParametricKind<CImportObj, CImportObjLayout>, public IRender, public IImportObjRole {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 666;   // "Complex Object": the group's
  static constexpr std::int32_t kKindStringId = 1718;  // "CAD Import Object"

  CImportObj() = default;
  // A copy is rebuilt at once, so that its component takes the copy's set.
  CImportObj(const CImportObj& other);
  CNodeObj* Clone() const override { return new CImportObj(*this); }
  void serialize(Archive& ar) override;
  std::int32_t GetImageIndex() const override;
  std::int32_t GetKindStringId() const override { return kKindStringId; }
  void GetSize(double size[3]) const override;
  // Not resized: its size is the body's.
  void SetSize(const double[3]) override {}
  bool IsResizable() const override { return false; }

  // Fills the layout from an import: the set the source holds for its own import mode (a new
  // solid block without one), the source's choices, its triangles converted from
  // `unit` (a length unit of the units table) to metres less `offset`, the thinnest axis turned
  // to z when `turn` is set; then a rebuild.
  void SetImportedGeometry(const ImportedMesh& source, const double offset[3], std::int32_t unit, bool turn);
  void GetResolution(double out[3]) const;

  // Only the set's power is a parameter; position and visibility are not offered.
  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override;
  std::int32_t SetParam(std::int32_t id, double value) override;
  // Takes a copy of the other's set (sharing one let an edit of one change both), its colour and
  // resolution.
  bool CopySelectedPropertiesFrom(CNodeObj* source) override;

  // IRender
  std::int32_t GetTriangleCount() const override;
  void GetTriangle(std::int32_t index, RenderTriangle& out) const override;
  std::int32_t GetEdgeCount() const override;
  void GetEdge(std::int32_t index, RenderEdge& out) const override;

  // IImportObjRole: after a project is read its stored boxes are kept as they are.
  void ApplyResolutionToLayout() override;
  void SetBatchUpdate(const ImportBatch* batch) override;
  void Rebuild() override { CParametricObj::Rebuild(); }

 protected:
  CModelProps* PowerSet() const override;
};

// The roles through which the grid's element builders reach an imported body.
ArbitraryBodyRoles ImportedBodyRoles(const CGroupObj* parent);
// The imported bodies' approximation lines for the grid.
const IImportedLinesSource& ImportedLinesSource();

}  // namespace modeller
