#include "modeller/document/core/kelvia_doc.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>

#include "modeller/document/core/project_component_types.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/tree/tree_walk.hpp"

namespace modeller {

namespace {

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Position of the file name in a path (after the last '/').
std::size_t NameStart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// Position of the extension's dot in a path, or its size when the name has none.
std::size_t ExtensionStart(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  return dot == std::string::npos || dot < NameStart(path) ? path.size() : dot;
}

CNodeObj* FindById(CNodeObj* node, const GUID& id) {
  if (node == nullptr) return nullptr;
  if (node->GetId() == id) return node;
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
      if (CNodeObj* found = FindById(group->GetChildAt(i), id)) return found;
  return nullptr;
}

}  // namespace

CKelviaDoc::CKelviaDoc(CAppContext& app) : app_(app) {
  last_auto_save_ = app_.TickCount();
  app_.IdleListeners().Add(this);
  pending_mate_.reset(new CMateAnchor);
  const std::int32_t number = app_.NextDocumentNumber();
  auto step_file = [number](int i) {
    std::string name = "~undo-" + std::to_string(i);
    if (number > 0) name += "." + std::to_string(number);
    return name + ".dat";
  };
  undo_ = std::make_unique<common::UndoSnapshotStore>(app_.TempFolder(), step_file(0), step_file(1),
                                                       app_.Preferences().undoDepth);
}

CKelviaDoc::~CKelviaDoc() {
  app_.IdleListeners().Remove(this);
  dialogs_.DiscardCommit();
  DeleteContents();
}

// --- life of a project ---------------------------------------------------------------------

void CKelviaDoc::InitNewDocument() {
  initialising_ = true;
  DeleteContents();
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  SetPathName((cwd.empty() ? std::string(".") : cwd) + "/" + kUntitled + kProjectExtension);
  CreateOwnedParts();
  current_ = root_.get();
  SetNodeFlagsRecursive(root_.get(), node_flags::kCurrent, 0);
  RecomputeActiveContainer();
  FinishDocumentSetup();
  SetupNewEnclosureSides();
  NotifyUpdate(nullptr, doc_hints::kPropertiesDone, nullptr);
  if (app_.addNewProjectBoard) {
    // Part of the new project: no step, nothing to save.
    inserting_pcb_ = true;
    app_.addNewProjectBoard(*this);
    inserting_pcb_ = false;
  }
  modified_ = false;
  initialising_ = false;
}

void CKelviaDoc::AdoptTrees() {
  if (root_) root_->SetDocument(this);
  if (project_objects_) project_objects_->SetDocument(this);
}

common::Persistent* CKelviaDoc::GetStudyObject(StudySlot slot) {
  auto& study = studies_[static_cast<std::size_t>(slot)];
  if (!study) study = NewProjectStudy(slot);
  return study.get();
}

void CKelviaDoc::CreateOwnedParts() {
  root_.reset(new CPackageObj);
  root_->SetDocument(this);
  const auto& size = app_.Preferences().defaultModelSize;
  const double s[3] = {size[0], size[1], size[2]};
  root_->Create(s);
  project_objects_.reset(new CContainerObj);
  project_objects_->SetDocument(this);
  project_objects_->SetName(kProjectObjectsName);
  component_types_ = NewProjectComponentTypes();
  const CAppPreferences& prefs = app_.Preferences();
  history_ = std::make_unique<CDocHistory>();
  history_->Reset(prefs.defaultModelSize);
  global_ = std::make_unique<CGlobalSettings>(&prefs, this);
  project_ = std::make_unique<CProjectSettings>(this);
  solver_ = std::make_unique<CSolverSettings>(&prefs);
  properties_ = std::make_unique<CDocProperties>();
  errors_ = std::make_unique<CModelErrorSettings>();
  room_ = std::make_unique<CRoomSettings>();
  ref_points_ = std::make_unique<CRefPoints>(this);
  monitor_ = std::make_unique<CMonitorData>();
  root_->InitForDocument(*this);
  edit_mode_ = 0;
  current_ = nullptr;
  RecomputeActiveContainer();
}

void CKelviaDoc::SetupNewEnclosureSides() {
  CEnclosureObj* enclosure = root_->GetEnclosure();
  CESideObj* fan_side = enclosure->GetSideOf(2, 0);
  fan_side->SetSideKind(kPropsEFN);
  if (auto* fan = static_cast<CProps_EFN*>(fan_side->FindSideProps(kPropsEFN))) {
    fan->flowSpec = 1;
    fan->velocity = 2.0;
  }
  fan_side->GetSideComp()->SetFlags(0, node_flags::kHidden);
  CESideObj* open_side = enclosure->GetSideOf(2, 1);
  open_side->SetSideKind(kPropsEOP);
  open_side->GetSideComp()->SetFlags(0, node_flags::kHidden);
  for (int axis = 0; axis < 2; ++axis)
    for (int end = 0; end < 2; ++end)
      if (auto* wall = static_cast<CProps_EWP*>(enclosure->GetSideOf(axis, end)->FindSideProps(kPropsEWP)))
        wall->useDocumentAmbient = 1;
  enclosure->GetSideOf(1, 0)->SetSideKind(kPropsECY);
  enclosure->GetSideOf(1, 1)->SetSideKind(kPropsECY);
}

void CKelviaDoc::FinishDocumentSetup() {
  UpdaterContext context;
  context.root = root_.get();
  context.projectObjects = project_objects_.get();
  context.hasGlobalSettings = global_ != nullptr;
  context.ambientPressure = global_ ? global_->fPressure : 0.0;
  context.fluidDensity = global_ ? global_->GetDensity() : 1.0;
  context.runBatch = app_.runBatch;
  // An old board group being replaced: as its own command would, its board becomes current.
  context.nodeLeaving = [this](CNodeObj* node) {
    if (current_ == node) SelectParentObject();
    NotifyUpdate(nullptr, ForgetPointersInto(node), nullptr);
  };
  HoldUpdates();
  last_updaters_ = RunLoadTimeUpdaters(context, update_version_);
  ReleaseUpdates(true);
  HoldUpdates();
  backup_on_save_ = true;
  ready_ = true;
  object_dialog_open_ = false;
  NotifyUpdate(nullptr, doc_hints::kDocumentReset, nullptr);
  ReleaseUpdates(true);
}

void CKelviaDoc::DeleteContents() {
  disabled_count_ = -1;
  if (std::function<void()> cancel = std::exchange(cancel_sync_dialog_, nullptr)) cancel();
  if (std::function<void()> cancel = dialogs_.TakeCancel(); cancel && object_dialog_open_)
    cancel();
  if (std::function<void()> cancel = std::exchange(cancel_settings_sheet_, nullptr)) cancel();
  HoldUpdates();
  // The library stays open for the next project; its snapshots no longer reach this one.
  if (CObjLib* library = GetEditedLibrary(); library != nullptr && library->GetDocument() == this) {
    library->SetDocument(nullptr);
    library->GetRoot()->SetDocument(nullptr);
  }
  edited_library_ = nullptr;
  place_steps_.clear();
  ready_ = false;
  object_dialog_open_ = false;
  dialogs_.Forget();
  inserting_pcb_ = false;
  ClearHistory();
  {
    // Nodes announce their destruction to the document of their tree.
    replacing_model_ = true;
    current_ = nullptr;
    active_ = nullptr;
    insertion_group_ = nullptr;
    components_ = nullptr;
    DiscardSelectionState();
    // The monitor data, reference points and studies point into the trees: they go first.
    for (auto& study : studies_) study.reset();
    monitor_.reset();
    ref_points_.reset();
    root_.reset();
    project_objects_.reset();
    global_.reset();
    project_.reset();
    solver_.reset();
    properties_.reset();
    errors_.reset();
    room_.reset();
    history_.reset();
    replacing_model_ = false;
    // Last first, as they were taken.
    while (!mates_.empty()) mates_.pop_back();
    pending_mate_->Clear();
  }
  folder_.clear();
  name_.clear();
  path_.clear();
  edit_mode_ = 0;
  std::uint64_t word = held_.back();
  held_.clear();
  if (word != 0) NotifyUpdate(nullptr, word, nullptr);
}

bool CKelviaDoc::OpenProject(const std::string& path) {
  std::string refusal;
  if (!LoadDocumentFromFile(*this, path, &refusal) || !root_ || !project_objects_) {
    InitNewDocument();
    open_refusal_ = std::move(refusal);
    return false;
  }
  open_refusal_.clear();
  SetPathName(path);
  FinishDocumentSetup();
  modified_ = false;
  return true;
}

bool CKelviaDoc::SaveProject(const std::string& path) {
  if (!StoreDocumentToFile(*this, path)) {
    if (!app_.quietMessages) common::ShowErrorMessage(app_.Prompt(), "Unable to save the project to " + path + ".");
    return false;
  }
  SetPathName(path);
  modified_ = false;
  return true;
}

// --- notification --------------------------------------------------------------------------

void CKelviaDoc::NotifyUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) {
  disabled_count_ = -1;
  // Marks changed outside any step and any undo (a selection, a branch opened in the tree): the
  // present is no longer the state the last step or undo left, which a step of fields takes from.
  constexpr std::uint64_t kMarks =
      doc_hints::kObjectProps | doc_hints::kCurrentData | doc_hints::kCurrentObject | doc_hints::kActiveContainer;
  if ((hint & kMarks) != 0 && !releasing_ && rounds_open_ == 0 && history_nesting_ == 0 && !undoing_)
    field_steps_.Strayed();
  if (rounds_open_ == 0) ++notice_round_;
  if (held_.empty()) {
    OnUpdate(sender, hint, object);
    app_.Broadcast(sender, hint, object);
    return;
  }
  held_.back() |= hint;
  // A destroyed node must reach its listeners while it still exists: holding the hint would
  // hand them a dangling pointer later.
  if ((hint & doc_hints::kNodeDestroyed) != 0 && object != nullptr) {
    OnUpdate(sender, doc_hints::kNodeDestroyed, object);
    app_.Broadcast(sender, doc_hints::kNodeDestroyed, object);
  }
}

