// Mating: faces of nodes (a node, a local axis, a side and the face's coordinate on that axis)
// brought flat against the anchor's face, facing it, whenever the document asks.
#pragma once

#include <cstdint>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

struct TAnchorPoint {
  CNodeObj* node = nullptr;
  std::int32_t axis = -1;
  std::int32_t side = 0;
  double coordinate = 0.0;
};

class CMateObj : public common::RecordOf<CMateObj, 1, common::CObjBase> {
 public:
  static const ClassInfo kClass;

  void serialize(Archive& ar) override;
  void SerializeMatePart(Archive& ar, std::uint32_t schema);

  void Init(CNodeObj* node, std::int32_t axis, std::int32_t side, double offset);
  virtual void Reset();
  // The node or the moved object is held by somebody besides this mate.
  virtual bool IsAlive() const;
  TAnchorPoint GetAnchorPoint(bool local) const;
  bool IsEqual(const CMateObj& other) const;

  CNodeObj* GetNode() const { return node_.get(); }
  CNodeObj* GetMovedObject() const { return moved_.get(); }
  void SetMovedObject(CNodeObj* node) { moved_.reset(node); }
  std::int32_t GetAxis() const { return axis_; }
  std::int32_t GetSide() const { return side_; }
  double GetOffset() const { return offset_; }

 protected:
  Ref<CNodeObj> node_;
  Ref<CNodeObj> moved_;
  std::int32_t axis_ = -1;
  std::int32_t side_ = 0;
  double offset_ = 0.0;
};

class CMateAnchor : public common::RecordOf<CMateAnchor, 1, CMateObj> {
 public:
  static const ClassInfo kClass;

  void serialize(Archive& ar) override;

  void AddMate(CMateObj* mate);
  void RemoveMate(std::int32_t index);
  void Reset() override { Clear(); }
  void Clear();
  // Clears the anchor (false) when its node and moved object are held nowhere else; otherwise
  // drops the mates that are no longer alive (true).
  bool Purge();
  // Nothing for Purge to clear or drop.
  bool IsPurged() const;
  void ApplyMating(bool reselect);
  bool IsEqual(const CMateAnchor& other) const;

  std::int32_t GetMateCount() const { return static_cast<std::int32_t>(mates_.size()); }
  CMateObj* GetMate(std::int32_t i) const { return mates_[i].get(); }

 private:
  // Counted: a mate shared by a back reference in a file is freed once.
  std::vector<Ref<CMateObj>> mates_;
};

}  // namespace modeller
