#include "modeller/app/app_obj.hpp"

#include "platform/com/class_registry.hpp"

#include "modeller/app/study_run.hpp"

#include <sys/sysinfo.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "common/files/file_ops.hpp"
#include "common/units/unit_listeners.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/app/system_report.hpp"
#include "modeller/profile/units_profile.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/forms/packages/register_package_forms.hpp"
#include "modeller/forms/boards/board_form_registry.hpp"
#include "modeller/forms/boards/pcb_layout_form.hpp"
#include "modeller/forms/datacentre/register_datacentre_forms.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/forms/props/register_forms.hpp"
#include "modeller/app/network_solver_servers.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"
#include "modeller/imports/rack-objects/rack_from_record.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/project-io/old-format/old_project_format.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/reports/board_report_rtf.hpp"

namespace modeller {

RunFolder::RunFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/~tq-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("Unable to create the run folder " + pattern);
  path_ = pattern + "/";
}

RunFolder::~RunFolder() { common::DeleteFolderTree(path_.substr(0, path_.size() - 1)); }

namespace {

std::int64_t TotalMemoryMB() {
  struct sysinfo info {};
  if (::sysinfo(&info) != 0) return 0;
  return static_cast<std::int64_t>(info.totalram) * info.mem_unit / (1024 * 1024);
}

}  // namespace

CAppObj::CAppObj(const ProgramPaths& paths, IProfileStore* store)
    : paths_(paths),
      store_(store),
      profile_(paths.version),
      support_(context_, [this] { return session_ ? session_->OpenDocument() : nullptr; }, context_.TempFolder(),
               [this](const std::string& path) {
                 return WriteSystemReport(path, static_cast<int>(static_cast<std::uint32_t>(paths_.version) >> 24),
                                          paths_.VersionsText(), profile_.FormatCommandStatistics());
               },
               store != nullptr && !store->Folder().empty() ? store->Folder() + "/support/" : std::string()) {
  script_hooks_ = std::make_unique<ScriptFormHooks>();
  RegisterParametricKinds();
  RegisterBoardKinds();
  RegisterStudyKinds();
  RegisterPackageKinds();
  RegisterDataCentreKinds();
  InstallDataCentreServices(context_.Services());
  InstallOldProjectReader(context_.Services());
  InstallRackMaker(context_.Services());
  RegisterPropertyForms();
  RegisterParametricForms(context_.Services());
  RegisterPackageForms(context_.Services(), [this] { return chips_.get(); });
  RegisterBoardForms(context_.Services());
  context_.Services().boardReportText = [](const std::string& name, const CPcbLayout& layout, const common::CUnitsTable& units) {
    return layout.board ? BuildBoardReportRtf(name, *layout.board, layout.components, units) : std::string();
  };
  RegisterDataCentreForms(context_.Services());
  servers_ = std::make_unique<NetworkSolverServers>(profile_);
  solver_servers_ = servers_.get();
  if (store_) {
    LoadAppProfile(*store_, paths_.version, profile_);
    LoadUnitsTable(*store_, context_.Units());
  }
  profile_.FillPreferences(context_.Preferences());
  context_.SetPrompt(&prompt_);
  context_.quietMessages = false;
  context_.programFolder = paths_.folder;
  host_.solverPath = paths_.solver;
  host_.doubleSolverPath = paths_.doubleSolver;
  host_.programFolder = paths_.folder;
  host_.machine.diskFreeKB = [](const std::string& path) { return common::GetDiskFreeKB(path); };
  host_.machine.totalMemoryMB = TotalMemoryMB();
  host_.support = &support_;
  host_.check = &run_check_;
  host_.reports = &reports_;
  host_.supportAddress = profile_.supportAddress;
  chips_ = CreateChipsManager([this]() -> common::IUserPrompt& { return context_.Prompt(); });
  chips_->LoadLibraries(profile_.icPackageLibraries);
  chips_->OnFilesChanged([this](const std::vector<std::string>& paths) { profile_.icPackageLibraries = paths; });
  dc_ = std::make_unique<CDCManager>([this]() -> common::IUserPrompt& { return context_.Prompt(); });
  dc_->LoadLibraries(profile_.dcLibraries);
  const auto library = [this](LibraryUiKind kind, std::string& path) {
    return std::make_unique<CKelviaLibUi>(
        std::move(kind), path, [this]() -> common::IUserPrompt& { return context_.Prompt(); },
        [this](std::uint64_t hint) {
          // The open project hears of its libraries first (it leaves library mode on closing).
          if (CKelviaDoc* doc = session_ ? session_->OpenDocument() : nullptr) doc->OnUpdate(nullptr, hint, nullptr);
          context_.Broadcast(nullptr, hint, nullptr);
        });
  };
  objects_library_ = library(ObjectsLibraryKind(context_.TempFolder(), context_.Preferences().libraryUndoDepth),
                             profile_.objectsLibrary);
  pcb_library_ = library(PcbComponentsLibraryKind(), profile_.pcbComponentsLibrary);
  materials_library_ = library(MaterialsLibraryKind(), profile_.materialsLibrary);
  context_.objectsLibrary = [this] { return dynamic_cast<CObjLib*>(objects_library_->Library()); };
  for (CKelviaLibUi* l : {objects_library_.get(), pcb_library_.get(), materials_library_.get()}) l->ReopenLibrary();
  for (CKelviaLibUi* l : {objects_library_.get(), materials_library_.get()})
    if (!l->IsOpen()) l->OnNewLibrary();
  paintings_ = std::make_unique<CMruPainting>(context_, profile_);
  paintings_->Load();
  // Asked with the other libraries before the project is replaced or the program closes.
  questions_.AddLibraryQuestion([this] { return SaveModifiedLibraries(); });
}

