// The history's steps that changed only nodes' own fields (a move, a rename, a hide), kept beside
// the stored snapshots as the nodes and their fields on either side: undoing or redoing such a
// step gives the nodes those fields in place, without reading the snapshot's trees or comparing
// every node with its copy. A step that put nodes into the trees, took them out or moved them to
// another parent (an insert, a delete, a paste, a group) is kept the same way when its commit
// named those nodes: each with its place on either side, held while the step lasts, so that
// taking it back relinks them alone. The snapshots stay the history's stored form; a step noted here is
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
#include "common/model-base/obj_base.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/document/core/change_hints.hpp"

namespace modeller {

class CNodeObj;
class CGroupObj;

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

// One step of changed fields: each node with its fields before the step and after it; and each
// node the step relinked with its parent and place there before and after (null: out of the
// trees).
struct FieldStep {
  struct Entry {
    CNodeObj* node;
    OwnFields before, after;
  };
  struct Link {
    Ref<CNodeObj> node;
    CGroupObj* from = nullptr;
    std::int32_t from_index = -1;
    CGroupObj* to = nullptr;
    std::int32_t to_index = -1;
  };
  std::vector<Entry> entries;
  std::vector<Link> links;
  // The active container, the current object, the components group and the insertion group of
  // the two trees before and after the step.
  CNodeObj* named_before[4] = {nullptr, nullptr, nullptr, nullptr};
  CNodeObj* named_after[4] = {nullptr, nullptr, nullptr, nullptr};
};

class FieldSteps {
 public:
  using Setup = std::function<void(common::Archive&)>;
  // `beside`: the state a snapshot holds beside its trees (settings, measuring points, mates),
  // written with `setup`; a step of fields leaves it as it was.
  using Beside = std::function<void(common::Archive&)>;
  FieldSteps(Setup setup, Beside beside) : setup_(std::move(setup)), beside_(std::move(beside)) {}
  ~FieldSteps();
  FieldSteps(const FieldSteps&) = delete;
  FieldSteps& operator=(const FieldSteps&) = delete;

  // The outermost step opens: its snapshot is to be stored as `index` and names `names`;
  // `present`: what the present names in both trees.
  void Open(std::int32_t index, const SnapshotNames& names, const SnapshotNames& present);
  // A change about to be made in the open step. A change of a kind that can touch more than the
  // fields, or of no node, leaves the step to the snapshot's road; one that inserts, deletes or
  // regroups relies on the nodes named by Relink.
  void Stage(Change change, CNodeObj* node);
  // A node (with all below it) about to enter the trees, leave them or go to another parent; a
  // new node's parent to be, when known, as `into`. Named before any change of the step.
  void Relink(CNodeObj* node, CGroupObj* into);
  // The current object about to change from `from` to `to` in the open step: their marks.
  void Selecting(CNodeObj* from, CNodeObj* to);
  // The open step changed view state besides its nodes (the current object, the active
  // container): a step of fields goes the snapshot's road; a relinking step follows the
  // current object itself.
  void Also() {
    if (!open_.structural) open_.spoiled = true;
  }
  void Spoil() { open_.spoiled = true; }
  // Nodes' marks changed outside any step: the present is not what the last step or undo left.
  void Strayed() { strayed_ = true; }
  // An undo or a redo left the present as a snapshot holds it.
  void Landed() { strayed_ = false; }
  bool HasStrayed() const { return strayed_; }
  // The open step ends; `stored` when its snapshot went into the history, which then stands at
  // `position` (not the step's index + 1 when it dropped its oldest snapshots on the way: every
  // index moved); `present`: what the present names in both trees.
  void Close(bool stored, std::int32_t position, const SnapshotNames& present);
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
  // A node named by Relink, where it was, and the child lists of its parent and of the one it
  // goes to as they were.
  struct Relinked {
    Ref<CNodeObj> node;
    CGroupObj* from = nullptr;
    std::int32_t from_index = -1;
  };
  struct OpenStep {
    bool open = false;
    bool spoiled = false;
    bool structural = false;  // a staged insert, delete or regrouping
    std::int32_t index = 0;
    SnapshotNames names;
    CNodeObj* present[4] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<Staged> staged;
    std::vector<Relinked> relinked;
    std::map<const CGroupObj*, std::vector<CNodeObj*>> lists;  // parents' children before
    std::vector<std::uint8_t> beside;  // the state beside the trees at the first stage
    bool beside_taken = false;
  };
  std::vector<std::uint8_t> BesideRecord();
  // The node and all below it as they are, for the check at the step's end.
  void Capture(CNodeObj* node);
  void NoteList(CGroupObj* parent);
  void TakeBeside();
  // The links of the closed step, or false when its parents' child lists changed besides them.
  bool LinksOf(const OpenStep& done, FieldStep& step) const;
  // Whether a step kept or the open one names the node.
  bool References(const CNodeObj* node) const;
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
  bool strayed_ = false;
};

}  // namespace modeller
