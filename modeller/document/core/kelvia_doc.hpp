// The project document: one thermal model (the package root and the project objects) with its
// settings, the editing state and the change notification that every edit passes through.
// Entry points: InitNewDocument, DeleteContents, NotifyUpdate / HoldUpdates / ReleaseUpdates,
// OnIdle. The tops of its trees name it: their nodes find it there.
//
// The class's files in modeller/document/core, one concept each:
//   kelvia_doc.cpp          life of a project, notification, the trees and their containers
//   commit.cpp              one user action's step, mark and hints (CCommit, its friend)
//   unstaged_marks.cpp      the tree drag's step over two histories, a run's modified mark
//   undo_history.cpp        the undo and redo steps and their snapshots
//   undo_restore.cpp        a step taken in keeping the nodes it did not change
//   edit_state.cpp          the current object, the active container, the edit modes
//   object_edits.cpp        edits of one object or of the model as a whole
//   size_edits.cpp          sizing the current object, placements remembered for the next one
//   object_placer.cpp       placing new objects (ObjectPlacer)
//   selection_edits.cpp     display and selection marks, the current object by its path
//   selection_state.cpp     the placement page's state, the mouse tools
//   selection_set.cpp       edits of several selected objects (SelectionSet)
//   assemble_objects.cpp    Assemble and the board's parts joining their component (ObjectAssembly)
//   paint_objects.cpp       painting several components through one look editor (LookPainting)
//   object_dialog_session.cpp  the open property dialog's and constructors' commits (ObjectDialogSession)
//   library_edit.cpp        library mode: the edited library's history and modified flag
//   project_file.cpp        the project file's archive context, reading and writing
//   project_file_body.cpp   the project file's header and body (ProjectFileBody)
//   project_json_form.cpp   the document's JSON form (ProjectJsonForm)
//   submodel_cut.cpp        a sub-model cut to its boundary's box (SubmodelCut)
//   texture_libraries.cpp   the changed texture libraries offered for saving at a close
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/files/external_file_settings.hpp"
#include "modeller/document/app/app_context.hpp"
#include "common/archive/mem_file.hpp"
#include "common/archive/undo_snapshot_store.hpp"
#include "modeller/document/app/program_version.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/look_painting.hpp"
#include "modeller/document/core/measure_target.hpp"
#include "modeller/document/core/object_dialog_session.hpp"
#include "modeller/document/core/object_placer.hpp"
#include "modeller/document/core/project_studies.hpp"
#include "modeller/document/core/selection_set.hpp"
#include "modeller/document/core/undo_field_steps.hpp"
#include "modeller/document/core/undo_restore.hpp"
#include "modeller/document/settings/doc_history.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/model_error_settings.hpp"
#include "modeller/document/settings/monitor_data.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/ref_points.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/model/tree/mates.hpp"

namespace modeller {

// A load refused on purpose (a newer project): the user was told, no further message is due.
class ProjectLoadCancelled : public std::runtime_error {
 public:
  ProjectLoadCancelled() : std::runtime_error("project load cancelled") {}
};

// The grid pipeline attached to a document: told when the model's contents shift, so that a
// hand-made grid moves with them.
class IDocGridPipeline {
 public:
  virtual void ShiftGrid(const double offset[3]) = 0;

