// An undo step taken in node by node: the nodes whose records equal the step's stay as they are
// (the views keep what they built of them), changed ones take the step's values, and only those
// are told of.
#include "modeller/document/core/undo_restore.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "common/archive/byte_stream.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/node_records.hpp"

namespace modeller {

namespace {

enum class Fate : std::uint8_t { kKept, kChanged, kReplaced };

struct NodeFate {
  Fate fate = Fate::kKept;
  bool moved = false;
  bool marks = false;
};

template <class Tops>
bool InAnyTree(const CNodeObj* node, const Tops& tops) {
  for (const CNodeObj* top : tops)
    if (node != nullptr && top != nullptr && (node == top || node->IsDescendantOf(top))) return true;
  return false;
}

// A node given other fields is told of as its commit told of it: moved, or its marks changed.
std::uint64_t FieldsHint(bool moved, bool marks, bool current) {
  std::uint64_t hint = moved ? doc_hints::kMoved : 0;
  if (marks) hint |= (current ? doc_hints::kCurrentData : doc_hints::kObjectProps) | doc_hints::kModel;
  return hint;
}

// The active container and the current object told of when the step names others.
void NoticeNamed(CNodeObj* const before[4], CNodeObj* const after[4], std::vector<UndoNotice>& notices) {
  if (after[0] != before[0]) notices.push_back({nullptr, doc_hints::kActiveContainer});
  if (after[1] != before[1] || after[0] != before[0]) notices.push_back({nullptr, doc_hints::kCurrentObject});
}

std::int32_t NodesBelow(CNodeObj* top) {
  std::int32_t count = 0;
  std::vector<CNodeObj*> stack;
  if (top != nullptr) stack.push_back(top);
  while (!stack.empty()) {
    CNodeObj* node = stack.back();
    stack.pop_back();
    ++count;
    if (CGroupObj* group = node->AsGroupObj())
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i) stack.push_back(group->GetChildAt(i));
  }
  return count;
}

}  // namespace

