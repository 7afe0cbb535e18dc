// Per-node records of two trees of the same shape (the present one and an undo step's copy of
// it), written to compare node by node what a restore has to change. A node's record holds its
// own fields and parts; its children and any other node it names stand as their places in the
// tree (foreign tags), so an unchanged node has the same record in both trees.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/pointer_numbers.hpp"

namespace modeller {

class CNodeObj;

// The nodes of trees in pre-order, one tree after the other, each with its place (its index
// there).
struct TreePlaces {
  explicit TreePlaces(const std::vector<CNodeObj*>& tops);
  std::vector<CNodeObj*> nodes;
  // The place of a node of the trees; -1 for any other.
  std::int64_t PlaceOf(const CNodeObj* node) const {
    return static_cast<std::int64_t>(numbers_.find(node)) - 1;
  }

 private:
  void Walk(std::vector<CNodeObj*>& stack);
  common::PointerNumbers numbers_;  // place + 1
};

// True when the two trees have the same shape: node for node the same class and number of
// children.
bool SameShape(const TreePlaces& a, const TreePlaces& b);

// Writes records of the nodes of one tree (and of objects outside it that name its nodes, such
// as mates). Notes the nodes tied to another: one naming a node other than its own children,
// the node named, and nodes whose records hold the same part (such a pair can only be kept or
// replaced together, so a restore keeps it).
class NodeRecordWriter : public common::Archive::StoreFilter {
 public:
  using Setup = std::function<void(common::Archive&)>;
  NodeRecordWriter(const TreePlaces& places, Setup setup);

  std::vector<std::uint8_t> Write(common::Persistent& object);
  // A record written by `body` (a state stored field by field) on behalf of no object.
  std::vector<std::uint8_t> WriteState(const std::function<void(common::Archive&)>& body);
  // Whether the last Write named a node that is not a child of the object written.
  bool NamedOtherNodes() const { return named_other_; }
  bool IsTied(const CNodeObj* node) const { return tied_.count(node) != 0; }
  std::int64_t RecordsWritten() const { return written_; }

  bool WriteInstead(common::Archive& ar, common::Persistent& object) override;

 private:
  const TreePlaces& places_;
  Setup setup_;
  void TieOwner(std::uint32_t owner);

  common::Persistent* self_ = nullptr;
  const CNodeObj* self_node_ = nullptr;
  // Who wrote a part first: a node's place + 1, or a number past every place for other objects.
  std::uint32_t self_id_ = 0;
  std::uint32_t next_other_id_ = 0x80000000u;
  bool named_other_ = false;
  std::int64_t written_ = 0;
  common::PointerNumbers part_owner_;
  std::unordered_set<const CNodeObj*> tied_;
};

}  // namespace modeller
