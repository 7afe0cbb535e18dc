#include "modeller/document/core/undo_field_steps.hpp"

#include <algorithm>
#include <type_traits>

#include "modeller/document/core/node_records.hpp"
#include "modeller/model/tree/group_obj.hpp"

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

// Kinds of change that put nodes into the trees, take them out or regroup them: taken back by
// the nodes the commit relinks.
bool RelinksNodes(Change change) {
  switch (change) {
    case Change::kInserted:
    case Change::kDeleted:
    case Change::kRestacked:
    case Change::kAdded:
      return true;
    default:
      return false;
  }
}

bool Below(const CNodeObj* node, const CNodeObj* top) {
  return node != nullptr && top != nullptr && (node == top || node->IsDescendantOf(top));
}

// The children of `parent` but the nodes relinked, in their order.
std::vector<const CNodeObj*> Others(const std::vector<CNodeObj*>& children,
                                    const std::unordered_set<const CNodeObj*>& relinked) {
  std::vector<const CNodeObj*> out;
  out.reserve(children.size());
  for (const CNodeObj* child : children)
    if (relinked.count(child) == 0) out.push_back(child);
  return out;
}

std::vector<CNodeObj*> ChildrenOf(const CGroupObj& parent) {
  std::vector<CNodeObj*> out(static_cast<std::size_t>(parent.GetChildCount()));
  for (std::int32_t i = 0; i < parent.GetChildCount(); ++i) out[static_cast<std::size_t>(i)] = parent.GetChildAt(i);
  return out;
}

}  // namespace

// Steps going may free the nodes they held out of the trees; a node's end calls Forget, which
// may clear them all: they go only once every map is whole again.
FieldSteps::~FieldSteps() { Clear(); }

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
  const bool strayed = std::exchange(strayed_, false);
  if (it == steps_.end()) return;
  if (strayed) {
    FieldStep going = std::move(it->second);  // freed last (see ~FieldSteps)
    steps_.erase(it);
    return;
  }
  for (const FieldStep::Entry& e : it->second.entries)
    if (!(OwnFields(*e.node) == e.after)) {
      FieldStep going = std::move(it->second);  // freed last (see ~FieldSteps)
      steps_.erase(it);
      return;
    }
}

void FieldSteps::Open(std::int32_t index, const SnapshotNames& names, const SnapshotNames& present) {
  Written(index);
  OpenStep gone = std::exchange(open_, OpenStep{});
  open_.open = true;
  open_.index = index;
  open_.names = names;
  for (int i = 0; i < 4; ++i) open_.present[i] = present.named[i];
  Watch(names);
}

void FieldSteps::Stage(Change change, CNodeObj* node) {
  if (!open_.open || open_.spoiled) return;
  if (RelinksNodes(change)) {
    open_.structural = true;
    return;
  }
  if (node == nullptr || !MayChangeFieldsOnly(change) || !InNamedTrees(node, open_.names)) {
    open_.spoiled = true;
    return;
  }
  Capture(node);
}

void FieldSteps::Relink(CNodeObj* node, CGroupObj* into) {
  if (!open_.open || open_.spoiled) return;
  open_.structural = true;
  if (node == nullptr) return Spoil();
  for (const Relinked& r : open_.relinked)
    if (r.node.get() == node) return;
  TakeBeside();
  Relinked r;
  r.node = Ref<CNodeObj>(node);
  r.from = node->GetParent();
  if (r.from != nullptr) {
    // Only nodes of the snapshot's trees, named before anything of the step changed them.
    if (!InNamedTrees(node, open_.names)) return Spoil();
    NoteList(r.from);
    const std::vector<CNodeObj*>& list = open_.lists[r.from];
    r.from_index = static_cast<std::int32_t>(std::find(list.begin(), list.end(), node) - list.begin());
    if (r.from_index >= static_cast<std::int32_t>(list.size())) return Spoil();
    Capture(node);
  }
  if (into != nullptr) {
    if (!InNamedTrees(into, open_.names)) return Spoil();
    NoteList(into);
  }
  if (CGroupObj* group = node->AsGroupObj()) NoteList(group);
  open_.relinked.push_back(std::move(r));
}

void FieldSteps::Selecting(CNodeObj* from, CNodeObj* to) {
  if (!open_.open || open_.spoiled) return;
  for (CNodeObj* node : {from, to})
    if (node != nullptr && InNamedTrees(node, open_.names)) Capture(node);
}

void FieldSteps::TakeBeside() {
  if (open_.beside_taken) return;
  open_.beside = BesideRecord();
  open_.beside_taken = true;
}

void FieldSteps::NoteList(CGroupObj* parent) {
  if (open_.lists.count(parent) == 0) open_.lists.emplace(parent, ChildrenOf(*parent));
}