void CKelviaDoc::HoldUpdates() { held_.push_back(held_.empty() ? 0 : held_.back()); }

void CKelviaDoc::ReleaseUpdates(bool send) {
  if (held_.empty()) return;
  const std::uint64_t word = held_.back();
  held_.pop_back();
  if (!send) return;
  // What was held was judged as it was told.
  const bool releasing = std::exchange(releasing_, true);
  NotifyUpdate(nullptr, word, nullptr);
  releasing_ = releasing;
}

void CKelviaDoc::OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) {
  if ((hint & doc_hints::kObjectsLibraryClosing) != 0) LeaveLibraryEdit();
  if ((hint & (doc_hints::kGeometry | doc_hints::kObjects | doc_hints::kTree)) != 0 && active_ != nullptr)
    active_->RenewSerial();
  if ((hint & doc_hints::kNodeDestroyed) != 0 && object != nullptr) {
    if (object == insertion_group_) {
      insertion_group_ = nullptr;
      if (!replacing_model_ && active_ != nullptr && active_ != object) insertion_group_ = active_;
    }
    if (object == current_) current_ = nullptr;
    if (object == active_) active_ = nullptr;
    if (object == components_) components_ = nullptr;
    if (ref_points_ && ref_points_->attached == object) ref_points_->Reset();
    field_steps_.Forget(object);
  }
  listeners_.NotifyUpdate(sender, hint, object);
}

