// One open project with what its commands need headless: the document, its grid and elements,
// the solver input parts, the run and its monitor feed. The commands of the menus and of a
// script call these operations; a window adds only what it shows.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "modeller/checks/model_checks.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/solver-input/jex-file/solver_input_parts.hpp"
#include "modeller/solver-run/control/doc_run.hpp"
#include "modeller/solver-run/control/run_end.hpp"

namespace modeller {

class ProjectSession {
 public:
  // An empty document on `app`; New or Open fills it. The run uses `run_folder` (ending with a
  // separator) and `host` (the application's side of a run).
  ProjectSession(CAppContext& app, const std::string& run_folder, RunHost& host);
  // A solver still running is aborted and reaped before anything of the project goes.
  ~ProjectSession();
  ProjectSession(const ProjectSession&) = delete;
  ProjectSession& operator=(const ProjectSession&) = delete;

  // A new empty project, as File > New makes it.
  void New();
  // False, with a new empty project in its place, when the file cannot be read.
  bool Open(const std::string& path);
  // Relative paths are taken from the current folder.
  bool Save(const std::string& path);
  // The project's JSON form, indented by 4, characters beyond ASCII as they are.
  bool WriteJson(const std::string& path) const;

  // Grid and solver elements brought up to date; the cell count, or nothing without a grid.
  std::optional<double> UpdateGrid();
  // The checks, then the input set under `base` (".tsk", ".grd", ...): false when refused.
  bool Export(const std::string& base);
  // Start or restart (from the fields file given): false when the run was refused or did not
  // start; RefusalText then says why when it can.
  bool Start(bool restart, const std::string& restart_fields = {});
  std::string RefusalText() const;
  // A restart from the fields the last run left, with the same settings (its pass limit among
  // them), as Solve > Restart does with that file chosen: false when there are none or the run
  // did not start. A run stopped at its limit whose end the user answered with Continue does
  // this at its end (WaitForEnd), the outcome of the run that stopped staying the last one.
  bool Continue();
  // The settings keep the run's fields and the last run left them.
  bool CanContinue() const;
  // Start's checks, then the run folder for a solver server (see DocumentRun::PrepareRemoteRun).
  bool PrepareRemoteRun(bool restart, const std::string& restart_fields, RemoteRunFolder& target) {
    return doc_run_->PrepareRemoteRun(restart, restart_fields, target) == 1;
  }

  bool IsSolverRunning() const { return run_->IsRunning(); }
  // A run was started and its end has not been taken yet (it may have ended meanwhile).
  bool RunPending() const { return !run_taken_; }
  long SolverPid() const { return static_cast<long>(run_->Pid()); }
  // Waits up to `limit` for the run to end; after an end the project takes it (monitor data,
  // project copy, outcome told or handed over). True when a run ended in that time.
  bool WaitForEnd(std::chrono::milliseconds limit);
  bool Stop() { return run_->Stop(); }
  bool SaveNow() { return run_->SaveNow(); }
  // Solving of temperatures on or off at the solver's next pass (written only while it runs).
  bool ToggleHeat() { return run_->ToggleHeat(); }
  bool HeatOn() const { return run_->HeatOn(); }
  // The solver's low priority, kept for later runs.
  void ToggleYield() { run_->ToggleYield(); }
  bool YieldShown() const { return run_->YieldShown(); }
  // Kills the solver and reaps it; the end is taken as any other, here: a caller that waits for
  // the end (a batch) hands it on itself.
  bool Abort();
  // How the last run ended; nothing before a run ended or when its output could not be read.
  const std::optional<RunOutcome>& LastOutcome() const { return outcome_; }

  // Called before a project closes (another opened, a new one, the session's end).
  std::function<void(CKelviaDoc&)> beforeClose;
  // Shows a run's plot file when the user asks to see the computed results (none: not offered
  // a viewer, as in runs without windows).
  std::function<void(const std::string& plot)> openResult;

  CKelviaDoc& Document() { return *doc_; }
  CKelviaDoc* OpenDocument() const { return doc_.get(); }
  DocumentRun& Run() { return *doc_run_; }
  CDocGrid& Grid() { return *grid_; }
  // The project's model check (its findings live in the document's check settings).
  CModelChecks& Checks() { return *checks_; }

 private:
  void Begin();  // the empty document and its grid side, before New or Open fills it
  void Build();  // the parts that hold on to the document's contents, after New or Open
  void Drop();

  CAppContext& app_;
  std::string run_folder_;
  RunHost& host_;
  std::unique_ptr<CKelviaDoc> doc_;
  std::unique_ptr<CDocGrid> grid_;
  std::unique_ptr<CModelChecks> checks_;
  std::unique_ptr<CDocSolverInputParts> parts_;
  std::unique_ptr<MonitorFeed> feed_;
  std::unique_ptr<SolverRun> run_;
  std::unique_ptr<DocumentRun> doc_run_;
  bool run_taken_ = true;  // the last run's end has been handled
  std::optional<RunOutcome> outcome_;
};

}  // namespace modeller