bool CKelviaDoc::RestoreKeepingNodes(UndoStepRead& step, std::vector<UndoNotice>& notices) {
  if (step.mode != edit_mode_) return false;
  std::vector<CNodeObj*> present_tops, step_tops;
  if (step.objects) {
    present_tops.push_back(project_objects_.get());
    step_tops.push_back(step.objects.get());
  }
  if (step.root) {
    present_tops.push_back(root_.get());
    step_tops.push_back(step.root.get());
  }
  const TreePlaces present(present_tops), copy(step_tops);
  if (!SameShape(present, copy)) return false;
  const auto setup = [this](common::Archive& ar) { SetArchiveContext(ar); };
  NodeRecordWriter present_records(present, setup), step_records(copy, setup);

  // Node by node: equal, different in its own fields only, or different in its parts.
  std::vector<NodeFate> fates(present.nodes.size());
  for (std::size_t i = 0; i < present.nodes.size(); ++i) {
    CNodeObj& now = *present.nodes[i];
    CNodeObj& then = *copy.nodes[i];
    const std::vector<std::uint8_t> mine = present_records.Write(now);
    if (mine == step_records.Write(then)) continue;
    const OwnFields present_fields(now), step_fields(then);
    // The step's node with the present fields: equal when only those differ. The copy is the
    // step's own, given back its fields at once.
    present_fields.GiveTo(then);
    const bool fields_only = mine == step_records.Write(then);
    step_fields.GiveTo(then);
    NodeFate& f = fates[i];
    f.fate = fields_only ? Fate::kChanged : Fate::kReplaced;
    f.moved = !(present_fields.transform == step_fields.transform);
    f.marks = !present_fields.SameMarks(step_fields);
  }
  // The mates name nodes: the same mates, or the trees go whole.
  if (mates_.size() != step.mates.size()) return false;
  for (std::size_t i = 0; i < mates_.size(); ++i)
    if (!mates_[i] || !step.mates[i] || present_records.Write(*mates_[i]) != step_records.Write(*step.mates[i]))
      return false;
  // A node is replaced only when it is a leaf that shares nothing with another node (a part, a
  // mention either way).
  for (std::size_t i = 0; i < fates.size(); ++i) {
    if (fates[i].fate != Fate::kReplaced) continue;
    CNodeObj* now = present.nodes[i];
    if (now->GetParent() == nullptr || now->AsGroupObj() != nullptr) return false;
    if (present_records.IsTied(now) || step_records.IsTied(copy.nodes[i])) return false;
  }
  // The settings name no node (they would be taken across trees).
  struct SettingsPair {
    common::Persistent* now;
    common::Persistent* then;
    std::uint64_t hint;
    bool differs = false;
  };
  SettingsPair settings[] = {
      {global_.get(), step.global.get(), doc_hints::kGlobalSettingsClosed | doc_hints::kGrid},
      {project_.get(), step.project.get(), doc_hints::kSettings},
      {solver_.get(), step.solver.get(), doc_hints::kSolverSettingsClosed | doc_hints::kGrid},
      {room_.get(), step.room.get(), doc_hints::kSettings},
  };
  for (SettingsPair& s : settings) {
    if (s.now == nullptr || s.then == nullptr) return false;
    const std::vector<std::uint8_t> a = present_records.Write(*s.now);
    if (present_records.NamedOtherNodes()) return false;
    const std::vector<std::uint8_t> b = step_records.Write(*s.then);
    if (step_records.NamedOtherNodes()) return false;
    s.differs = a != b;
  }
  // The measuring points follow the step's too when the object they are attached to is replaced.
  const std::int64_t attached = present.PlaceOf(ref_points_->attached);
  const bool points_differ =
      (attached >= 0 && fates[static_cast<std::size_t>(attached)].fate == Fate::kReplaced) ||
      present_records.WriteState([this](common::Archive& ar) { ref_points_->WriteHistoryState(ar); }) !=
          step_records.WriteState([&step](common::Archive& ar) { step.points->WriteHistoryState(ar); });

  // Taken in from here on; nothing below fails.
  const auto counterpart = [&](CNodeObj* then) -> CNodeObj* {
    const std::int64_t place = copy.PlaceOf(then);
    if (place < 0) return nullptr;
    const auto i = static_cast<std::size_t>(place);
    return fates[i].fate == Fate::kReplaced ? then : present.nodes[i];
  };
  UndoRestoreCounts counts;
  counts.records = present_records.RecordsWritten() + step_records.RecordsWritten();
  std::vector<CNodeObj*> gone;
  replacing_model_ = true;
  for (std::size_t i = 0; i < fates.size(); ++i) {
    CNodeObj* now = present.nodes[i];
    CNodeObj* then = copy.nodes[i];
    const NodeFate& f = fates[i];
    if (f.fate == Fate::kKept) {
      ++counts.kept;
      continue;
    }
    if (f.fate == Fate::kChanged) {
      ++counts.changed;
      OwnFields(*then).GiveTo(*now);
      continue;
    }
    ++counts.replaced;
    CGroupObj* parent = now->GetParent();
    CNodeObj* taken = then->DetachFromParent();  // the step's tree hands its reference over
    gone.push_back(parent->ReplaceChild(parent->IndexOfChild(now), taken));
    taken->Release();
  }
  CNodeObj* const before[4] = {active_, current_, components_, insertion_group_};
  CNodeObj* after[4];
  for (int i = 0; i < 4; ++i)
    after[i] = step.named[i] != nullptr           ? counterpart(step.named[i])
               : InAnyTree(before[i], present_tops) ? nullptr
                                                    : before[i];
  active_ = after[0] ? after[0]->AsGroupObj() : nullptr;
  current_ = after[1];
  components_ = after[2] ? after[2]->AsGroupObj() : nullptr;
  insertion_group_ = after[3] ? after[3]->AsGroupObj() : nullptr;
  if (settings[0].differs) global_ = std::move(step.global);
  if (settings[1].differs) project_ = std::move(step.project);
  if (settings[2].differs) solver_ = std::move(step.solver);
  if (settings[3].differs) room_ = std::move(step.room);
  if (points_differ) {
    step.points->attached = counterpart(step.points->attached);
    ref_points_ = std::move(step.points);
  }
  // The replaced nodes go now, told of as they go, while nothing points to them.
  for (CNodeObj* node : gone) node->Release();
  replacing_model_ = false;
  last_restore_ = counts;

  for (std::size_t i = 0; i < fates.size(); ++i) {
    const NodeFate& f = fates[i];
    if (f.fate == Fate::kKept) continue;
    CNodeObj* node = f.fate == Fate::kReplaced ? copy.nodes[i] : present.nodes[i];
    std::uint64_t hint = FieldsHint(f.moved, f.marks, node == current_);
    if (f.fate == Fate::kReplaced) hint |= doc_hints::kPropertiesDone | doc_hints::kMoved;
    notices.push_back({node, hint});
  }
  for (const SettingsPair& s : settings)
    if (s.differs) notices.push_back({nullptr, s.hint});
  if (points_differ) notices.push_back({nullptr, doc_hints::kRefPoints});
  NoticeNamed(before, after, notices);
  return true;
}

