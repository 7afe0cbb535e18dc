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

std::vector<std::uint8_t> FieldSteps::RecordOf(CNodeObj& node) {
  const TreePlaces places({&node});
  NodeRecordWriter writer(places, setup_);
  ++records_;
  return writer.Write(node);
}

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
  for (const FieldStep::Entry& e : open_.step.entries)
    if (e.node == node) return;
  if (open_.step.entries.empty()) open_.beside = BesideRecord();
  open_.step.entries.push_back({node, OwnFields(*node), {}});
  open_.records.push_back(RecordOf(*node));
  watched_.insert(node);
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
  if (done.spoiled || done.step.entries.empty()) return;
  if (BesideRecord() != done.beside) return;
  // Each node's record with its fields as they were must be its record before the change: then
  // the change was to those fields alone.
  FieldStep step;
  for (std::size_t i = 0; i < done.step.entries.size(); ++i) {
    FieldStep::Entry& e = done.step.entries[i];
    if (!InNamedTrees(e.node, done.names)) return;
    e.after = OwnFields(*e.node);
    e.before.GiveTo(*e.node);
    const bool fields_only = RecordOf(*e.node) == done.records[i];
    e.after.GiveTo(*e.node);
    if (!fields_only) return;
    if (!(e.after == e.before)) {
      watched_.insert(e.node);
      step.entries.push_back(std::move(e));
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