bool SessionRunCheck::CheckModelForRun(bool quiet, int& refusal) {
  if (!app_.HasSession()) return true;
  return app_.Session().Checks().CheckModelForRun(quiet || app_.Host().scriptRunning, refusal);
}

bool CAppObj::SaveModifiedLibraries() {
  if (chips_->SaveModified(profile_.icPackageLibraries) == 0) return false;
  if (dc_->SaveModified(profile_.dcLibraries) == 0) return false;
  for (CKelviaLibUi* l : {objects_library_.get(), pcb_library_.get(), materials_library_.get()})
    if (!l->QuerySaveLibrary()) return false;
  return true;
}

CAppObj::~CAppObj() {
  script_dialog_.reset();  // its commit ends on the session's document
  study_.reset();
  session_.reset();
  FlushLog();
}

void CAppObj::SaveProfile() {
  if (store_) SaveAppProfile(*store_, paths_.version, paths_.folder, profile_);
}

bool CAppObj::ShowUnitsSetup() {
  common::NotifyUnitsChanging();
  if (!runUnitsSetup || !runUnitsSetup()) return false;
  OnUnitsTableChanged();
  common::NotifyUnitsChanged();
  return true;
}

void CAppObj::OnUnitsTableChanged() {
  context_.Broadcast(nullptr, doc_hints::kUnits, nullptr);
  if (store_) SaveUnitsTable(*store_, context_.Units());
}

const CIdfLoaderClass& CAppObj::IdfLoaderClass() {
  if (!idf_loader_) idf_loader_ = std::make_unique<CIdfLoaderClass>(paths_.crestleLibrary, com::ClassRegistryPath());
  return *idf_loader_;
}

const CMeshfordModule& CAppObj::Meshford() {
  if (!meshford_) meshford_ = std::make_unique<CMeshfordModule>(paths_.meshfordLibrary);
  return *meshford_;
}

void CAppObj::CloseSession() {
  study_.reset();
  session_.reset();
}

StudyRun& CAppObj::Study() {
  if (!study_) study_ = std::make_unique<StudyRun>(*this);
  return *study_;
}

ProjectSession& CAppObj::Session() {
  if (!session_) {
    session_ = std::make_unique<ProjectSession>(context_, run_folder_.Path(), host_);
    session_->beforeClose = [this](CKelviaDoc& doc) {
      if (study_) study_->ProjectClosing(doc);
      support_.AddSupportReport(doc);
    };
    session_->New();
  }
  return *session_;
}

bool CAppObj::FlushLog() {
  if (log_file_.empty()) return false;
  const std::string& log = context_.Log();
  if (flushed_ >= log.size()) return true;
  std::FILE* f = std::fopen(log_file_.c_str(), "a");
  if (!f) return false;
  const std::string pending = log.substr(flushed_);
  const bool ok = std::fwrite(pending.data(), 1, pending.size(), f) == pending.size();
  const bool closed = std::fclose(f) == 0;
  flushed_ = log.size();  // written or not, these lines are not written twice
  return ok && closed;
}

}  // namespace modeller
