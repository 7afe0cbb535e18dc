// The modeller's application object without windows: the programs beside it, its private run
// folder, the document context with the profile's preferences, the log and its file, the
// batch list and the open project. The window layer builds on it; scripts drive it directly.
#pragma once

#include <deque>

#include <functional>
#include <memory>
#include <string>

#include "modeller/profile/app_profile.hpp"
#include "modeller/profile/batch_list.hpp"
#include "modeller/app/close_questions.hpp"
#include "modeller/app/document_dialogs.hpp"
#include "modeller/app/document_reports.hpp"
#include "modeller/app/library_ui.hpp"
#include "modeller/app/log_prompt.hpp"
#include "modeller/app/program_paths.hpp"
#include "modeller/app/shared_model_data.hpp"
#include "modeller/profile/recent_paintings.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/app/idf_loader_class.hpp"
#include "modeller/app/meshford_module.hpp"
#include "modeller/app/support_package.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"
#include "modeller/objects/packages/chips_library.hpp"

namespace modeller {

// "$TMPDIR/~tq-XXXXXX/" made by mkdtemp (unique, never raced), deleted with everything in it
// when it goes.
class RunFolder {
 public:
  RunFolder();  // throws std::runtime_error when no folder can be made
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::string& Path() const { return path_; }  // with its trailing '/'

 private:
  std::string path_;
};

// What became of a command a script gave by its number.
enum class ScriptCommandOutcome { kRan, kUnknown, kDisabled };

class CAppObj;
class NetworkSolverServers;
struct ScriptedDialog;
struct ScriptFormHooks;
class StudyRun;

// The check before a run, on the open project: scripted runs are checked without a question.
class SessionRunCheck final : public IModelRunCheck {
 public:
  explicit SessionRunCheck(CAppObj& app) : app_(app) {}
  bool CheckModelForRun(bool quiet, int& refusal) override;

 private:
  CAppObj& app_;
};

class CMaterialsLib;

class CAppObj : public IMaterialSelector {
 public:
  // The profile is read from `store` when one is given (none: the profile's defaults).
  explicit CAppObj(const ProgramPaths& paths, IProfileStore* store = nullptr);
  // Any solver is aborted and reaped before the run folder goes.
  ~CAppObj() override;
  CAppObj(const CAppObj&) = delete;
  CAppObj& operator=(const CAppObj&) = delete;

  const ProgramPaths& Paths() const { return paths_; }
  const std::string& RunFolderPath() const { return run_folder_.Path(); }
  CAppContext& Context() { return context_; }
  LogPrompt& Prompt() { return prompt_; }
  RunHost& Host() { return host_; }
  // The open project's support package (the Support command puts it beside the project).
  SupportPackage& Support() { return support_; }
  // The runs' report and picture (Host().reports).
  DocumentReports& Reports() { return reports_; }
  CBatchList& Batch() { return batch_; }
  CAppProfile& Profile() { return profile_; }
  // The document's modal dialogs the command rows run, filled by the window layer at start.
  DocumentDialogHooks& DocumentDialogs() { return document_dialogs_; }
  // The model data the model views of every window draw from.
  SharedModelData& ViewsModelData() { return views_model_data_; }
  // Writes the profile into the store it was read from (the end of every run).
  void SaveProfile();
  // The units table changed (Units Setup's OK): every window is told, the profile keeps it.
  void OnUnitsTableChanged();

  void AppendLog(const std::string& text) { context_.AppendLog(text); }
  void SetLogFile(const std::string& path) { log_file_ = path; }
  // Appends what was logged since the last flush to the log file; when the file cannot be
  // opened the lines stay for a later flush, once opened they count as written.
  bool FlushLog();

  // The paintings applied last (the Painting bar's list), from the profile.
  CMruPainting& Paintings() { return *paintings_; }

  // The IC package libraries: the built-in one and those the profile lists, reopened at start.
  CChipsManager& ChipsLibraries() { return *chips_; }
  CDCManager& DCLibraries() { return *dc_; }
  // The user libraries and their file commands: objects (".hdp"), board components (".pcblib")
  // and materials (".mtq"), reopened at start; the objects and materials ones are never without
  // a library, the board components one may be.
  CKelviaLibUi& ObjectsLibrary() { return *objects_library_; }
  CKelviaLibUi& PcbComponentsLibrary() { return *pcb_library_; }
  CKelviaLibUi& MaterialsLibrary() { return *materials_library_; }
  // Offers to save modified libraries and keeps the list to reopen; false: the program stays open.
  bool SaveModifiedLibraries();

  // The STEP and STL module, loaded at its first use and kept for the rest of the process
  // (unloaded when it was not found).
  const CMeshfordModule& Meshford();
  // The IDF import module's loader class, resolved (and registered when missing) at its first
  // use; GetIdfLoaderClsid is zero when the module is not installed.
  const CIdfLoaderClass& IdfLoaderClass();
  CLSID GetIdfLoaderClsid() { return IdfLoaderClass().Clsid(); }

