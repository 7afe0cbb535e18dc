// The model as the grid generator sees it: every object that takes part as axis-aligned boxes
// (fragments), each wholly inside or outside every grid zone, held by the innermost zone of a
// tree that mirrors the grid zones; each side an edge with its snap band and grid node.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

class CApproxFragment;
class CApproxObjGroup;
class CGridNode;
class CSolverGrid;

class CApproxEdge {
 public:
  virtual ~CApproxEdge() = default;
  // Whether the edge bounds a nested grid (its zone's own anchor is set).
  virtual bool IsZoneEdge() const { return false; }
  double coord = 0.0;
  double band_low = 0.0, band_high = 0.0;
  CApproxFragment* fragment = nullptr;
  CGridNode* node = nullptr;  // the anchor of the grid that contains the edge
};

class CApproxEdgeZone : public CApproxEdge {
 public:
  bool IsZoneEdge() const override { return own_node != nullptr; }
  CGridNode* own_node = nullptr;  // the anchor of the zone's own grid
};

class CApproxFragment {
 public:
  virtual ~CApproxFragment() = default;
  virtual CApproxEdge& GetEdge(int axis, int side) = 0;
  const CApproxEdge& GetEdge(int axis, int side) const { return const_cast<CApproxFragment*>(this)->GetEdge(axis, side); }
  virtual CPreprocObj* GetObject() const { return nullptr; }
  // The six node indexes (x low, x high, ...); -1 where an edge has no node.
  void GetNodeIndices(std::int32_t out[6]) const;
  // In node indexes, each fragment's low below the other's high on both in-plane axes.
  bool OverlapsInPlane(const CApproxFragment& other, int normal) const;
  TBox3D Box() const;
};

class CApproxFragmentObj : public CApproxFragment {
 public:
  CApproxFragmentObj(CPreprocObj* object, const TBox3D& box);
  CApproxEdge& GetEdge(int axis, int side) override { return edges_[axis * 2 + side]; }
  CPreprocObj* GetObject() const override { return object_; }
  // The fragment's volume over its group's (1 without a group of several).
  double GetShare() const;
  CApproxObjGroup* group = nullptr;
  double volume = 0.0;
  std::int32_t copy = 0;
  bool degenerate = false;
  std::int32_t id = 0;

 private:
  CPreprocObj* object_;
  CApproxEdge edges_[6];
};

class CApproxFragmentZone : public CApproxFragment {
 public:
  explicit CApproxFragmentZone(CPreprocGrid* grid);
  CApproxEdge& GetEdge(int axis, int side) override { return edges_[axis * 2 + side]; }
  CApproxEdgeZone& ZoneEdge(int axis, int side) { return edges_[axis * 2 + side]; }
  CPreprocGrid* GetGridZone() const { return grid_; }
  const std::vector<std::unique_ptr<CApproxFragmentObj>>& GetFragments() const { return fragments_; }
  const std::vector<std::unique_ptr<CApproxFragmentZone>>& GetChildZones() const { return children_; }
  CApproxFragmentZone* GetParent() const { return parent_; }
  // A zone of an HTC grid (not a package's, not the root).
  bool IsHtc() const;
  CSolverGrid* solver_grid = nullptr;

 private:
  friend class CApproxContainer;
  CPreprocGrid* grid_;
  std::vector<std::unique_ptr<CApproxFragmentObj>> fragments_;
  std::vector<std::unique_ptr<CApproxFragmentZone>> children_;
  CApproxEdgeZone edges_[6];
  CApproxFragmentZone* parent_ = nullptr;
};

class CApproxObjGroup {
 public:
  double total_volume = 0.0;
  CPreprocObj* object = nullptr;
  std::vector<CApproxFragmentObj*> fragments;
};

class CApproxContainer {
 public:
  void Build(CPreprocModelData& data);
  void Clear();
  // Volumes between the snapped grid nodes, degenerate marks and the groups' totals.
  void ComputeFragmentExtents();
  CApproxFragmentZone* GetRoot() const { return root_.get(); }
  const std::vector<std::unique_ptr<CApproxObjGroup>>& Groups() const { return groups_; }
  double GetModelTolerance() const { return tolerance_; }
  // Objects with a part that no zone holds (outside the enclosure), in model order.
  const std::vector<const CPreprocObj*>& LeftOutObjects() const { return left_out_; }

 private:
  using FragmentList = std::vector<std::unique_ptr<CApproxFragmentObj>>;
  void SplitAtZoneBoundaries(CPreprocGrid* zone, FragmentList& list);
  std::unique_ptr<CApproxFragmentZone> CreateZone(CPreprocGrid* grid, CApproxFragmentZone* parent);
  void DistributeFragments(CApproxFragmentZone* zone, FragmentList& list);
  void SetSnapBands(CApproxFragmentZone* zone);
  CApproxObjGroup* NewGroup(CPreprocObj* object);

  std::vector<std::unique_ptr<CApproxObjGroup>> groups_;
  std::unique_ptr<CApproxFragmentZone> root_;
  std::vector<const CPreprocObj*> left_out_;
  double tolerance_ = 0.0;
  double model_size_ = 1.0;
};

}  // namespace modeller