void CKelviaDoc::OnIdle() {
  const CAppPreferences& prefs = app_.Preferences();
  const std::uint32_t now = app_.TickCount();
  if (prefs.autoSave && ready_ && !object_dialog_open_ && !manipulating_ && modified_ &&
      now - last_auto_save_ > static_cast<std::uint64_t>(prefs.autoSavePeriod) * 1000u && app_.postSaveCommand) {
    if (app_.postSaveCommand()) last_auto_save_ = now;
  }
  RefreshActiveFlags();
}

void CKelviaDoc::RefreshActiveFlags() {
  if (active_ == nullptr) return;
  std::uint32_t any = 0, all = node_flags::kOwnMask;
  std::function<void(CNodeObj*)> visit = [&](CNodeObj* node) {
    std::uint32_t flags = node->GetFlags();
    if (IsRoomFixedId(node->GetId())) flags &= ~node_flags::kDisabled;
    any |= flags;
    all &= flags;
    if (CGroupObj* group = node->AsGroupObj())
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i) visit(group->GetChildAt(i));
  };
  visit(active_);
  active_or_ = any;
  active_and_ = all;
}

// --- path ----------------------------------------------------------------------------------

void CKelviaDoc::SetPathName(const std::string& path) {
  const std::size_t name_at = NameStart(path);
  const std::size_t ext_at = ExtensionStart(path);
  folder_ = path.substr(0, name_at);
  name_ = path.substr(name_at, ext_at - name_at);
  // The name in the letter case the file system reports.
  std::error_code ec;
  const std::filesystem::path dir(folder_.empty() ? "." : folder_);
  if (std::filesystem::is_directory(dir, ec)) {
    const std::string wanted = path.substr(name_at);
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      const std::string found = entry.path().filename().string();
      if (EqualNoCase(found, wanted)) {
        name_ = found.substr(0, ExtensionStart(found));
        break;
      }
    }
  }
  path_ = folder_ + name_ + path.substr(ext_at);
}

