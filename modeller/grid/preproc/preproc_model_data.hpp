// The flat, world-coordinate view of one model tree that the checks, the grid generator and the
// exports work on: one record per enabled component (world box and transform, kinds, split
// pieces), one box per grid zone (plus the unbounded root box and one box per overlap of two
// sibling zones), the model box, its size and the model tolerance.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "common/model-base/obj_base.hpp"
#include "common/model-base/split_box.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/model/tree/tree_walk.hpp"

namespace modeller {

class CCompObj;
class CKelviaDoc;
class CObjectGrid;
class CPreprocModelData;

// An ascending array of coordinates in which values closer than a tolerance are one value.
// Counts and sums over the objects of a subtree.
struct ModelStatistics {
  std::int32_t objects = 0;
  std::int32_t powered = 0;
  double power = 0.0;
  double volume = 0.0;
  double mass = 0.0;
};

class CoordArray {
 public:
  // Values within the tolerance of an element already there are dropped (the old one stays).
  void InsertSorted(double value, double tolerance);
  const std::vector<double>& Values() const { return values_; }
  std::size_t size() const { return values_.size(); }
  double operator[](std::size_t i) const { return values_[i]; }
  void clear() { values_.clear(); }

 private:
  std::vector<double> values_;
};

class CPreprocObj : public common::CObjBase {
 public:
  explicit CPreprocObj(CCompObj* node);
  ~CPreprocObj() override;

  CCompObj* GetNode() const { return node_.get(); }
  const common::CTransform& GetTransform() const { return transform_; }
  const TBox3D& GetBox() const { return box_; }
  const common::TSplitBox& GetSplitBox() const { return split_; }
  common::TSplitBox& SplitBox() { return split_; }
  std::int32_t GetPropsKind() const { return props_kind_; }
  std::int32_t GetGeomKind() const { return geom_kind_; }
  std::int32_t GetIndex() const { return index_; }
  std::int32_t GetEnclosureSide() const { return enclosure_side_; }
  CGroupObj* GetBoard() const { return board_.get(); }
  std::int32_t GetSunExposed() const { return sun_exposed_; }
  std::int32_t GetExclusionMark() const { return exclusion_; }
  void SetExclusionMark(std::int32_t mark) { exclusion_ = mark; }
  const std::int32_t* BinMasks() const { return bins_; }

  // The solver elements made from the object, each with its share; holders outside keep them.
  struct ElementShare {
    const void* element = nullptr;
    double share = 0.0;
  };
  std::vector<ElementShare>& Elements() { return elements_; }
  // Clears the first entry that refers to the element; whether there was one.
  bool DetachElement(const void* element);

 private:
  friend class CPreprocModelData;
  common::CTransform transform_;
  TBox3D box_;
  double size_[3] = {0, 0, 0};
  common::TSplitBox split_;
  std::int32_t props_kind_ = -1;
  std::int32_t geom_kind_ = -1;
  Ref<CCompObj> node_;
  std::int32_t index_ = 0;
  std::int32_t enclosure_side_ = -1;
  Ref<CGroupObj> board_;
  std::int32_t sun_exposed_ = 0;
  std::int32_t exclusion_ = 0;
  std::int32_t bins_[3] = {-1, -1, -1};
  std::vector<ElementShare> elements_;
};

// One grid-zone box of the data; owned by the data.
class CPreprocGrid {
 public:
  CPreprocModelData* GetOwner() const { return owner_; }
  CObjectGrid* GetObjectGrid() const { return grid_; }
  CGroupObj* GetZoneGroup() const { return group_; }
  CPreprocGrid* GetParent() const { return parent_; }
  const std::vector<CPreprocGrid*>& GetChildren() const { return children_; }
  const common::CTransform& GetTransform() const { return transform_; }
  const TBox3D& GetBox() const { return box_; }
  bool IsOverlap() const { return overlap_; }
  bool IsRoot() const { return grid_ == nullptr && !overlap_; }
  // An HTC zone: its grid settings carry the HTC flag (an overlap box: its second zone's).
  bool IsHtc() const;
  // Whether the zone's owner is a package (then its walls are not channel sides).
  bool IsPackage() const;

