#include "modeller/document/core/undo_field_steps.hpp"

#include <algorithm>
#include <type_traits>

#include "modeller/document/core/node_records.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

OwnFields::OwnFields(const CNodeObj& node)
    : transform(node.GetTransform()), name(node.GetName()), label(node.GetLabel()), flags(node.GetFlags()) {}

void OwnFields::GiveTo(CNodeObj& node) const {
  node.SetTransform(transform);
  node.SetName(name);
  node.SetLabel(label);
  node.SetFlags(flags, ~flags);
}

namespace {

// Kinds of change that may touch a node's own fields alone; whether one did is found at the
// step's end from the node's record.
bool MayChangeFieldsOnly(Change change) {
  switch (change) {
    case Change::kMoved:
    case Change::kResized:
    case Change::kRenamed:
    case Change::kHidden:
    case Change::kLook:
    case Change::kLocked:
    case Change::kEnabled:
    case Change::kAligned:
      return true;
    default:
      return false;
  }
}

bool Below(const CNodeObj* node, const CNodeObj* top) {
  return node != nullptr && top != nullptr && (node == top || node->IsDescendantOf(top));
}

}  // namespace

std::vector<std::uint8_t> FieldSteps::BesideRecord() {
  if (!beside_) return {};
  const TreePlaces none({});
  NodeRecordWriter writer(none, setup_);
  return writer.WriteState(beside_);
}

bool FieldSteps::InNamedTrees(const CNodeObj* node, const SnapshotNames& names) const {
  return Below(node, names.tops[0]) || Below(node, names.tops[1]);
}

void FieldSteps::Watch(const SnapshotNames& names) {
  for (const CNodeObj* node : names.named)
    if (node != nullptr) watched_.insert(node);
  for (const CNodeObj* top : names.tops)
    if (top != nullptr) watched_.insert(top);
}

void FieldSteps::Written(std::int32_t index) {
  // The snapshot written as `index` is the state the step before it left only when that step's
  // nodes still have the fields it gave them: a change made outside any step since (a selection
  // marks its nodes) is in the snapshot and not in the step.
  const auto it = steps_.find(index - 1);
  if (it == steps_.end()) return;
  for (const FieldStep::Entry& e : it->second.entries)
    if (!(OwnFields(*e.node) == e.after)) {
      steps_.erase(it);
      return;
    }
}

void FieldSteps::Open(std::int32_t index, const SnapshotNames& names) {
  Written(index);
  open_ = OpenStep{};
  open_.open = true;
  open_.index = index;
  open_.names = names;
  Watch(names);
}

void FieldSteps::Stage(Change change, CNodeObj* node) {
  if (!open_.open || open_.spoiled) return;
  if (node == nullptr || !MayChangeFieldsOnly(change) || !InNamedTrees(node, open_.names)) {
    open_.spoiled = true;
    return;
  }
  for (const Staged& staged : open_.staged)
    if (Below(node, staged.top)) return;
  if (open_.staged.empty()) open_.beside = BesideRecord();
  // The node and all below it: a change of a group (a hide, a disable) may reach what it holds.
  Staged staged;
  staged.top = node;
  const TreePlaces places({node});
  staged.nodes = places.nodes;
  NodeRecordWriter writer(places, setup_);
  for (CNodeObj* n : staged.nodes) {
    staged.before.emplace_back(*n);
    staged.records.push_back(writer.Write(*n));
  }
  records_ += static_cast<std::int64_t>(staged.nodes.size());
  watched_.insert(staged.nodes.begin(), staged.nodes.end());
  open_.staged.push_back(std::move(staged));
}

void FieldSteps::Close(bool stored, std::int32_t position) {
  if (!open_.open) return;
  OpenStep done = std::move(open_);
  open_ = OpenStep{};
  if (!stored) return;
  if (position != done.index + 1) {
    const std::int32_t dropped = done.index + 1 - position;
    Drop(dropped);
    done.index -= dropped;
    if (done.index < 0) return;
  }
  steps_.erase(steps_.lower_bound(done.index), steps_.end());
  names_.erase(names_.lower_bound(done.index), names_.end());
  names_[done.index] = done.names;
  Watch(done.names);
  // A step that staged no node changed what no one named.
  if (done.spoiled || done.staged.empty()) return;
  if (BesideRecord() != done.beside) return;
  // Each node's record with its fields as they were must be its record before the change: then
  // the change was to those fields alone.
  FieldStep step;
  std::unordered_set<const CNodeObj*> taken;
  for (Staged& staged : done.staged) {
    if (!InNamedTrees(staged.top, done.names)) return;
    const TreePlaces places({staged.top});
    if (places.nodes != staged.nodes) return;
    NodeRecordWriter writer(places, setup_);
    records_ += static_cast<std::int64_t>(staged.nodes.size());
    for (std::size_t i = 0; i < staged.nodes.size(); ++i) {
      CNodeObj& node = *staged.nodes[i];
      const OwnFields after(node);
      staged.before[i].GiveTo(node);
      const bool fields_only = writer.Write(node) == staged.records[i];
      after.GiveTo(node);
      if (!fields_only) return;
      if (!(after == staged.before[i]) && taken.insert(&node).second)
        step.entries.push_back({&node, std::move(staged.before[i]), after});
    }
  }
  steps_[done.index] = std::move(step);
}

void FieldSteps::Recorded(std::int32_t index, const SnapshotNames& names) {
  Written(index);
  steps_.erase(steps_.lower_bound(index), steps_.end());
  names_.erase(names_.lower_bound(index), names_.end());
  names_[index] = names;
  Watch(names);
}

void FieldSteps::Drop(std::int32_t count) {
  if (count <= 0) return Clear();
  const auto renumber = [count](auto& map) {
    std::remove_reference_t<decltype(map)> kept;
    for (auto& [index, value] : map)
      if (index >= count) kept.emplace(index - count, std::move(value));
    map.swap(kept);
  };
  renumber(steps_);
  renumber(names_);
}

const FieldStep* FieldSteps::StepAt(std::int32_t index) const {
  const auto it = steps_.find(index);
  return it != steps_.end() ? &it->second : nullptr;
}

const SnapshotNames* FieldSteps::NamesAt(std::int32_t index) const {
  const auto it = names_.find(index);
  return it != names_.end() ? &it->second : nullptr;
}

void FieldSteps::Forget(const CNodeObj* node) {
  if (watched_.count(node) != 0) Clear();
}

void FieldSteps::Clear() {
  // An open step's nodes may be going: it is left to the snapshot's road too.
  if (open_.open) open_.spoiled = true;
  steps_.clear();
  names_.clear();
  watched_.clear();
}

}  // namespace modeller
