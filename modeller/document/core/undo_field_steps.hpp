// The history's steps that changed only nodes' own fields (a move, a rename, a hide), kept beside
// the stored snapshots as the nodes and their fields on either side: undoing or redoing such a
// step gives the nodes those fields in place, without reading the snapshot's trees or comparing
// every node with its copy. The snapshots stay the history's stored form; a step noted here is
// used only while the nodes it names are in the trees with the fields it left them, and any
// other step (or a step whose snapshot is not the one noted) goes the snapshot's road.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/document/core/change_hints.hpp"

namespace modeller {

class CNodeObj;

// The fields a node has of its own, outside its parts: a move, a rename, a hide change only
// these, and they can be given to a node in place.
struct OwnFields {
  OwnFields() = default;
  explicit OwnFields(const CNodeObj& node);
  void GiveTo(CNodeObj& node) const;
  bool SameMarks(const OwnFields& o) const { return name == o.name && label == o.label && flags == o.flags; }
  bool operator==(const OwnFields& o) const { return transform == o.transform && SameMarks(o); }
  common::CTransform transform;
  std::string name;
  std::string label;
  std::uint32_t flags = 0;
};

// What a snapshot names besides its trees: the active container, the current object, the
// components group and the insertion group (null where the snapshot has none in its trees), the
// edit mode, and the tops of the trees it holds.
struct SnapshotNames {
  CNodeObj* named[4] = {nullptr, nullptr, nullptr, nullptr};
  const CNodeObj* tops[2] = {nullptr, nullptr};
  std::int32_t mode = 0;
  bool whole = false;
};

// One step of changed fields: each node with its fields before the step and after it.
struct FieldStep {
  struct Entry {
    CNodeObj* node;
    OwnFields before, after;
  };
  std::vector<Entry> entries;
};

class FieldSteps {
 public:
  using Setup = std::function<void(common::Archive&)>;
  // `beside`: the state a snapshot holds beside its trees (settings, measuring points, mates),
  // written with `setup`; a step of fields leaves it as it was.
  using Beside = std::function<void(common::Archive&)>;
  FieldSteps(Setup setup, Beside beside) : setup_(std::move(setup)), beside_(std::move(beside)) {}

  // The outermost step opens: its snapshot is to be stored as `index` and names `names`.
  void Open(std::int32_t index, const SnapshotNames& names);
  // A change about to be made in the open step. A change of a kind that can touch more than the
  // fields, or of no node, leaves the step to the snapshot's road.
  void Stage(Change change, CNodeObj* node);
  // The open step changed view state besides its nodes (the current object, the active
  // container): it goes the snapshot's road.
  void Spoil() { open_.spoiled = true; }
  // The open step ends; `stored` when its snapshot went into the history, which then stands at
  // `position` (not the step's index + 1 when it dropped its oldest snapshots on the way: every
  // index moved).
  void Close(bool stored, std::int32_t position);
  // A snapshot of the present recorded as `index` (the state an undo leaves, for its redo).
  void Recorded(std::int32_t index, const SnapshotNames& names);

  // The step from snapshot `index` to the one after it, and what snapshot `index` names; null
  // when not noted.
  const FieldStep* StepAt(std::int32_t index) const;
  const SnapshotNames* NamesAt(std::int32_t index) const;

  // The history dropped its `count` oldest snapshots: the later ones are numbered from 0 again.
  void Drop(std::int32_t count);
  // A node going: a step naming it can no longer be taken.
  void Forget(const CNodeObj* node);
  void Clear();

  // Node records written to find whether the steps changed their nodes' fields only.
  std::int64_t RecordsWritten() const { return records_; }

 private:
  // A node staged, with every node below it as they were at the staging.
  struct Staged {
    CNodeObj* top = nullptr;
    std::vector<CNodeObj*> nodes;  // pre-order from `top`
    std::vector<OwnFields> before;
    std::vector<std::vector<std::uint8_t>> records;
  };
  struct OpenStep {
    bool open = false;
    bool spoiled = false;
    std::int32_t index = 0;
    SnapshotNames names;
    std::vector<Staged> staged;
    std::vector<std::uint8_t> beside;  // the state beside the trees at the first stage
  };
  std::vector<std::uint8_t> BesideRecord();
  void Written(std::int32_t index);
  bool InNamedTrees(const CNodeObj* node, const SnapshotNames& names) const;
  void Watch(const SnapshotNames& names);

  Setup setup_;
  Beside beside_;
  OpenStep open_;
  std::map<std::int32_t, FieldStep> steps_;
  std::map<std::int32_t, SnapshotNames> names_;
  std::unordered_set<const CNodeObj*> watched_;
  std::int64_t records_ = 0;
};

}  // namespace modeller