std::string CKelviaDoc::GetProjectFilePath(const std::string& setting) const {
  if (setting.empty()) return path_;
  if (setting[0] == '.') return path_.substr(0, ExtensionStart(path_)) + setting;
  if (setting.find('/') == std::string::npos) return folder_ + setting;
  return setting;
}

std::string CKelviaDoc::MakeProjectRelativePath(const std::string& path) const {
  if (EqualNoCase(path, path_)) return {};
  const std::size_t ext = ExtensionStart(path);
  if (EqualNoCase(path.substr(0, ext), path_.substr(0, ExtensionStart(path_)))) return path.substr(ext);
  if (!folder_.empty() && EqualNoCase(path.substr(0, NameStart(path)), folder_)) return path.substr(NameStart(path));
  return path;
}

// --- trees ---------------------------------------------------------------------------------

void CKelviaDoc::RecomputeActiveContainer() {
  UpdateActiveContainer();
  if (insertion_group_ == nullptr) SetInsertionGroup(nullptr);
  // Without a selected group, new objects go into the active container.
  if (insertion_group_ == nullptr) insertion_group_ = active_;
}

CNodeObj* CKelviaDoc::FindObjectById(const GUID& id) const { return FindById(root_.get(), id); }

double CKelviaDoc::GetLargestEnclosureSize() const {
  if (!root_) return 0.0;
  double size[3];
  root_->GetSize(size);
  return std::max({std::fabs(size[0]), std::fabs(size[1]), std::fabs(size[2])});
}

double CKelviaDoc::GetTemperatureFloor() { return std::max(0.0, GetAmbientTemperature() - 1.0); }

bool CKelviaDoc::GetRootPackageSize(double size[3]) {
  if (!root_) return false;
  root_->GetSize(size);
  return true;
}

ContainerKind CKelviaDoc::GetContainerKind(const CNodeObj* object) {
  if (object == nullptr) return ContainerKind::None;
  if (root_ && (object == root_.get() || object->IsDescendantOf(root_.get()))) return ContainerKind::Model;
  if (project_objects_ && (object == project_objects_.get() || object->IsDescendantOf(project_objects_.get())))
    return ContainerKind::ProjectObjects;
  if (CContainerObj* library = GetLibraryEditObject(); library != nullptr && (object == library || object->IsDescendantOf(library)))
    return ContainerKind::LibraryObject;
  return ContainerKind::None;
}


void CKelviaDoc::SetObjectDisabled(CNodeObj* node, bool disable) {
  if (node == nullptr) return;
  disabled_count_ = -1;
  if (disable) {
    SetNodeFlagsRecursive(node, node_flags::kDisabled, 0);
  } else {
    SetNodeFlagsRecursive(node, 0, node_flags::kDisabled);
    // Imported bodies do not follow edits while disabled: their geometry is rebuilt now.
    CImpObjUpdater updater;
    updater.Collect(node);
    updater.Run(app_.runBatch);
  }
  NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
}