 private:
  friend class CPreprocModelData;
  CPreprocModelData* owner_ = nullptr;
  CObjectGrid* grid_ = nullptr;
  CGroupObj* group_ = nullptr;
  CPreprocGrid* parent_ = nullptr;
  std::vector<CPreprocGrid*> children_;
  common::CTransform transform_;
  TBox3D box_;
  bool overlap_ = false;
};

class CPreprocModelData : public common::CObjBase, public INodeProcessor {
 public:
  explicit CPreprocModelData(CKelviaDoc* document);
  ~CPreprocModelData() override;
  CPreprocModelData(const CPreprocModelData&) = delete;
  CPreprocModelData& operator=(const CPreprocModelData&) = delete;

  // Brings the data in line with the tree under `root` (null forgets everything). Skipped while
  // the root's serial number is the one of the last build.
  void Rebuild(CNodeObj* root);
  // The next Rebuild builds whatever the root's serial number says.
  void ForceRebuild() { built_root_ = nullptr; }
  // The objects' nodes announce their end to nobody: their document went before the data let them
  // go (a view that kept the data past its document's close).
  void DetachFromGoneDocument() const;
  std::int32_t Process(const NodeVisit& visit) override;

  CNodeObj* GetRoot() const { return root_; }
  // The node that findings and file names form object paths from: the model root while the
  // whole model is edited, else the container being edited.
  CNodeObj* GetPathRoot() const;
  const TBox3D& GetModelBox() const { return model_box_; }
  double GetModelSize() const { return model_size_; }
  double GetTolerance() const { return tolerance_; }
  // The (later, earlier) object pairs the last cutting of pieces looked at: its cost.
  std::int64_t PairVisits() const { return pair_visits_; }
  // The objects the last cutting cut anew: all of them the first time, after an edit those it
  // changed and those near them (the others keep the pieces the cutting before gave them).
  std::int64_t RecutObjects() const { return recut_objects_; }
  const std::vector<Ref<CPreprocObj>>& Objects() const { return objects_; }
  CPreprocGrid* GetRootGrid() const { return grids_.empty() ? nullptr : grids_.front().get(); }
  const std::vector<std::unique_ptr<CPreprocGrid>>& Grids() const { return grids_; }
  // Every grid box (root and overlap boxes included), or only those that count as HTC zones.
  std::int32_t GetGridCount(bool htc_only) const;
  // The grid box of the zone whose group is `group`, or null.
  CPreprocGrid* FindGridOfGroup(const CGroupObj* group) const;
  bool PiecesPending() const { return pieces_pending_; }
  std::int32_t FloorIndex() const { return floor_index_; }
  std::int32_t CeilingIndex() const { return ceiling_index_; }

  // Active fans (Fan and Enclosure Fan objects not disabled or failed, with a flow); the world
  // axis their local z axes share, or -1.
  std::int32_t CountWorkingFans(std::int32_t* common_axis) const;
  // Objects at or below `node` (the whole data when null); empty objects add power, volume and
  // mass only when `include_empty`.
  void CollectModelStatistics(ModelStatistics& out, const CNodeObj* node, bool include_empty) const;
  // The first zone box (the root skipped) whose group's "/" path below `root` is `path`.
  CPreprocGrid* FindGridByPath(const std::string& path, const CNodeObj* root) const;
  // The simple ("Fast") radiation model covers HTC zones only: unavailable when a grid box
  // besides the root's and the model's own zone is no HTC zone's.
  bool IsFastRadiationUnavailable() const;
  // With radiation on and the simple model, zones other than HTC zones need the advanced one:
  // refused (0) when `refuse`, else switched over (1); 1 when the rule does not hold.
  std::int32_t CheckRadiationModel(bool refuse);
  // The object faces that bound cells inside one zone on an axis. With `has_line`, only the
  // coordinates the zone's solver grid has a line at stay (cutout faces not on a zone
  // boundary go first).
  using CoordFilter = std::function<bool(double)>;
  using NodeMatcher = std::function<bool(CCompObj*)>;
  void CollectZoneCoordinates(int axis, CoordArray& out, const CPreprocGrid* zone, const NodeMatcher& accept,
                              const CoordFilter* has_line) const;
  // The zone boxes inside `zone` (itself included) with a face within the tolerance of x.
  void FindZoneBoundariesAt(int axis, double x, std::vector<const CPreprocGrid*>& out, const CPreprocGrid* zone) const;
  // Neighbouring zone coordinates closer than the close-spacing threshold.
  void FindCloseSpacings(int axis, std::vector<std::pair<double, double>>& out, const CPreprocGrid* zone,
                         const CoordFilter* has_line) const;
  // Object box bounds on one axis (all objects, or those `accept` takes) and every zone's bounds.
  template <class Accept>
  void CollectAxisCoordinates(int axis, CoordArray& out, Accept accept) const {
    out.clear();
    for (const auto& o : objects_)
      if (accept(o->GetNode())) {
        out.InsertSorted(o->box_.min(axis), tolerance_);
        out.InsertSorted(o->box_.max(axis), tolerance_);
      }
    AddZoneBounds(axis, out);
  }
  void CollectAxisCoordinates(int axis, CoordArray& out) const {
    CollectAxisCoordinates(axis, out, [](CCompObj*) { return true; });
  }

