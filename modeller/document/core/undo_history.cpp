// Undo history: whole-state snapshots of the editable state, taken at the outermost step into a
// memory file and stored in two step files of at most the undo depth each.
#include <span>

#include "modeller/document/core/archive_parts.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

using namespace archive_parts;

namespace {
bool InTree(const CNodeObj* node, const CNodeObj* top) {
  return node != nullptr && top != nullptr && (node == top || node->IsDescendantOf(top));
}
// The undoing mark is cleared also when a step cannot be read.
struct UndoingScope {
  explicit UndoingScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~UndoingScope() { flag_ = false; }
  UndoingScope(const UndoingScope&) = delete;
  UndoingScope& operator=(const UndoingScope&) = delete;
  bool& flag_;
};
}  // namespace

common::UndoSnapshotStore& CKelviaDoc::UndoStore() {
  undo_->SetDepth(app_.Preferences().undoDepth);
  return *undo_;
}

void CKelviaDoc::ClearHistory() {
  undo_->Clear();
  history_nesting_ = 0;
  snapshot_.ResetBuffer();
}

void CKelviaDoc::BeginHistoryStep(bool whole) {
  if (app_.Preferences().undoDepth == 0) return;
  if (history_nesting_++ > 0) return;
  WriteSnapshotBuffer(whole);
}

void CKelviaDoc::WriteSnapshotBuffer(bool whole) {
  snapshot_.ResetBuffer();
  Archive ar(static_cast<common::ByteSink&>(snapshot_), "undo");
  SetArchiveContext(ar);
  CurrentDocumentScope scope(this);
  WriteSnapshot(ar, whole);
}

std::vector<std::uint8_t> CKelviaDoc::TakeSnapshot(bool whole) {
  WriteSnapshotBuffer(whole);
  std::vector<std::uint8_t> bytes(snapshot_.Buffer(), snapshot_.Buffer() + snapshot_.GetLength());
  snapshot_.ResetBuffer();
  return bytes;
}

void CKelviaDoc::WriteSnapshot(Archive& ar, bool whole) {
  ar.writeI32(edit_mode_);
  ar.writeI32(whole ? 1 : 0);
  const CNodeObj* written[2] = {nullptr, nullptr};
  if (whole) {
    ar.writeObject(project_objects_.get());
    ar.writeObject(root_.get());
    written[0] = project_objects_.get();
    written[1] = root_.get();
  } else {
    CGroupObj* tree = edit_mode_ == 1 ? static_cast<CGroupObj*>(project_objects_.get()) : root_.get();
    ar.writeObject(tree);
    written[0] = tree;
  }
  // A node outside what was written is not copied into the snapshot: it stays where it lives.
  auto in_snapshot = [&](const CNodeObj* node) { return InTree(node, written[0]) || InTree(node, written[1]); };
  for (CNodeObj* node : {static_cast<CNodeObj*>(active_), current_, static_cast<CNodeObj*>(components_),
                         static_cast<CNodeObj*>(insertion_group_)})
    ar.writeObject(in_snapshot(node) ? node : nullptr);
  ar.writeObject(global_.get());
  ar.writeObject(project_.get());
  ar.writeObject(solver_.get());
  ar.writeObject(room_.get());
  ar.writeObject(nullptr);  // the chosen grid of the grid pipeline
  ar.writeObject(nullptr);  // command parameters of the studies
  ar.writeObject(nullptr);  // optimisation centre
  ar.writeObject(nullptr);  // parametric-study centre
  CNodeObj* attached = ref_points_->attached;
  if (!in_snapshot(attached)) ref_points_->attached = nullptr;
  ref_points_->WriteHistoryState(ar);
  ref_points_->attached = attached;
  ar.writeI32(static_cast<std::int32_t>(mates_.size()));
  for (const auto& mate : mates_) ar.writeObject(mate.get());
}

void CKelviaDoc::EndHistoryStep(bool commit) {
  if (history_nesting_ == 0) return;
  if (--history_nesting_ > 0) return;
  if (commit) UndoStore().Store(std::span<const std::uint8_t>(snapshot_.Buffer(), snapshot_.GetLength()));
  snapshot_.ResetBuffer();
}

