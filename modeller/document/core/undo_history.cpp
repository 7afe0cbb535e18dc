// Undo history: whole-state snapshots of the editable state, taken at the outermost step into a
// memory file and stored in two step files of at most the undo depth each.
#include <functional>
#include <span>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/archive_parts.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/undo_restore.hpp"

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
  field_steps_.Clear();
  history_nesting_ = 0;
  snapshot_.ResetBuffer();
}

void CKelviaDoc::BeginHistoryStep(bool whole) {
  if (app_.Preferences().undoDepth == 0) return;
  if (history_nesting_++ > 0) return;
  WriteSnapshotBuffer(whole);
  field_steps_.Open(UndoStore().Position(), NamesOfSnapshot(whole), NamesOfSnapshot(true));
}

void CKelviaDoc::WriteStateBesideTrees(Archive& ar) {
  ar.writeObject(global_.get());
  ar.writeObject(project_.get());
  ar.writeObject(solver_.get());
  ar.writeObject(room_.get());
  ref_points_->WriteHistoryState(ar);
  ar.writeI32(static_cast<std::int32_t>(mates_.size()));
  for (const auto& mate : mates_) ar.writeObject(mate.get());
}

SnapshotNames CKelviaDoc::NamesOfSnapshot(bool whole) const {
  SnapshotNames names;
  names.mode = edit_mode_;
  names.whole = whole;
  if (whole) {
    names.tops[0] = project_objects_.get();
    names.tops[1] = root_.get();
  } else {
    names.tops[0] = edit_mode_ == 1 ? static_cast<const CNodeObj*>(project_objects_.get()) : root_.get();
  }
  CNodeObj* const named[4] = {active_, current_, components_, insertion_group_};
  for (int i = 0; i < 4; ++i)
    if (InTree(named[i], names.tops[0]) || InTree(named[i], names.tops[1])) names.named[i] = named[i];
  return names;
}

void CKelviaDoc::WriteSnapshotBuffer(bool whole) {
  snapshot_.ResetBuffer();
  Archive ar(static_cast<common::ByteSink&>(snapshot_), "undo");
  SetArchiveContext(ar);
  ar.numberByMarks();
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
  field_steps_.Close(commit, undo_->Position(), NamesOfSnapshot(true));
  snapshot_.ResetBuffer();
  ReportUndoWriteFailure();
}

void CKelviaDoc::ReportUndoWriteFailure() {
  const std::string why = undo_->TakeWriteFailure();
  if (!why.empty() && !app_.quietMessages)
    common::ShowErrorMessage(app_.Prompt(), "Unable to write the undo step: " + why);
}

bool CKelviaDoc::Undo(bool query) {
  if (CObjLib* library = LibraryOfPlace()) {
    if (object_dialog_open_ || !library->Undo(true)) return false;
    if (query) return true;
    UndoingScope undoing(undoing_);
    return RestoreOrReport([library] {
      library->Undo(false);
      return std::vector<std::uint8_t>();
    });
  }
  if (!UndoStore().CanUndo() || object_dialog_open_) return false;
  if (query) return true;
  UndoingScope undoing(undoing_);
  // The store records the present first when it is not yet a step, so that Redo comes back to
  // it, and counts back from where that store left it (it may rotate the files).
  const std::int32_t from = undo_->Position();
  const FieldRoad road{.step = from - 1, .target = from - 1, .position = from - 1, .undo = true};
  return RestoreOrReport(
      [this, from] {
        return undo_->Undo([this, from] {
          std::vector<std::uint8_t> present = TakeSnapshot(true);
          field_steps_.Recorded(from, NamesOfSnapshot(true));
          return present;
        });
      },
      &road);
}

bool CKelviaDoc::Redo(bool query) {
  if (CObjLib* library = LibraryOfPlace()) {
    if (object_dialog_open_ || !library->Redo(true)) return false;
    if (query) return true;
    UndoingScope undoing(undoing_);
    return RestoreOrReport([library] {
      library->Redo(false);
      return std::vector<std::uint8_t>();
    });
  }
  if (!UndoStore().CanRedo() || object_dialog_open_) return false;
  if (query) return true;
  UndoingScope undoing(undoing_);
  const std::int32_t from = undo_->Position();
  const FieldRoad road{.step = from, .target = from + 1, .position = from + 1, .undo = false};
  return RestoreOrReport([this] { return undo_->Redo(); }, &road);
}

bool CKelviaDoc::RestoreOrReport(const std::function<std::vector<std::uint8_t>()>& step, const FieldRoad* road) {
  try {
    // The library's steps restore themselves and hand back nothing for the project.
    if (std::vector<std::uint8_t> bytes = step(); !bytes.empty()) RestoreStep(bytes, road);
    ReportUndoWriteFailure();
    return true;
  } catch (const std::exception& e) {
    // A step file cut short or unreadable: the document stays as it was.
    if (!app_.quietMessages)
      common::ShowErrorMessage(app_.Prompt(), std::string("Unable to restore the undo step: ") + e.what());
    return false;
  }
}

std::vector<std::uint8_t> CKelviaDoc::SnapshotBytes(bool whole) {
  common::MemorySink sink;
  Archive ar(static_cast<common::ByteSink&>(sink), "undo");
  SetArchiveContext(ar);
  ar.numberByMarks();
  WriteSnapshot(ar, whole);
  return sink.take();
}

