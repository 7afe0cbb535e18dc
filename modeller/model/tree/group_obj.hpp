// Groups: a node holding an ordered list of children, one counted reference each, keeping each
// child's parent pointer right; optionally a grid zone (owns an object grid). The project-objects
// container is a group that is never current.
#pragma once

#include <memory>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CGroupObj : public common::RecordOf<CGroupObj, 2, CNodeObj> {
 public:
  static const ClassInfo kClass;

  CGroupObj();
  CGroupObj(const CGroupObj& other);
  ~CGroupObj() override;

  void serialize(Archive& ar) override;
  // The group part with a given schema (the container, the interior and the package's parts
  // call it after their base tag).
  void SerializeGroupPart(Archive& ar, std::uint32_t schema);

  CNodeObj* Clone() const override { return new CGroupObj(*this); }
  CGroupObj* AsGroupObj() override { return this; }
  bool IsValidSize(const double size[3]) const override;
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  bool CanBeCurrent() const override { return true; }
  void GetBounds(TBox3D& box, const CTransform& frame) const override;
  void GetActiveBounds(TBox3D& box, const CTransform& frame) const override;
  double GetMass() const override;
  std::int32_t GetImageIndex() const override;
  std::int32_t GetTypeStringId() const override;
  bool IsEqual(const CNodeObj& other) const override;
  // Takes the child at an index out; the group's reference passes to the caller. Null (and no
  // change) for an index outside the children.
  virtual CNodeObj* RemoveChildAt(std::int32_t index);
  // Lets the group cut a descendant's box (in the descendant's frame) to its own extent.
  virtual void ClipChildBounds(TBox3D& box, const CTransform& frame) const;

  bool IsParamSupported(std::int32_t id) const override;
  bool IsConstraintSupported(std::int32_t kind) const override;
  bool GetConstraintValue(std::int32_t kind, double& out) const override;

  void FromJson(const Json& object) override;
  void ToJson(Json& object) const override;

  std::int32_t GetChildCount() const { return static_cast<std::int32_t>(children_.size()); }
  std::int32_t GetChildCapacity() const { return static_cast<std::int32_t>(children_.capacity()); }
  CNodeObj* GetChildAt(std::int32_t index) const;
  std::int32_t GetFixedChildCount() const { return fixed_count_; }
  void SetFixedChildCount(std::int32_t n) { fixed_count_ = n; }

  void AddChild(CNodeObj* node);
  void InsertChild(std::int32_t index, CNodeObj* node, bool assign_ids);
  // Takes a child out and drops the group's reference to it (the node dies unless someone else
  // holds it); false when the node is not a child.
  bool RemoveChild(CNodeObj* node);
  CNodeObj* ReplaceChild(std::int32_t index, CNodeObj* node);
  void RemoveAllChildren();
  void MoveChild(std::int32_t from, std::int32_t to);
  std::int32_t IndexOfChild(const CNodeObj* node) const;
  std::int32_t FindChildContaining(const CNodeObj* node) const;
  CNodeObj* FindChildByName(const std::string& name) const;
  void TransformChildren(std::int32_t start, std::int32_t count, const CTransform& t);

  CObjectGrid* GetObjectGrid() const { return grid_.get(); }
  void CreateObjectGrid(std::int32_t htc);
  bool HasObjectGridInTree() const;

 private:
  void Append(CNodeObj* node);
  void ClearChildren();
  // A child comes into or goes out of the group; see the document rule in node_obj.hpp.
  void Enter(CNodeObj* node);
  void Leave(CNodeObj* node);

  std::vector<CNodeObj*> children_;
  std::int32_t fixed_count_ = 0;
  std::unique_ptr<CObjectGrid> grid_;
};

class CContainerObj : public common::RecordOf<CContainerObj, 1, CGroupObj> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kFlags = 0x37E0;

  CContainerObj();
  CContainerObj(const CContainerObj& other) : Record(other) {}
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CContainerObj(*this); }
  CContainerObj* AsContainerObj() override { return this; }
  bool CanBeCurrent() const override { return false; }
  std::int32_t GetImageIndex() const override { return 19; }
  std::int32_t GetTypeStringId() const override { return 675; }
};

// Gives a component or a parametric object a new random id; walks other groups.
void AssignNewIds(CNodeObj* node);
GUID NewRandomGuid();

// The group part of a class derived from a group: the base tag and the group part with the
// tag's schema, or (schema 0) the group part alone.
void SerializeTaggedGroupPart(Archive& ar, CGroupObj& group, std::uint32_t schema);

}  // namespace modeller