bool CKelviaDoc::Undo(bool query) {
  if (!UndoStore().CanUndo() || object_dialog_open_) return false;
  if (query) return true;
  UndoingScope undoing(undoing_);
  // The store records the present first when it is not yet a step, so that Redo comes back to
  // it, and counts back from where that store left it (it may rotate the files).
  const std::vector<std::uint8_t> bytes = undo_->Undo([this] { return TakeSnapshot(true); });
  RestoreStep(bytes);
  return true;
}

bool CKelviaDoc::Redo(bool query) {
  if (!UndoStore().CanRedo() || object_dialog_open_) return false;
  if (query) return true;
  UndoingScope undoing(undoing_);
  RestoreStep(undo_->Redo());
  return true;
}

void CKelviaDoc::RestoreStep(const std::vector<std::uint8_t>& bytes) {
  common::MemorySource source(bytes);
  Archive ar(source, "undo");
  SetArchiveContext(ar);
  CurrentDocumentScope scope(this);
  HoldUpdates();
  CNodeObj* live[4] = {active_, current_, components_, insertion_group_};
  const std::int32_t mode = ar.readI32();
  if (mode < 0 || mode > 2) ar.fail(ArchiveCause::Generic, "edit mode out of range");
  const bool whole = ar.readI32() != 0;
  const bool objects_replaced = whole || mode == 1;
  const bool model_replaced = whole || mode != 1;
  // Pointers into a tree about to be replaced go first.
  for (CNodeObj*& p : live) {
    const bool in_objects = InTree(p, project_objects_.get());
    const bool in_model = InTree(p, root_.get());
    if ((in_objects && objects_replaced) || (in_model && model_replaced)) p = nullptr;
  }
  current_ = nullptr;
  active_ = insertion_group_ = components_ = nullptr;
  ref_points_->Reset();
  replacing_model_ = true;
  if (objects_replaced) ReadCounted(ar, project_objects_);
  if (model_replaced) ReadCounted(ar, root_);
  replacing_model_ = false;
  if (!project_objects_ || !root_) ar.fail(ArchiveCause::Generic, "undo step without its trees");
  std::vector<Ref<CNodeObj>> strays;
  CNodeObj* read[4];
  for (int i = 0; i < 4; ++i) {
    bool is_new = false;
    read[i] = ar.readObjectOf<CNodeObj>(&is_new);
    if (read[i] != nullptr && is_new) {
      strays.emplace_back(read[i]);
      read[i] = nullptr;
    }
    if (read[i] == nullptr) read[i] = live[i];
  }
  edit_mode_ = mode;
  active_ = read[0] ? read[0]->AsGroupObj() : nullptr;
  current_ = read[1];
  components_ = read[2] ? read[2]->AsGroupObj() : nullptr;
  insertion_group_ = read[3] ? read[3]->AsGroupObj() : nullptr;
  const CAppPreferences& prefs = app_.Preferences();
  global_ = ReadOwned<CGlobalSettings>(ar, [&] { return std::make_unique<CGlobalSettings>(&prefs, this); });
  project_ = ReadOwned<CProjectSettings>(ar, [&] { return std::make_unique<CProjectSettings>(this); });
  solver_ = ReadOwned<CSolverSettings>(ar, [&] { return std::make_unique<CSolverSettings>(&prefs); });
  room_ = ReadOwned<CRoomSettings>(ar, [] { return std::make_unique<CRoomSettings>(); });
  for (int i = 0; i < 4; ++i) ReadAbsentObject(ar);
  ref_points_->ReadHistoryState(ar);
  mates_.clear();
  const std::uint32_t m = ar.readU32();
  ar.checkCount(m, 2);
  for (std::uint32_t i = 0; i < m; ++i) {
    Ref<CMateAnchor> mate;
    ReadCounted(ar, mate);
    mates_.push_back(mate);
  }
  NotifyUpdate(nullptr, doc_hints::kUndoRestore, nullptr);
  ReleaseUpdates(true);
}

}  // namespace modeller