void CKelviaDoc::RestoreStep(std::span<const std::uint8_t> bytes, const FieldRoad* road) {
  std::vector<UndoNotice> notices;
  // A step of fields alone, the present being the state it left: taken in place. (The history
  // may have dropped its oldest snapshots on the way, renumbering the others.)
  if (road != nullptr) {
    const std::int32_t dropped = road->position - undo_->Position();
    if (dropped != 0) field_steps_.Drop(dropped);
    const FieldRoad moved{road->step - dropped, road->target - dropped, road->position - dropped, road->undo};
    HoldUpdates();
    const bool taken = dropped >= 0 && !field_steps_.HasStrayed() && TakeFieldStep(bytes, moved, notices);
    ReleaseUpdates(false);
    if (taken) {
      field_steps_.Landed();
      NotifyRound(notices);
      return;
    }
    notices.clear();
  }
  {
    // Everything is read into new objects first and taken in only when the whole step was read:
    // a step that fails leaves the document as it was.
    struct HoldScope {
      CKelviaDoc& doc;
      bool send = false;
      explicit HoldScope(CKelviaDoc& d) : doc(d) { doc.HoldUpdates(); }
      ~HoldScope() { doc.ReleaseUpdates(send); }
      HoldScope(const HoldScope&) = delete;
      HoldScope& operator=(const HoldScope&) = delete;
    } hold(*this);
    UndoStepRead step = ReadStep(bytes);
    const bool whole = !RestoreKeepingNodes(step, notices);
    if (whole) SwapInStep(step);
    // Nodes going told of themselves as they went; what is left is told below, object by object.
    hold.send = whole;
  }
  field_steps_.Landed();
  NotifyRound(notices);
}

UndoStepRead CKelviaDoc::ReadStep(std::span<const std::uint8_t> bytes) {
  common::MemorySource source(bytes);
  Archive ar(source, "undo");
  SetArchiveContext(ar);
  KeepExpertSolverValues keep_expert;
  ar.setContext(&keep_expert);
  UndoStepRead step;
  step.mode = ar.readI32();
  if (step.mode < 0 || step.mode > 2) ar.fail(ArchiveCause::Generic, "edit mode out of range");
  const bool whole = ar.readI32() != 0;
  if (whole || step.mode == 1) {
    ReadCounted(ar, step.objects);
    if (!step.objects) ar.fail(ArchiveCause::Generic, "undo step without its trees");
  }
  if (whole || step.mode != 1) {
    ReadCounted(ar, step.root);
    if (!step.root) ar.fail(ArchiveCause::Generic, "undo step without its trees");
  }
  std::vector<Ref<CNodeObj>> strays;
  for (CNodeObj*& named : step.named) {
    bool is_new = false;
    named = ar.readObjectOf<CNodeObj>(&is_new);
    // A node outside the step's trees (not written as one of theirs) names nothing.
    if (named != nullptr && is_new) {
      strays.emplace_back(named);
      named = nullptr;
    }
  }
  const CAppPreferences& prefs = app_.Preferences();
  step.global = ReadOwned<CGlobalSettings>(ar, [&] { return std::make_unique<CGlobalSettings>(&prefs, this); });
  step.project = ReadOwned<CProjectSettings>(ar, [&] { return std::make_unique<CProjectSettings>(this); });
  step.solver = ReadOwned<CSolverSettings>(ar, [&] { return std::make_unique<CSolverSettings>(&prefs); });
  step.room = ReadOwned<CRoomSettings>(ar, [] { return std::make_unique<CRoomSettings>(); });
  for (int i = 0; i < 4; ++i) ReadAbsentObject(ar);
  step.points = std::make_unique<CRefPoints>(this);
  step.points->ReadHistoryState(ar);
  const std::uint32_t m = ar.readU32();
  ar.checkCount(m, 2);
  for (std::uint32_t i = 0; i < m; ++i) {
    Ref<CMateAnchor> mate;
    ReadCounted(ar, mate);
    step.mates.push_back(mate);
  }
  return step;
}

void CKelviaDoc::SwapInStep(UndoStepRead& step) {
  field_steps_.Clear();
  last_restore_ = UndoRestoreCounts{};
  last_restore_.whole = true;
  // Pointers into a tree about to be replaced are not kept; the others stay where they live.
  CNodeObj* live[4] = {active_, current_, components_, insertion_group_};
  for (int i = 0; i < 4; ++i) {
    CNodeObj*& p = live[i];
    if ((step.objects && InTree(p, project_objects_.get())) || (step.root && InTree(p, root_.get()))) p = nullptr;
    if (step.named[i] != nullptr) p = step.named[i];
  }
  Ref<CContainerObj> objects = step.objects ? step.objects : project_objects_;
  Ref<CPackageObj> root = step.root ? step.root : root_;
  step.objects.reset();
  step.root.reset();
  // The replaced trees go last, while the document already points into the new ones.
  replacing_model_ = true;
  std::swap(project_objects_, objects);
  std::swap(root_, root);
  AdoptTrees();
  edit_mode_ = step.mode;
  active_ = live[0] ? live[0]->AsGroupObj() : nullptr;
  current_ = live[1];
  components_ = live[2] ? live[2]->AsGroupObj() : nullptr;
  insertion_group_ = live[3] ? live[3]->AsGroupObj() : nullptr;
  global_ = std::move(step.global);
  project_ = std::move(step.project);
  solver_ = std::move(step.solver);
  room_ = std::move(step.room);
  ref_points_ = std::move(step.points);
  mates_.swap(step.mates);
  step.mates.clear();
  objects.reset();
  root.reset();
  replacing_model_ = false;
  NotifyUpdate(nullptr, doc_hints::kUndoRestore, nullptr);
}

}  // namespace modeller