// Without settings objects (between DeleteContents and the next project) the model sees the
// preferences' conditions.
double CKelviaDoc::GetMinObjectSize() { return project_ ? project_->minObjectSize : 1e-6; }
bool CKelviaDoc::IsTransient() {
  return solver_ ? solver_->IsTransient() : app_.Preferences().temporalBehaviour == 1;
}
bool CKelviaDoc::HasGlobalSettings() { return global_ != nullptr; }
double CKelviaDoc::GetAmbientTemperature() {
  return global_ ? global_->fTemperature : app_.Preferences().defaultAmbientTemperature;
}
double CKelviaDoc::GetAmbientPressure() {
  return global_ ? global_->fPressure : app_.Preferences().defaultAmbientPressure;
}
std::int32_t CKelviaDoc::GetTurbulenceModel() { return global_ ? global_->nTurbModel : 5; }
double CKelviaDoc::GetKinematicViscosity() { return global_ ? global_->GetKinematicViscosity() : 1.5e-5; }
double CKelviaDoc::GetFluidConductivity() { return global_ ? global_->GetFluidConductivity() : 0.026; }
bool CKelviaDoc::IsRoomFixedId(const GUID& id) {
  return HasRoomSettings() && (id == kRoomFloorId || id == kRoomCeilingId);
}
bool CKelviaDoc::ReportIncludesObject(const std::string& path_name) {
  return project_ && project_->ReportFile().IncludesObject(path_name);
}

common::CTransform CKelviaDoc::GetObjectTransform(CNodeObj* node) {
  common::CTransform t;
  if (node != nullptr && active_ != nullptr) GetRelativeTransform(t, node, active_);
  return t;
}

bool CKelviaDoc::GetLocalVertex(CNodeObj* node, std::int32_t index, Point3& out) {
  CCompObj* comp = node ? node->AsCompObj() : nullptr;
  if (comp == nullptr || comp->GetGeometry() == nullptr) return false;
  TRefPoint p;
  if (!comp->GetGeometry()->GetRefPoint(index, p)) return false;
  for (int i = 0; i < 3; ++i) out[i] = p.point[i];
  return true;
}

void CKelviaDoc::SetRelativeTransform(CNodeObj* node, const common::CTransform& transform) {
  // The node's own transform that gives it `transform` relative to the active container.
  common::CTransform parent;
  if (node->GetParent() != nullptr) GetRelativeTransform(parent, node->GetParent(), active_);
  parent.Invert();
  common::CTransform local;
  local.SetProduct(parent, transform);
  node->SetTransform(local);
}

void CKelviaDoc::MoveObjectTo(CNodeObj* node, const common::CTransform& transform) {
  if (node == nullptr || active_ == nullptr) return;
  if (node != current_) SetCurrentObject(node, false, true, true);
  PlaceCurrentObject(transform);
}

namespace {

// Ends the walk at the first enabled fan that drives air.
struct WorkingFanFinder : INodeProcessor {
  bool found = false;
  std::int32_t Process(const NodeVisit& visit) override {
    CCompObj* comp = visit.node->AsCompObj();
    if (comp == nullptr || comp->HasFlags(node_flags::kDisabled) || (visit.ancestor_or & node_flags::kDisabled) != 0)
      return 1;
    const CModelProps* set = comp->GetProps();
    found = set != nullptr && (set->GetKind() == kPropsFAN || set->GetKind() == kPropsEFN) && set->IsWorkingFan();
    return found ? 0 : 1;
  }
};

}  // namespace

bool CKelviaDoc::GetInteriorExtentWithoutFans(double& out) {
  // Without a fan the air moves by buoyancy over the interior's objects, so their extent, not the
  // enclosure's, sets the model's reference size.
  if (!root_ || root_->GetInterior() == nullptr) return false;
  WorkingFanFinder fans;
  CNodeTreeWalker(&fans, false).Walk(root_.get());
  if (fans.found) return false;
  TBox3D box;
  root_->GetInterior()->GetBounds(box, CTransform{});
  if (box.IsEmpty()) return false;
  const TPoint3D size = box.GetSize();
  out = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
  return true;
}

}  // namespace modeller