bool CKelviaDoc::TakeFieldStep(std::span<const std::uint8_t> bytes, const FieldRoad& road,
                               std::vector<UndoNotice>& notices) {
  const FieldStep* step = field_steps_.StepAt(road.step);
  const SnapshotNames* names = field_steps_.NamesAt(road.target);
  if (step == nullptr || names == nullptr || names->mode != edit_mode_) return false;
  // The snapshot read is the one noted (its edit mode and trees)...
  {
    common::MemorySource source(bytes);
    Archive ar(source, "undo");
    if (ar.readI32() != names->mode || (ar.readI32() != 0) != names->whole) return false;
  }
  // ...its trees are the present ones...
  const CNodeObj* const present[2] = {project_objects_.get(), root_.get()};
  for (const CNodeObj* top : names->tops)
    if (top != nullptr && top != present[0] && top != present[1]) return false;
  // ...the present names what the step left...
  const SnapshotNames now = NamesOfSnapshot(true);
  CNodeObj* const* left = road.undo ? step->named_after : step->named_before;
  for (int i = 0; i < 4; ++i)
    if (now.named[i] != left[i]) return false;
  // ...every relinked node stands where the step left it, and every node of the step has the
  // fields the step left it.
  struct Move {
    CNodeObj* node;
    CGroupObj* from;
    CGroupObj* to;
    std::int32_t to_index;
  };
  std::vector<Move> moves;
  std::unordered_map<const CNodeObj*, const CGroupObj*> parent_to;
  for (const FieldStep::Link& link : step->links) {
    Move m{link.node.get(), road.undo ? link.to : link.from, road.undo ? link.from : link.to,
           road.undo ? link.from_index : link.to_index};
    const std::int32_t at = road.undo ? link.to_index : link.from_index;
    if (m.from != nullptr ? m.from->GetChildAt(at) != m.node : m.node->GetParent() != nullptr) return false;
    moves.push_back(m);
    parent_to[m.node] = m.to;
  }
  // Where a node will be once the links are taken: in the named trees, or out of them.
  const auto in_trees_after = [&](const CNodeObj* node) {
    for (const CNodeObj* n = node; n != nullptr;) {
      if (n == names->tops[0] || n == names->tops[1]) return true;
      const auto it = parent_to.find(n);
      n = it != parent_to.end() ? it->second : n->GetParent();
    }
    return false;
  };
  for (const Move& m : moves)
    if (m.to != nullptr && !in_trees_after(m.to)) return false;
  for (CNodeObj* node : names->named)
    if (node != nullptr && !in_trees_after(node)) return false;
  const auto held = [&](const CNodeObj* node) {
    for (const CNodeObj* n = node; n != nullptr; n = n->GetParent())
      if (parent_to.count(n) != 0) return true;
    return false;
  };
  for (const FieldStep::Entry& e : step->entries)
    if ((!InAnyTree(e.node, names->tops) && !held(e.node)) || !(OwnFields(*e.node) == (road.undo ? e.after : e.before)))
      return false;

  // Taken in from here on; nothing below fails.
  UndoRestoreCounts counts;
  counts.fields = true;
  for (const FieldStep::Entry& e : step->entries) (road.undo ? e.before : e.after).GiveTo(*e.node);
  // Every relinked node out first, then each into its place, by place, so that the places the
  // step noted are those of the whole list.
  for (const Move& m : moves)
    if (m.from != nullptr) m.from->RemoveChildAt(m.from->IndexOfChild(m.node))->Release();
  std::vector<const Move*> into;
  for (const Move& m : moves)
    if (m.to != nullptr) into.push_back(&m);
  std::sort(into.begin(), into.end(), [](const Move* a, const Move* b) { return a->to_index < b->to_index; });
  for (const Move* m : into) m->to->InsertChild(m->to_index, m->node, false);
  counts.changed = static_cast<std::int32_t>(step->entries.size());
  counts.relinked = static_cast<std::int32_t>(moves.size());
  for (const CNodeObj* top : names->tops) counts.kept += NodesBelow(const_cast<CNodeObj*>(top));
  counts.kept -= counts.changed;
  CNodeObj* const before[4] = {active_, current_, components_, insertion_group_};
  CNodeObj* after[4];
  for (int i = 0; i < 4; ++i)
    after[i] = names->named[i] != nullptr ? names->named[i] : InAnyTree(before[i], names->tops) ? nullptr : before[i];
  active_ = after[0] ? after[0]->AsGroupObj() : nullptr;
  current_ = after[1];
  components_ = after[2] ? after[2]->AsGroupObj() : nullptr;
  insertion_group_ = after[3] ? after[3]->AsGroupObj() : nullptr;
  last_restore_ = counts;
  // The nodes that came in are told of as new, those that went by the tree they left.
  std::unordered_map<const CNodeObj*, std::uint64_t> relinked_hints;
  bool left_tree = false;
  for (const Move& m : moves) {
    if (m.to != nullptr) relinked_hints[m.node] = doc_hints::kPropertiesDone | doc_hints::kMoved;
    left_tree = left_tree || m.to == nullptr;
  }
  for (const FieldStep::Entry& e : step->entries) {
    if (relinked_hints.count(e.node) != 0 || (held(e.node) && !in_trees_after(e.node))) continue;
    const OwnFields& was = road.undo ? e.after : e.before;
    const OwnFields& to = road.undo ? e.before : e.after;
    notices.push_back({e.node, FieldsHint(!(was.transform == to.transform), !was.SameMarks(to), e.node == current_)});
  }
  for (const Move* m : into) notices.push_back({m->node, relinked_hints[m->node]});
  if (left_tree) notices.push_back({nullptr, doc_hints::kTree});
  NoticeNamed(before, after, notices);
  return true;
}

}  // namespace modeller