void FieldSteps::Capture(CNodeObj* node) {
  for (const Staged& staged : open_.staged)
    if (Below(node, staged.top)) return;
  TakeBeside();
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

void FieldSteps::Close(bool stored, std::int32_t position, const SnapshotNames& present) {
  if (!open_.open) return;
  OpenStep done = std::exchange(open_, OpenStep{});
  if (!stored) return;
  strayed_ = false;
  std::vector<FieldStep> going;  // freed last (see ~FieldSteps)
  if (position != done.index + 1) {
    const std::int32_t dropped = done.index + 1 - position;
    Drop(dropped);
    done.index -= dropped;
    if (done.index < 0) return;
  }
  for (auto it = steps_.lower_bound(done.index); it != steps_.end(); it = steps_.erase(it))
    going.push_back(std::move(it->second));
  names_.erase(names_.lower_bound(done.index), names_.end());
  names_[done.index] = done.names;
  Watch(done.names);
  // A step that staged no node changed what no one named.
  if (done.spoiled || (done.staged.empty() && done.relinked.empty())) return;
  if (done.structural && done.relinked.empty()) return;
  if (BesideRecord() != done.beside) return;
  FieldStep step;
  for (int i = 0; i < 4; ++i) {
    step.named_before[i] = done.present[i];
    step.named_after[i] = present.named[i];
  }
  // The active container and the edit mode stay: moving them marks a whole tree.
  if (present.mode != done.names.mode || step.named_after[0] != step.named_before[0]) return;
  if (done.structural && !LinksOf(done, step)) return;
  std::unordered_set<const CNodeObj*> relinked;
  for (const FieldStep::Link& link : step.links) relinked.insert(link.node.get());
  const auto held = [&](const CNodeObj* node) {
    for (const CNodeObj* n = node; n != nullptr; n = n->GetParent())
      if (relinked.count(n) != 0) return true;
    return false;
  };
  // Each node's record with its fields as they were must be its record before the change: then
  // the change was to those fields alone.
  std::unordered_set<const CNodeObj*> taken;
  for (Staged& staged : done.staged) {
    if (!InNamedTrees(staged.top, done.names) && !held(staged.top)) return;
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

bool FieldSteps::LinksOf(const OpenStep& done, FieldStep& step) const {
  std::unordered_set<const CNodeObj*> relinked;
  for (const Relinked& r : done.relinked) relinked.insert(r.node.get());
  for (const Relinked& r : done.relinked) {
    FieldStep::Link link;
    link.node = r.node;
    link.from = r.from;
    link.from_index = r.from_index;
    link.to = r.node->GetParent();
    // A new node that did not stay, or one the step took out and put back where it was.
    if (link.from == nullptr && link.to == nullptr) continue;
    if (link.to != nullptr) {
      // It went into a tree of the snapshot, or below a node relinked with it.
      bool placed = InNamedTrees(link.to, done.names);
      for (const CNodeObj* n = link.to; !placed && n != nullptr; n = n->GetParent()) placed = relinked.count(n) != 0;
      if (!placed) return false;
      link.to_index = link.to->IndexOfChild(r.node.get());
    }
    step.links.push_back(std::move(link));
  }
  // Every child list the relinked nodes left or joined holds the other children as it did.
  for (const auto& [parent, before] : done.lists)
    if (Others(before, relinked) != Others(ChildrenOf(*parent), relinked)) return false;
  // A parent not noted before (where a paste lands) holds its other children as the commit says.
  return !step.links.empty();
}

void FieldSteps::Recorded(std::int32_t index, const SnapshotNames& names) {
  Written(index);
  std::vector<FieldStep> going;  // freed last (see ~FieldSteps)
  for (auto it = steps_.lower_bound(index); it != steps_.end(); it = steps_.erase(it))
    going.push_back(std::move(it->second));
  names_.erase(names_.lower_bound(index), names_.end());
  names_[index] = names;
  Watch(names);
}

void FieldSteps::Drop(std::int32_t count) {
  if (count <= 0) return Clear();
  std::vector<FieldStep> going;  // freed last (see ~FieldSteps)
  const auto renumber = [count, &going](auto& map) {
    std::remove_reference_t<decltype(map)> kept;
    for (auto& [index, value] : map) {
      if (index >= count)
        kept.emplace(index - count, std::move(value));
      else if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, FieldStep>)
        going.push_back(std::move(value));
    }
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
  if (watched_.count(node) == 0) return;
  // A node a dropped step held out of the trees goes with it: the steps left that name it are
  // no longer to be taken, the others stay.
  if (References(node)) return Clear();
  watched_.erase(node);
}

bool FieldSteps::References(const CNodeObj* node) const {
  const auto names = [node](CNodeObj* const named[4]) { return std::find(named, named + 4, node) != named + 4; };
  for (const auto& [index, step] : steps_) {
    if (names(step.named_before) || names(step.named_after)) return true;
    for (const FieldStep::Entry& e : step.entries)
      if (e.node == node) return true;
    for (const FieldStep::Link& link : step.links)
      if (link.node.get() == node || link.from == node || link.to == node) return true;
  }
  for (const auto& [index, noted] : names_)
    if (names(noted.named) || noted.tops[0] == node || noted.tops[1] == node) return true;
  if (open_.open) {
    if (names(open_.names.named) || names(open_.present)) return true;
    for (const Staged& staged : open_.staged)
      if (std::find(staged.nodes.begin(), staged.nodes.end(), node) != staged.nodes.end()) return true;
    for (const auto& [parent, children] : open_.lists)
      if (parent == node || std::find(children.begin(), children.end(), node) != children.end()) return true;
  }
  return false;
}

void FieldSteps::Clear() {
  // An open step's nodes may be going: it is left to the snapshot's road too.
  if (open_.open) open_.spoiled = true;
  // Freed once the maps are empty (see ~FieldSteps).
  std::map<std::int32_t, FieldStep> going;
  going.swap(steps_);
  names_.clear();
  watched_.clear();
}

}  // namespace modeller
