// A plot component: one model object as the result file describes it (kind, name, node range in
// its grid block, facets for a surface), its surface values per variable in the file's order,
// their extremes, and one list of result quantities per frame.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/quantities.hpp"
#include "fields/scalar_field.hpp"
#include "fields/variables.hpp"
#include "grids/grid.hpp"

namespace viewer {

enum ComponentKind : int {
  kUnknownKind = 0, kWallPatch = 1, kOpen = 2, kSymmetryWall = 3, kFan = 4, kVent = 5, kSolidBlock = 6,
  kPorousVolume = 7, kPlate = 8, kPlanarPorous = 9, kGauge = 10, kPrism = 11, kTetrahedron = 12,
  kPyramid = 13, kHeptahedron = 14, kSubmodel = 15, kFlowSource = 16, kHeatSource = 17, kCyclic = 18,
  kCooler = 19, kCylinder = 20, kSurface = 21, kResistorNetwork = 22
};

const char* ComponentKindName(int kind);
// The component kind of a result file's component type (0 for a type outside 0 to 21).
int KindOfFileType(std::int32_t type);

class CObjManComp;

struct FacetList {
  // Per facet 22 doubles: three corners, the normal, the area, three edge vectors.
  std::vector<std::array<double, 22>> facets;
  std::vector<std::array<double, 6>> edges;
  void AddFacet(const float* v12);
  void AddEdge(const float* v6);
  const std::array<double, 22>* GetFacet(std::size_t n) const { return n < facets.size() ? &facets[n] : nullptr; }
  std::size_t GetCornerCount() const { return 3 * facets.size(); }
};

struct ComponentValueSet {
  const CSVarDescriptor* variable = nullptr;
  std::vector<double> values;  // in surface node order
  // Copies facet corner values first .. first + count - 1 of a surface.
  bool GetFacetValues(long first, long count, double* out) const;
  bool facet_values = false;
};

struct ComponentSummary {
  const CSVarDescriptor* variable = nullptr;
  double min = DBL_MAX, max = -DBL_MAX;
  Point3 min_at, max_at;
};

struct CVertex {
  const class CPlotComponent* component = nullptr;
  Point3 point;
  std::string name;  // the component's name after its last "/"
  int index = 0;
};

class CVerticeContainer {
 public:
  void Add(CVertex v) {
    v.index = static_cast<int>(items_.size());
    items_.push_back(std::move(v));
  }
  const std::vector<CVertex>& items() const { return items_; }

 private:
  std::vector<CVertex> items_;
};

struct Extremes {
  double min = DBL_MAX, max = -DBL_MAX;
  std::size_t min_pos = 0, max_pos = 0;
};

class CPlotComponent {
 public:
  // 1 valid, 0 invalid: a node range outside the block or reversed, a bad cut-solid code, a cut
  // solid spanning no cell along an axis.
  int Init(int kind, std::int32_t code, std::string name, const std::array<int, 6>& range, const CGrid* block,
           CVerticeContainer* vertices = nullptr);

  // Values per variable the file holds: -1 for a surface (then 3 per facet).
  long long GetSurfaceNodeCount() const;
  std::size_t ValueCount() const;
  // The block node of a surface position ((0, 0, 0) for facet corners).
  std::array<int, 3> IteratorNode(std::size_t position) const;
  // The model point of a surface position (a facet corner's own coordinates).
  Point3 PositionPoint(std::size_t position) const;

  void PrepareFrame(std::size_t frame, std::size_t value_sets, std::size_t quantities);
  void SetFrameCount(std::size_t frames);
  QuantityValueList* GetFrameData(std::size_t frame) {
    return frame < frames_.size() ? &frames_[frame] : nullptr;
  }
  const QuantityValueList* GetFrameData(std::size_t frame) const {
    return frame < frames_.size() ? &frames_[frame] : nullptr;
  }
  std::size_t frame_count() const { return frames_.size(); }
  void KeepOnlyFrame(std::size_t frame);

  ComponentValueSet* CreateValueSet(const CSVarDescriptor* variable);
  const ComponentValueSet* FindFieldValues(const CSVarDescriptor* variable) const;
  const ComponentSummary* FindSummary(const CSVarDescriptor* variable) const;
  // Not-a-number values take no part and stay in the set.
  Extremes FindExtremes(const CSVarDescriptor* variable) const;
  const ComponentSummary* ComputeSummary(const CSVarDescriptor* variable, const CScalarFieldContainer* fields);
  void AddMagnitudeValues(const CVVarDescriptor& vector, const CSVarDescriptor* magnitude);
  // A planar component's pressure drop over half the spacing of its plane's neighbour nodes.
  void DerivePressureGradient(std::size_t frame, const QuantityTable& table);
  // Minimum, maximum and area-weighted average of the temperature on both sides of every face;
  // values the file gave stay.
  void DeriveSurfaceTemperatures(std::size_t frame, const CSVarDescriptor* temperature, const QuantityTable& table);

  FacetList* GetFacets() { return facets_.get(); }
  const FacetList* GetFacets() const { return facets_.get(); }
  FacetList* GetOrCreateFacets();

  int kind() const { return kind_; }
  const std::string& name() const { return name_; }
  const CGrid* block() const { return block_; }
  const std::array<int, 6>& range() const { return range_; }  // i0, i1, j0, j1, k0, k1
  const Point3& min_corner() const { return min_; }
  const Point3& max_corner() const { return max_; }
  int planar() const { return planar_; }
  int on_domain_boundary() const { return on_boundary_; }
  int axis() const { return axis_; }
  int orientation() const { return orientation_; }
  double measure() const { return measure_; }
  const std::vector<std::unique_ptr<ComponentValueSet>>& value_sets() const { return sets_; }

  CObjManComp* node = nullptr;  // not owned

 private:
  void BuildSurfaceNodes();

  int kind_ = 0;
  std::string name_;
  const CGrid* block_ = nullptr;
  std::array<int, 6> range_{};
  Point3 min_, max_;
  int planar_ = 0, on_boundary_ = 0, axis_ = 0, orientation_ = 0;
  double measure_ = 0;
  std::unique_ptr<FacetList> facets_;
  std::vector<std::array<int, 3>> nodes_;  // surface node order of a cut solid
  std::vector<std::unique_ptr<ComponentValueSet>> sets_;
  std::vector<ComponentSummary> summaries_;
  std::vector<QuantityValueList> frames_;
};

}  // namespace viewer