  // What a cutting gave one object, with what the cutting read of it.
  struct CutRecord {
    TBox3D box;
    std::int32_t props_kind = -1;
    std::int32_t geom_kind = -1;
    bool room = false;
    common::TSplitBox split;
  };
  // The last cutting, handed from one data to a new one built of the same model after an edit
  // (the records are compared by what the cutting reads, whichever tree they came from): the
  // new data's first cutting then cuts again only what the edit changed.
  struct Cutting {
    std::vector<CutRecord> records;
    TBox3D model_box;
    double tolerance = 0.0;
  };
  // Leaves this data without a last cutting (its next cutting cuts everything).
  Cutting TakeCutting();
  // Taken only by a data that has not cut yet.
  void GiveCutting(Cutting cutting);

 private:
  void Clear();
  void BuildZoneIntersections();
  void InsertIntoZoneTree(CPreprocGrid* grid);
  void SplitPieces();
  bool IsRoom(std::size_t index) const;
  // Object qi (later in the walk) cuts object ri where their kinds, places and bins say so.
  void CutEarlierByLater(std::size_t ri, std::size_t qi);
  bool CutAsBefore(const CutRecord& record, std::size_t index) const;
  CutRecord RecordOf(std::size_t index) const;
  // Cuts the objects the records do not hold as they are now and those near them, keeping the
  // others' pieces; false, with nothing done, when the records cannot tell (no cutting before,
  // another model box or tolerance, most objects changed). Builds the box tree over `grown` into
  // `near` (and says so in `built`) only when many objects are to be cut.
  bool RecutChanged(const std::vector<TBox3D>& grown, double grow, class BoxQueryTree& near, bool& built);
  // Marks the objects that absorb solar radiation and that no radiating object shades.
  void UpdateSunExposure();
  void AddZoneBounds(int axis, CoordArray& out) const;

  CKelviaDoc* document_;
  CNodeObj* built_root_ = nullptr;
  std::int32_t built_stamp_ = 0;
  CNodeObj* root_ = nullptr;
  TBox3D model_box_;
  double model_size_ = 1.0;
  double tolerance_ = 0.0;
  std::vector<Ref<CPreprocObj>> objects_;
  std::vector<std::unique_ptr<CPreprocGrid>> grids_;
  bool pieces_pending_ = false;
  std::int64_t pair_visits_ = 0;
  std::int64_t recut_objects_ = 0;
  // The last cutting's records in walk order, and the model box and tolerance it cut with.
  std::vector<CutRecord> cut_records_;
  TBox3D cut_model_box_;
  double cut_tolerance_ = 0.0;
  std::int32_t floor_index_ = -1;
  std::int32_t ceiling_index_ = -1;
  // The walk's frame of every group visited (its children's parent frame).
  std::vector<std::pair<const CNodeObj*, common::CTransform>> frames_;
};

}  // namespace modeller