 protected:
  ~IDocGridPipeline() = default;
};

class IDataCentreRole;

// Whether the node is `top` or lies below it (false when either is missing).
inline bool InSubtree(const CNodeObj* node, const CNodeObj* top) {
  return node != nullptr && top != nullptr && (node == top || node->IsDescendantOf(top));
}

// What the placement page may edit for the current object.
struct PlacementEditState {
  // 0-2: the position along the object's own axes; 3-5: its size along them; 6-8: both other
  // container axes than x, y, z reach the tolerance; 9-11: either of them does.
  std::array<bool, 12> enabled{};
  TBox3D box{0, 0, 0, 0, 0, 0};  // the current object's box in the active container
};

class CKelviaDoc : public IModelDocument,
                   public common::IDocumentPath,
                   public IUpdateListener,
                   public IIdleListener,
                   public IRefPointsHost,
                   public IGlobalSettingsHost,
                   public IObjLibDocument,
                   public common::IJsonSerializer {
 public:
  // The version word every project is written with (20.00.0000).
  static constexpr std::uint32_t kDocumentVersion = 0x14000000;
  static constexpr const char* kProjectExtension = ".hcb";
  static constexpr const char* kUntitled = "Untitled";
  static constexpr const char* kProjectObjectsName = "Project Objects";

  explicit CKelviaDoc(CAppContext& app);
  ~CKelviaDoc() override;
  CKelviaDoc(const CKelviaDoc&) = delete;
  CKelviaDoc& operator=(const CKelviaDoc&) = delete;

  CAppContext& App() { return app_; }

  // Life of a project.
  void InitNewDocument();
  // The owned parts of a new project (also made before a project is read).
  void CreateOwnedParts();
  void FinishDocumentSetup();
  void DeleteContents();
  bool IsReady() const { return ready_; }
  // The load-time updaters the last FinishDocumentSetup ran, in order.
  const std::vector<std::string>& LastUpdatersRun() const { return last_updaters_; }
  // Opens a project file (then set up as after every load); false, with the project emptied to a
  // new one, when it cannot be read.
  bool OpenProject(const std::string& path);
  // Why the last OpenProject failed, in a user's words; empty when it did not say.
  const std::string& OpenRefusal() const { return open_refusal_; }
  // Saves to `path`; a failure is reported and leaves the old file and the modified flag as they
  // were.
  bool SaveProject(const std::string& path);

  // The project file: preview header, then the body. Archive errors go to the caller.
  void Serialize(common::Archive& ar);
  void SerializeFileHeader(common::Archive& ar);
  void StoreArchive(common::Archive& ar);
  void LoadArchive(common::Archive& ar);
  void ReadMates(common::Archive& ar);
  void ReadStudy(common::Archive& ar, StudySlot slot);
  // The document's JSON form: "GlobalSettings" and "Package", each with its "Type".
  void FromJson(const common::Json& object) override;
  void ToJson(common::Json& object) const override;

  // Settings objects (present from CreateOwnedParts or a load until DeleteContents).
  CGlobalSettings* GetGlobalSettings() const { return global_.get(); }
  CProjectSettings* GetProjectSettings() const { return project_.get(); }
  CSolverSettings* GetSolverSettings() const { return solver_.get(); }
  CModelErrorSettings* GetModelErrors() const { return errors_.get(); }
  CDocProperties* GetDocProperties() const { return properties_.get(); }
  // Made on first use: a project stored without them has none.
  CDocProperties& DocProperties() {
    if (!properties_) properties_ = std::make_unique<CDocProperties>();
    return *properties_;
  }
  CRoomSettings* GetRoomSettings() const { return room_.get(); }
  CDocHistory* GetDocHistory() const { return history_.get(); }
  CMonitorData* GetMonitorData() const { return monitor_.get(); }
  CRefPoints* GetRefPoints() const { return ref_points_.get(); }
  bool HasMonitorData() const { return monitor_ != nullptr; }

  // Undo history: whole-state snapshots taken at the outermost step, stored in two step files
  // of at most the preferences' depth each.
  void BeginHistoryStep(bool whole);
  void EndHistoryStep(bool commit);
  void ClearHistory();
  bool Undo(bool query);
  bool Redo(bool query);
  std::int32_t UndoPosition() const { return undo_->Position(); }
  std::int32_t StepCount(int file) const { return undo_->StoreCount(file); }
  // What the last undo, redo or reverted commit changed node by node.
  const UndoRestoreCounts& LastRestoreCounts() const { return last_restore_; }
  const FieldSteps& HistoryFieldSteps() const { return field_steps_; }
  bool IsUndoing() const { return undoing_; }
  // One user action's edit (commit.hpp): its undo step, modified mark and hints.
  CCommit Commit(CommitKind kind, std::string label, const CNodeObj* place = nullptr) {
    return CCommit(*this, kind, std::move(label), place);
  }
  // The label of the last commit that made a step (empty: none yet).
  const std::string& LastCommitLabel() const { return last_commit_label_; }

  // Notices that are not a commit of their own (doc_notices.cpp); each one's hint is fixed by
  // what it tells, as a commit's is by what it staged.
  // A change the open step already holds (an open dialog's edits, told as they are made) or one
  // kept out of the history (a study's trial values, put back after): the views are told as a
  // commit staging it would tell them, with no step and no modified mark. `state_hint`: what the
  // document answered while making it (DetachObject's pointers dropped).
  void Tell(Change change, CNodeObj* object = nullptr, std::uint64_t state_hint = 0);
  void Tell(std::initializer_list<Change> changes, CNodeObj* object = nullptr);
  // View state only: nothing of the project changed.
  void TellSelectionMarks();                    // objects marked or unmarked for a group
  void TellMeasuredPoints(const void* sender);  // the distance measure's picks
  void TellRefPointShown();                     // the reference point and whether it shows
  void TellDisplayMode(const void* sender);     // an import window's preview mode
  void TellSunPreview();                        // the sun of settings not yet stored
  void TellGridCellsShown();                    // the grid editor's cells shown or hidden
  void TellGridLinePicked();                    // the grid editor's selected line
  void TellMonitorHighlights(const CMonitorData* data);  // monitored objects lit or put out
  void TellResetViews();
  // Dialogs closed whose own stores told the rest (or Cancel, which stored nothing).
  void TellSolverSettingsClosed();
  void TellRadiationSettingsStored();           // what the solver elements are made with
  void TellOptionsClosed(bool rendering_changed);

  // Change notification. Held levels nest without limit; each hold needs its release.
  void NotifyUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  void HoldUpdates() override;
  void ReleaseUpdates(bool send) override;
  void NodeDestroyed(CNodeObj* node) override;
  std::size_t HoldDepth() const { return held_.size(); }
  // Changes with each notice sent on its own, and once for the notices of one commit or one undo
  // step, sent together on the model as it stands: a listener that weighs the whole model at a
  // notice does it once for them all.
  std::uint64_t NoticeRound() const { return notice_round_; }
  // Sends the notices of one round (see NoticeRound), in order.
  template <class Notices>
  void NotifyRound(const Notices& notices) {
    ++notice_round_;
    ++rounds_open_;
    struct Close {
      std::int32_t& open;
      ~Close() { --open; }
    } close{rounds_open_};
    for (const auto& n : notices) NotifyUpdate(nullptr, n.hint, n.object);
  }
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  void OnIdle() override;
  CListenerList& DocListeners() { return listeners_; }
  // The disabled nodes of the model and the project objects: counted again only once a notice
  // or a disable came since the last count (the bars' rules ask at every idle pass).
  std::int32_t DisabledObjectCount() const;
  // How often the nodes were counted, since the document was made.
  std::int64_t DisabledObjectRecounts() const { return disabled_recounts_; }

  // Path and title.
  void SetPathName(const std::string& path);
  std::string GetPathName() const override { return path_; }
  const std::string& GetProjectName() const { return name_; }
  const std::string& GetProjectFolder() const { return folder_; }
  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  // Set while the optimisation centre's window is open on the project: no other project opens.
  bool IsBusy() const { return busy_; }
  void SetBusy(bool busy) { busy_ = busy; }
  // The full path a file setting stands for, built against the project file's path.
  std::string GetProjectFilePath(const std::string& setting) const;
  // The shortest setting that stands for the path (the inverse of GetProjectFilePath).
  std::string MakeProjectRelativePath(const std::string& path) const;

  // Trees and state.
  CPackageObj* GetRoot() const { return root_.get(); }
  CContainerObj* GetProjectObjects() const { return project_objects_.get(); }
  // The classic boards' component types (null when no board kinds are registered).
  common::Persistent* GetProjectComponentTypes() const { return component_types_.get(); }
  // The study object of a slot, made on first use (null when no class is registered for it).
  common::Persistent* GetStudyObject(StudySlot slot);
  common::Persistent* FindStudyObject(StudySlot slot) const { return studies_[static_cast<std::size_t>(slot)].get(); }
  CNodeObj* GetCurrentObject() const { return current_; }
  CGroupObj* GetComponentsContainer() const { return components_; }
  void SetEditState(std::int32_t mode, CGroupObj* active, CGroupObj* components, CNodeObj* current) {
    edit_mode_ = mode;
    active_ = active;
    components_ = components;
    current_ = current;
  }
  CGroupObj* GetInsertionGroup() const { return insertion_group_; }
  void ForceInsertionGroup(CGroupObj* group) { insertion_group_ = group; }
  std::int32_t GetEditMode() const { return edit_mode_; }
  CNodeObj* FindObjectById(const GUID& id) const;

  // Current object, active container, insertion group and edit modes.
  bool SetCurrentObject(CNodeObj* object, bool refresh_data, bool follow_mode, bool notify);
  bool SetCurrentNode(CNodeObj* node, bool refresh_data, bool follow_mode) {
    return SetCurrentObject(GetSelectableObject(node), refresh_data, follow_mode, true);
  }
  void SelectNextSibling();
  void SelectPreviousSibling();
  void SelectParentObject();
  void EnterGroup();
  // Grid mode (2) is refused while the model check finds conflicts (it then says so and shows
  // them).
  bool SetEditMode(std::int32_t mode);
  bool SetEditModeQuiet(std::int32_t mode);
  // The model check of the project, as its checks register it: runs the checks and answers
  // whether conflicts exist (not quiet: says so and opens the check window). None: no checks.
  std::function<bool(bool quiet)> hasModelConflicts;
  bool UpdateActiveContainer();
  CGroupObj* FindComponentsContainer(CNodeObj* node) const;
  bool SetInsertionGroup(CGroupObj* group);
  CGroupObj* GetDefaultInsertionGroup() const;
  // Drops every pointer into a node about to leave the tree (and the node itself from its
  // parent); returns the hint to send.
  std::uint64_t DetachObject(CNodeObj* node, bool release);
  // The pointer-dropping half of DetachObject: the node stays where it is.
  std::uint64_t ForgetPointersInto(CNodeObj* node);
  std::int32_t GetCurrentPlace() const { return current_place_; }

  // Library mode: the open objects library's objects edited in components mode, their changes
  // recorded in the library's own history and modified flag, not the project's.
  // False when no objects library with content is open.
  bool BeginLibraryEdit();
  // The model root becomes current again and build mode returns (the library is closing).
  void LeaveLibraryEdit();
  bool IsEditingLibrary() const { return GetLibraryEditObject() != nullptr; }
  // The library's root group while its objects are edited, else null.
  CContainerObj* GetLibraryEditObject() const;
  CObjLib* GetEditedLibrary() const;
  // The library whose history the current object's edits and Undo use; null: the project's.
  CObjLib* LibraryOfPlace() const;
  CObjLib* LibraryOfPlace(const CNodeObj* node) const;
  void SetLibraryModified(bool modified);
  // Edits of the current object: its place decides whose history and modified flag they use
  // (the library's for an object of the library in edit, else the project's).
  // With a node: the node's place instead (the library's when it lies in the library in edit).
  void BeginPlaceStep(bool whole = false, const CNodeObj* node = nullptr);
  void EndPlaceStep(bool commit);
  void MarkPlaceModified(const CNodeObj* node = nullptr);
  // IObjLibDocument: the working context the library's snapshots carry.
  void GetWorkingContext(CNodeObj* refs[3]) override;
  ContainerKind GetObjectKind(const CNodeObj* object) override { return GetContainerKind(object); }
  void SetWorkingContext(CNodeObj* const refs[3], const ContainerKind kinds[3]) override;
  void NotifyLibraryUndoStep() override;
  // With identity axes the page shows the container's axes.
  void GetPlacementEditState(PlacementEditState& state, bool identity_axes);
  // Editing several selected objects at once: the first one's dialog settings go to the others
  // (copies of all are kept at the first apply); Cancel gives the others their own back.
  void SetSelection(std::vector<CNodeObj*> list);
  void ApplyToSelection();
  void RestoreSelection();
  void DiscardSelectionState();
  std::size_t SelectionCount() const { return selection_.Count(); }
  std::size_t SelectionBackupCount() const { return selection_.BackupCount(); }
  // The views' mouse tool of a command: 0 select, 1 zoom, 2 pan/rotate, 3 paint, 4 rotate
  // texture, 5 pick colour, 6 mate.
  static std::int32_t GetMouseTool(std::int32_t command_id);

  // Object edits: each one undo step, marks the project modified and notifies.
  bool RenameCurrentObject(const std::string& name);
  bool MoveCurrentObjectTo(const double point[3]);
  bool RotateCurrentObject(int axis, int quarter_turns);
  bool SetObjectTransform(const common::CTransform& transform);
  bool MoveCurrentObjectToSide(int axis, int end);
  bool ResizeModel(const double size[3], const int* axis_mask, bool query);
  // Cuts the model to a sub-model boundary (null: the package drops its boundary); plates on the
  // boundary's faces become wall patches of the enclosure.
  void ApplySubmodelBoundary(CSmBoundaryData* data);
  // Offers the changed texture libraries that the model's textures come from for saving: false
  // when the user cancels or a library is not saved.
  bool SaveModifiedTextureLibraries();
  bool SetObjectHidden(CNodeObj* node, bool hide);
  // The subtrees of all the nodes (null entries left out) in one undo step.
  bool SetObjectsHidden(const std::vector<CNodeObj*>& nodes, bool hide);
  bool SetObjectCollapsed(CNodeObj* node, bool collapsed);
  // The pending mate applied (its nodes moved onto its target's face) and kept as a mate.
  void ApplyMate();
  void ResetPendingMate();
  // The Mate tool's click on a face (0..5: axis face / 2, the low side first, in the root's
  // axes) of a node: the first node picked is the one the others are mated to; it again resets
  // the mating, a node already mated to it leaves it, any other joins it.
  void PickMateFace(CNodeObj* node, std::int32_t face);
  // Sizing the current object: the model's root or enclosure resizes the model.
  bool SetCurrentObjectSize(const double size[3]);
  bool SetCurrentObjectBox(const TBox3D& box);  // in the active container
  bool SetCurrentObjectThickness(double thickness);
  // Display marks on a node's subtree: custom colours, the kind's colours, wireframe.
  bool ShowCustomColors(CNodeObj* node);
  bool ShowTypeColors(CNodeObj* node);
  bool ShowWireframe(CNodeObj* node);
  // The same three looks as the user's own edit of the node: one undo step in the project's
  // history, the project marked, the node's hint.
  enum class Look : std::uint8_t { kCustomColours, kTypeColours, kWireframe };
  bool SetLookOf(CNodeObj* node, Look look);
  // Every other component of the selection gets a copy of the source's look, shown in it.
  void CopyVisualPropsToSelection(CNodeObj* source, const std::vector<CNodeObj*>& selection);
  void ToggleSelection(CNodeObj* node, bool pick_whole);
  void SelectObjects(const std::vector<CNodeObj*>& nodes);
  // The node at the "/"-separated path of names from the active container becomes current.
  bool SetCurrentObjectByName(const std::string& path);
  // The listed nodes (siblings, all interior or all enclosure-side) become one new group in their
  // parent, keeping their places; null when there is nothing to assemble or they may not go
  // together (interactive: the reason is shown). Entries of flag 0x80 leave the list.
  CGroupObj* AssembleObjects(std::vector<CNodeObj*>& list, bool interactive, const char* name, bool expand);
  bool AddToProjectObjects(CGroupObj* group, bool make_current);
  // A new model in place of the old one (deleted): the package becomes the root and the active
  // container; no undo step; the project is marked modified.
  void ReplaceModel(CPackageObj* package);
  // The new-object memory of where and how large the node now is.
  void RememberPlacement(CNodeObj* node);
  void RememberSize(CNodeObj* node);
  // After a manipulation: the current object's placement, size and name.
  void RememberCurrentObject();
  void RemoveMate(std::int32_t index, std::int32_t anchor_index);
  bool IsMateSatisfied(std::int32_t index, std::int32_t anchor_index) const;

  // New objects: placed where and how the previous one ended (size, properties of its kind,
  // the next free name), in the model, on the remembered side or among the project objects.
  bool PlaceNewObject(CNodeObj* node);
  // A pasted node: kept where it was (back into its former group at the path from the active
  // container when that is in the model) or placed as a new one; named after the remembered name.
  bool PlacePastedObject(CNodeObj* node, bool keep, const std::string& parent_path);
  // A new grid zone of the kind (0 plain, 1 HTC) at the model's origin; only in build mode.
  bool PlaceNewGridZone(CGroupObj* group, std::int32_t kind);
  double GetTemperatureFloor();
  // The OR and the AND of the node flags over the active container's subtree (last idle pass).
  std::uint32_t ActiveFlagsOr() const { return active_or_; }
  std::uint32_t ActiveFlagsAnd() const { return active_and_; }

  std::vector<Ref<CMateAnchor>>& Mates() { return mates_; }
  const std::vector<Ref<CMateAnchor>>& Mates() const { return mates_; }
  CMateAnchor* GetPendingMate() const { return pending_mate_.get(); }

  std::uint32_t FileVersion() const { return file_version_; }
  std::uint32_t UpdateVersion() const { return update_version_; }
  void SetVersions(std::uint32_t file, std::uint32_t update) {
    file_version_ = file;
    update_version_ = update;
  }
  bool BackupOnSave() const { return backup_on_save_; }

  // States that block the automatic save and current-object changes.
  void SetObjectDialogOpen(bool open) { object_dialog_open_ = open; }
  bool IsObjectDialogOpen() const { return object_dialog_open_; }
  // The modeless property or constructor dialog of the current object (one at a time): while it
  // is open one undo step stays open and most commands wait; it ends with its Finish call.
  CPropertyPanel* GetObjectDialog() const { return dialogs_.Dialog(); }
  // The current object's modeless property dialog; false (no step left open, nothing set) when
  // the object has none or it could not be created. A modal-only dialog (the package's) runs to
  // its close in its own step: true when closed with OK.
  bool ShowCurrentObjectDialog(CParentWindow* parent);
  void FinishObjectDialog(bool ok);
  // Closes the open object dialog as its Cancel does (set by its window while it is open): a new,
  // opened or closed project ends the dialog first, before the objects it edits go.
  void SetObjectDialogCancel(std::function<void()> cancel) { dialogs_.SetCancel(std::move(cancel)); }
  // The objects library's synchronisation dialog, open with the way to close it as cancelled
  // (its library command not run): while it is open Delete and Properties wait, and emptying
  // the project closes it first. None: it closed.
  void SetSyncDialog(std::function<void()> cancel) { cancel_sync_dialog_ = std::move(cancel); }
  bool IsSyncDialogOpen() const { return static_cast<bool>(cancel_sync_dialog_); }
  // The same for the open settings sheet (Global Settings), set while it is open.
  void SetSettingsSheetCancel(std::function<void()> cancel) { cancel_settings_sheet_ = std::move(cancel); }
  // A new empty group placed as new objects are and filled by the constructor dialog `create`
  // makes for it; false, with nothing left in the model, when either refuses.
  bool BeginCompositeConstruction(const std::function<CPropertyPanel*(CGroupObj& group)>& create);
  // The same for a constructor without a window (a scripted run): `open` opens the form over the
  // group and says whether it did; the form's close calls FinishCompositeConstruction as the window's does.
  bool BeginCompositeConstructionForm(const std::function<bool(CGroupObj& group)>& open);
  // Cancelled: the group leaves the model (the step is still kept, as the user made it).
  void FinishCompositeConstruction(bool ok);
  // The look of the listed components through one editor run on a representative of them (the
  // editor applies its changes to the paint list the document publishes meanwhile): OK is one
  // step; Cancel gives every one its look and display marks back. False when cancelled or empty.
  // (The parametric objects holding painted parts are the caller's to tell.)
  bool PaintObjects(const std::vector<CCompObj*>& list, const std::function<bool(CCompObj& representative)>& edit);
  // The components a look editor applies to; empty outside a painting command.
  const std::vector<CCompObj*>& GetPaintList() const { return painting_.List(); }
  // A new objects array's property dialog: its Cancel puts the pattern back.
  void SetArrayInsert(bool on) { dialogs_.SetArrayInsert(on); }
  // The array (made around `pattern`, its defaults built) takes the pattern's place, name and
  // translation in one undo step and becomes current; the pattern is remembered for a Cancel
  // in the array's dialog. False when the pattern has no parent.
  bool WrapInObjectsArray(CGroupObj* array, CNodeObj* pattern);
  bool IsArrayInsert() const { return dialogs_.IsArrayInsert(); }
  // The new project's board goes in while this is set: no step, the project stays unmodified.
  void SetInsertingPcb(bool on) { inserting_pcb_ = on; }
  bool IsInsertingPcb() const { return inserting_pcb_; }
  void SetNewObjectDialogOpen(bool open) { new_object_dialog_open_ = open; }
  // Whether the insert commands may add objects now (a view to insert in, an insertion group
  // of the mode's tree, no new-object dialog, not the grid mode nor the Mate tool).
  bool CanInsertObjects() const;
  void SetManipulating(bool on) { manipulating_ = on; }
  bool IsManipulating() const { return manipulating_; }
  // The open distance measurement (none: not measuring); the views' picks go to it.
  void SetMeasureTarget(IMeasureTarget* target) { measure_target_ = target; }
  bool IsMeasuring() const { return measure_target_ != nullptr; }
  void PickMeasureObject(CNodeObj* object, std::int32_t face) {
    if (measure_target_ != nullptr) measure_target_->PickMeasureObject(object, face);
  }
  void PickMeasurePoint(CNodeObj* object, std::int32_t index, const TPoint3D& point) {
    if (measure_target_ != nullptr) measure_target_->PickMeasurePoint(object, index, point);
  }
  void SetGridPipeline(IDocGridPipeline* pipeline) { grid_pipeline_ = pipeline; }
  bool IsReplacingModel() const { return replacing_model_; }

  // IModelDocument
  CNodeObj* GetModelRoot() override { return root_.get(); }
  bool GetRootPackageSize(double size[3]) override;
  CNodeObj* GetActiveContainer() override { return active_; }
  ContainerKind GetContainerKind(const CNodeObj* object) override;
  bool IsNewProjectSetup() override { return initialising_; }
  CNodeObj* GetSelectableObject(CNodeObj* node) override;
  void SetObjectDisabled(CNodeObj* node, bool disable) override;
  double GetMinObjectSize() override;
  bool IsTransient() override;
  bool HasGlobalSettings() override;
  double GetAmbientTemperature() override;
  double GetAmbientPressure() override;
  std::int32_t GetTurbulenceModel() override;
  double GetKinematicViscosity() override;
  double GetFluidConductivity() override;
  bool HasRoomSettings() override { return room_ && room_->InUse(); }
  bool IsRoomFixedId(const GUID& id) override;
  bool ReportIncludesObject(const std::string& path_name) override;
  common::CTexturesLibsContainer* GetTexturesContainer() override { return &app_.Textures(); }
  ModelServices* Services() override { return &app_.Services(); }

  // IRefPointsHost
  common::CTransform GetObjectTransform(CNodeObj* node) override;
  // The node's bounds in the active container's frame.
  TBox3D BoxInActiveContainer(CNodeObj* node);
  bool GetLocalVertex(CNodeObj* node, std::int32_t index, Point3& out) override;
  void MoveObjectTo(CNodeObj* node, const common::CTransform& transform) override;
  // IGlobalSettingsHost
  double GetLargestEnclosureSize() const override;
  bool GetInteriorExtentWithoutFans(double& out) override;

 private:
  friend class CCommit;
  friend class ProjectFileBody;
  friend class ProjectJsonForm;
  void RecomputeActiveContainer();
  void SetupNewEnclosureSides();
  void RefreshActiveFlags();
  void SetArchiveContext(common::Archive& ar);
  void WriteSnapshot(common::Archive& ar, bool whole);
  // `road`, when given: the history's move the step is (its own field step and snapshot), to be
  // taken in place when the field steps hold it.
  void RestoreStep(std::span<const std::uint8_t> bytes, const FieldRoad* road = nullptr);
  // Gives the field step's nodes their fields on the other side (undo_restore.cpp); false,
  // having changed nothing, when the present is not the state the step left.
  bool TakeFieldStep(std::span<const std::uint8_t> bytes, const FieldRoad& road, std::vector<UndoNotice>& notices);
  // What a snapshot of the present written now names (as WriteSnapshot writes it).
  SnapshotNames NamesOfSnapshot(bool whole) const;
  // The settings, the measuring points and the mates as a snapshot holds them beside its trees.
  void WriteStateBesideTrees(common::Archive& ar);
  UndoStepRead ReadStep(std::span<const std::uint8_t> bytes);
  // Takes in the step keeping the nodes it did not change (undo_restore.cpp); false, having
  // changed nothing, when the step has another shape: SwapInStep then replaces the trees whole.
  bool RestoreKeepingNodes(UndoStepRead& step, std::vector<UndoNotice>& notices);
  void SwapInStep(UndoStepRead& step);
  // The state as a step would hold it, written apart from the history's own buffer.
  std::vector<std::uint8_t> SnapshotBytes(bool whole);
  // The tops of the model and the project objects name this document.
  void AdoptTrees();
  // Restores the step `step` reads; a failure is shown (unless messages are quiet) and changes nothing.
  bool RestoreOrReport(const std::function<std::vector<std::uint8_t>()>& step, const FieldRoad* road = nullptr);
  // Gives the node the transform relative to the active container.
  void SetRelativeTransform(CNodeObj* node, const common::CTransform& transform);
  bool PlaceCurrentObject(const common::CTransform& transform);
  // The undo store with the preferences' present depth.
  common::UndoSnapshotStore& UndoStore();
  // A step whose write into the step files failed (kept in memory, so undo still reaches it):
  // the user is told once, at the edit or undo that finds it out.
  void ReportUndoWriteFailure();
  void WriteSnapshotBuffer(bool whole);
  std::vector<std::uint8_t> TakeSnapshot(bool whole);
  bool IsModelFrame(const CNodeObj* node) const;
  ObjectPlacer Placer();
  bool SetDisplayFlags(CNodeObj* node, std::uint32_t set, std::uint32_t clear);

  CAppContext& app_;
  std::string folder_;  // ends in '/'
  std::string name_;
  std::string path_;
  std::string open_refusal_;
  bool modified_ = false;
  bool busy_ = false;

  CListenerList listeners_;
  std::vector<std::uint64_t> held_;  // one word per open level, innermost last
  std::uint64_t notice_round_ = 0;
  std::int32_t rounds_open_ = 0;
  mutable std::int32_t disabled_count_ = -1;  // -1: to be counted
  mutable std::int64_t disabled_recounts_ = 0;

  std::int32_t edit_mode_ = 0;
  bool ready_ = false;
  bool object_dialog_open_ = false;
  ObjectDialogSession dialogs_;
  std::function<void()> cancel_sync_dialog_;
  std::function<void()> cancel_settings_sheet_;
  LookPainting painting_;
  bool inserting_pcb_ = false;
  bool new_object_dialog_open_ = false;
  bool manipulating_ = false;
  IMeasureTarget* measure_target_ = nullptr;
  bool replacing_model_ = false;
  UndoRestoreCounts last_restore_;
  // Goes after the trees: their nodes tell it of their end.
  FieldSteps field_steps_{[this](common::Archive& ar) { SetArchiveContext(ar); },
                          [this](common::Archive& ar) { WriteStateBesideTrees(ar); }};
  bool initialising_ = false;
  bool backup_on_save_ = false;

  Ref<CPackageObj> root_;
  Ref<CContainerObj> project_objects_;
  std::unique_ptr<common::Persistent> component_types_;
  // Refer to nodes of the trees: they go before them.
  std::array<std::unique_ptr<common::Persistent>, kStudySlotCount> studies_;
  CGroupObj* active_ = nullptr;
  CGroupObj* insertion_group_ = nullptr;
  CGroupObj* components_ = nullptr;
  std::int32_t current_place_ = 0;
  CNodeObj* current_ = nullptr;
  std::uint32_t active_or_ = 0;
  std::uint32_t active_and_ = node_flags::kOwnMask;

  std::vector<Ref<CMateAnchor>> mates_;
  Ref<CMateAnchor> pending_mate_;
  SelectionSet selection_;

  std::uint32_t file_version_ = kProgramVersion;
  std::uint32_t update_version_ = kProgramVersion;
  std::uint32_t last_auto_save_ = 0;

  std::unique_ptr<CGlobalSettings> global_;
  std::unique_ptr<CProjectSettings> project_;
  std::unique_ptr<CSolverSettings> solver_;
  std::unique_ptr<CModelErrorSettings> errors_;
  std::unique_ptr<CDocProperties> properties_;
  std::unique_ptr<CRoomSettings> room_;
  std::unique_ptr<CDocHistory> history_;
  std::unique_ptr<CMonitorData> monitor_;
  std::unique_ptr<CRefPoints> ref_points_;

  std::vector<std::string> last_updaters_;
  std::unique_ptr<common::UndoSnapshotStore> undo_;
  std::int32_t history_nesting_ = 0;
  std::string last_commit_label_;
  CCommit* open_commit_ = nullptr;  // the innermost commit open
  common::CMemFileEx snapshot_;
  bool undoing_ = false;
  bool releasing_ = false;  // held notices being sent
  IDocGridPipeline* grid_pipeline_ = nullptr;
  // The objects library whose objects are in edit (it lies in the application, not here).
  CObjLib* edited_library_ = nullptr;
  // Where each place-rule step opened: the library's history or the project's.
  std::vector<CObjLib*> place_steps_;
};

}  // namespace modeller

namespace modeller {

// Reads a project file into the emptied document (an empty file reads nothing): false on any
// failure, with nothing reported; `refusal`, when given, gets the object and the value out of its
// range in a user's words when that was what failed (empty for other failures).
bool LoadDocumentFromFile(CKelviaDoc& doc, const std::string& path, std::string* refusal = nullptr);
// Writes the document to a new file beside `path` and renames it over the old one only when
// everything was written: a failure leaves the old file as it was. False on failure.
bool StoreDocumentToFile(CKelviaDoc& doc, const std::string& path);

}  // namespace modeller