  // The built-in materials catalogue (made on first use, never changed) and the materials
  // library open in its manager (none: null).
  const CMaterialsContainer& BuiltInMaterials();
  CMaterialsLib* MaterialsLibraryOpen() const;
  // The material selection over the catalogue and the open library, starting at the names of
  // the last choices (kept for this run only); on OK the choice, and its names are kept.
  std::optional<MaterialChoice> SelectMaterial(const SelectMaterialRequest& request) override;
  // The windows of the selection (true on OK) and of the materials editor (the material shown
  // first in, the one shown last out), set by the window layer; none: cancelled, not run.
  std::function<bool(CSelectMaterialDlgForm& form)> runSelectMaterial;
  // A script's choices by name, taken in order before the window (a name not listed: cancelled,
  // and the line that asked fails, see scriptLineFailure).
  std::deque<std::string>& ScriptedMaterials() { return scripted_materials_; }
  // A material of that name in the catalogue or the open library.
  bool KnowsMaterial(const std::string& name);
  std::function<const CMaterialObj*(const CMaterialObj* first)> runMaterialsEditor;
  // The Units Setup dialog on the program's units table over the main window, set by the window
  // layer: true on OK (Cancel puts the table back itself); none: cancelled, not shown.
  std::function<bool()> runUnitsSetup;
  // Units Setup as the menu and the dialogs' Units buttons run it: every unit listener told
  // before it opens; on OK the document and the windows told, the table kept in the profile and
  // the listeners told again. False when cancelled: nothing told after the first call.
  bool ShowUnitsSetup();

  // The open project, made on first use (a new empty one).
  ProjectSession& Session();
  bool HasSession() const { return session_ != nullptr; }
  void CloseSession();
  // The run of the open project's optimisation study, made on first use.
  StudyRun& Study();

  // Before a new or opened project replaces the open one (closing false) or the program closes
  // (true): the modified libraries' and the running solver's questions; false when cancelled.
  bool SaveModifiedAll(bool closing) {
    return questions_.SaveModifiedAll(session_.get(), context_.Prompt(), closing);
  }
  CloseQuestions& Questions() { return questions_; }

  // The program's command table as scripts reach it (set by the program; none: every command
  // is unknown).
  std::function<ScriptCommandOutcome(int id)> runCommand;
  // A script's "importwindow" line, to the import window the program opened for the run (none:
  // the line fails, the window was never opened). False and why, or true and what it shows.
  std::function<std::pair<bool, std::string>(const std::vector<std::string>& args)> importWindowLine;
  // The scripted drags of the objects tree ("move" and "copy", see RunTreeMoveLine): copy true
  // for a plain drag. False and why, or true and where the object went.
  std::function<std::pair<bool, std::string>(bool copy, const std::vector<std::string>& args)> treeMoveLine;
  // The scripted "Select Texture"'s lines (command 32937 opens it).
  std::function<std::pair<bool, std::string>(const std::vector<std::string>& args)> texturesLine;
  // The clipboard's text in a run without windows: a script's "clipboard" line fills it.
  std::string clipboardText;
  // Why a step a script line drove could not do what the script asked (empty: it did); the
  // script fails the line with it.
  std::string scriptLineFailure;
  // The property dialog a script opened ("edit"), until it closes.
  std::unique_ptr<ScriptedDialog>& ScriptDialog() { return script_dialog_; }
  // The dialogs the scripted run's command table lends the form lines ("edit selected", "edit"
  // on the package, the probe choice); each empty until the table sets it.
  ScriptFormHooks& ScriptHooks() { return *script_hooks_; }

 private:
  ProgramPaths paths_;
  IProfileStore* store_;
  CAppProfile profile_;
  DocumentDialogHooks document_dialogs_;
  SharedModelData views_model_data_;
  RunFolder run_folder_;  // before the session: it goes after the session's solver is reaped
  CAppContext context_;
  LogPrompt prompt_{context_};
  RunHost host_;
  DocumentReports reports_{*this};
  SessionRunCheck run_check_{*this};
  CBatchList batch_;
  std::unique_ptr<NetworkSolverServers> servers_;  // registered while the application lives
  std::string log_file_;
  std::size_t flushed_ = 0;
  std::unique_ptr<CMeshfordModule> meshford_;
  std::unique_ptr<CIdfLoaderClass> idf_loader_;
  SupportPackage support_;  // before the session, whose closing adds to it
  CloseQuestions questions_;
  std::unique_ptr<CChipsManager> chips_;
  std::unique_ptr<CDCManager> dc_;
  std::unique_ptr<CKelviaLibUi> objects_library_, pcb_library_, materials_library_;
  std::unique_ptr<CMruPainting> paintings_;
  std::unique_ptr<CMaterialsContainer> builtin_materials_;
  std::string last_material_, last_surface_;
  std::deque<std::string> scripted_materials_;
  std::unique_ptr<ProjectSession> session_;
  std::unique_ptr<ScriptFormHooks> script_hooks_;
  std::unique_ptr<ScriptedDialog> script_dialog_;  // goes before the session whose document it edits
  std::unique_ptr<StudyRun> study_;  // goes before the session whose document it runs
};

}  // namespace modeller
