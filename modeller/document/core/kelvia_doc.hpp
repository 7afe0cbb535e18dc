// The project document: one thermal model (the package root and the project objects) with its
// settings, the editing state and the change notification that every edit passes through.
// Entry points: InitNewDocument, DeleteContents, NotifyUpdate / HoldUpdates / ReleaseUpdates,
// OnIdle. It is the model's current document while it is installed (CurrentDocumentScope).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/files/external_file_settings.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/document/app/program_version.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/tree/mates.hpp"

namespace modeller {

class CKelviaDoc : public IModelDocument, public common::IDocumentPath, public IUpdateListener, public IIdleListener {
 public:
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

  // Change notification. Held levels nest without limit; each hold needs its release.
  void NotifyUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  void HoldUpdates() override;
  void ReleaseUpdates(bool send) override;
  std::size_t HoldDepth() const { return held_.size(); }
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  void OnIdle() override;
  CListenerList& DocListeners() { return listeners_; }

  // Path and title.
  void SetPathName(const std::string& path);
  std::string GetPathName() const override { return path_; }
  const std::string& GetProjectName() const { return name_; }
  const std::string& GetProjectFolder() const { return folder_; }
  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  // The full path a file setting stands for, built against the project file's path.
  std::string GetProjectFilePath(const std::string& setting) const;
  // The shortest setting that stands for the path (the inverse of GetProjectFilePath).
  std::string MakeProjectRelativePath(const std::string& path) const;

  // Trees and state.
  CPackageObj* GetRoot() const { return root_.get(); }
  CContainerObj* GetProjectObjects() const { return project_objects_.get(); }
  CNodeObj* GetCurrentObject() const { return current_; }
  CGroupObj* GetInsertionGroup() const { return insertion_group_; }
  void SetInsertionGroup(CGroupObj* group) { insertion_group_ = group; }
  std::int32_t GetEditMode() const { return edit_mode_; }
  CNodeObj* FindObjectById(const GUID& id) const;
  double GetLargestEnclosureSize() const;
  double GetTemperatureFloor();
  // The OR and the AND of the node flags over the active container's subtree (last idle pass).
  std::uint32_t ActiveFlagsOr() const { return active_or_; }
  std::uint32_t ActiveFlagsAnd() const { return active_and_; }

  std::vector<Ref<CMateAnchor>>& Mates() { return mates_; }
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
  void SetManipulating(bool on) { manipulating_ = on; }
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
  bool HasRoomSettings() override { return false; }
  bool IsRoomFixedId(const GUID& id) override;
  bool ReportIncludesObject(const std::string& path_name) override;
  common::CTexturesLibsContainer* GetTexturesContainer() override { return textures_; }
  void SetTexturesContainer(common::CTexturesLibsContainer* textures) { textures_ = textures; }

 private:
  void RecomputeActiveContainer();
  void SetupNewEnclosureSides();
  void RefreshActiveFlags();

  CAppContext& app_;
  std::string folder_;  // ends in '/'
  std::string name_;
  std::string path_;
  bool modified_ = false;

  CListenerList listeners_;
  std::vector<std::uint64_t> held_;  // one word per open level, innermost last

  std::int32_t edit_mode_ = 0;
  bool ready_ = false;
  bool object_dialog_open_ = false;
  bool manipulating_ = false;
  bool replacing_model_ = false;
  bool initialising_ = false;
  bool backup_on_save_ = false;

  Ref<CPackageObj> root_;
  Ref<CContainerObj> project_objects_;
  CGroupObj* active_ = nullptr;
  CGroupObj* insertion_group_ = nullptr;
  CNodeObj* current_ = nullptr;
  std::uint32_t active_or_ = 0;
  std::uint32_t active_and_ = node_flags::kOwnMask;

  std::vector<Ref<CMateAnchor>> mates_;
  Ref<CMateAnchor> pending_mate_;

  std::uint32_t file_version_ = kProgramVersion;
  std::uint32_t update_version_ = kProgramVersion;
  std::uint32_t last_auto_save_ = 0;
  common::CTexturesLibsContainer* textures_ = nullptr;
};

}  // namespace modeller
