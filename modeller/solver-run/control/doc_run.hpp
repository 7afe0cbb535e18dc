// The document's side of solver runs, as the Solve menu's Start, Restart and Export call it: the
// checks before a run in their order (texture libraries, the restart file, the grid, the model
// check, disk space and memory from the grid's real counts), the recorded run project and time
// the input headers carry, the reason of the last refused run, and the local run itself (Save,
// the project copy, the input set, the report and picture, the start, the monitor log). Also
// the end of the run as the project sees it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/solver-run/control/pre_run_checks.hpp"
#include "modeller/solver-run/control/run_end.hpp"
#include "modeller/solver-run/control/run_services.hpp"
#include "modeller/solver-run/control/solver_run.hpp"
#include "modeller/solver-run/monitor/monitor_events.hpp"

namespace modeller {

// Counts and settings for the resource check: the solver elements are brought up to date and
// prepared first (false when the user cancelled the preparation), the marked ones removed, the
// sun's loads added and the radiation surfaces rebuilt as the global settings ask, the porous
// volumes' side plates rebuilt; then nodes, cells, radiation surfaces and the memory estimate
// are taken over the element tree.
bool EstimateRunResources(CDocGrid& grid, const ElementPreparation& preparation, RunResourceEstimate& out);

// The model time the project's transient run ends at (the monitor's time axis); 0 when the
// project is not transient.
double TransientEndTime(CKelviaDoc& doc);

// The application's side that a run needs.
struct RunHost {
  std::string solverPath, doubleSolverPath;  // beside the modeller; empty when missing
  bool createProjectCopy = true;             // "Create .Solver.hcc on GO"
  bool batchRunning = false, networkBatch = false, optimisationRun = false;
  bool scriptRunning = false;  // a script drives the program: the model check asks nothing
  std::string programFolder;  // where the sibling programs are; empty: the running program's
  MachineResources machine;
  ElementPreparation preparation;
  std::string supportAddress;
  std::function<void()> saveCommand;   // the document's Save command (its outcome is not checked)
  std::function<void()> showMonitor;   // the convergence monitor window
  std::function<void(const std::string&)> objectiveRequest;  // during a study
  IProjectReports* reports = nullptr;
  ISupportPackage* support = nullptr;
  IModelRunCheck* check = nullptr;  // none: the model is not checked
  MonitorEvents* monitorEvents = nullptr;
};

// A run folder written for a solver server: the input set, "batch.dat" naming the folder's
// files relative to it (the server runs the solver in its own copy of the folder), the report
// and picture; and where the results go back to, as the solver settings name them.
struct RemoteRunFolder {
  std::string folder;  // local, ending with a separator
  std::string fields, listing, plot;
  bool savesPlot = false;
};

class DocumentRun {
 public:
  DocumentRun(CDocGrid& grid, ISolverInputParts& parts, SolverRun& run, RunHost& host)
      : grid_(grid), parts_(parts), run_(run), host_(host) {}

  bool HasSolverPrograms() const { return !host_.solverPath.empty() && !host_.doubleSolverPath.empty(); }
  bool IsSolverRunning() const { return run_.IsRunning(); }

  // The Start and Restart commands: while a solver runs they stop it instead (after the user
  // agrees) and return 0; otherwise StartSolver.
  int OnStartCommand(bool restart, const std::string& restart_fields = {});
  // Start, or Restart from the given fields file; without one the user chooses it (a cancel
  // starts nothing). 1 when the solver started; 0 when it did not (the refusal code says why a
  // check refused).
  int StartSolver(bool restart, const std::string& restart_fields = {});
  // The checks, then a run (no base) or the input set under `base` + ".tsk", ".elm", ...
  int RunOrExportSolverInput(const std::string* base);
  // Export command: asks for the file, writes the set under its base name, the report (when
  // the project's settings save one) and the picture beside it. 0 when cancelled or refused.
  int ExportSolverInput();
  // Beside solver input files under `base`: the report (".rep", when the report settings ask
  // for it) and the view's picture (".pcx").
  void WriteReportFiles(const std::string& base);
  bool CheckResourcesForRun(bool quiet);
  // The local run: true when the solver started.
  bool RunSolver();
  // Start's checks, then the run folder for a server into `target.folder` instead of a local
  // run: 1 when written, 0 when a check refused or a file could not be written.
  int PrepareRemoteRun(bool restart, const std::string& restart_fields, RemoteRunFolder& target);

  // The end of a run on a solver server, the model as it ran: the monitor file it brought back
  // read into a new log of the project's monitor data, as a local run's records would have come
  // (a restart keeps the history before it), and the log ended. False when the file holds no
  // record.
  bool TakeRemoteMonitorFile(const std::string& path, bool restart);

  // Records the project file of a run and the time it starts.
  void SetOnGoSave(const std::string& path);
  const SolverRunStamp& RunStamp() const { return stamp_; }
  int RefusalCode() const { return refusal_; }
  std::optional<std::string> GetRunRefusalText() const { return RunRefusalText(refusal_); }

  // After the watcher's end event, on the GUI thread: the monitor log closed, the project copy
  // and "output.dat" packed, the user told or the batch/study handed the outcome.
  std::optional<RunOutcome> OnSolverFinished(const std::function<void(bool, const std::string&)>& hand_over,
                                             const std::function<void()>& open_result);

 private:
  CKelviaDoc& Doc() { return grid_.Document(); }
  bool Quiet() const { return host_.batchRunning || host_.optimisationRun; }
  SolverInputOptions InputOptions() const;
  void OpenMonitorLog(bool restart);
  bool WriteRemoteRunFolder(RemoteRunFolder& target);
  // The open-file question of a restart, opening on the stored restart file.
  std::optional<std::string> ChooseRestartFields(const CSolverSettings& settings);

  CDocGrid& grid_;
  ISolverInputParts& parts_;
  SolverRun& run_;
  RunHost& host_;
  SolverRunStamp stamp_;
  int refusal_ = kRefusalNone;
  ProjectCopy copy_;
  RemoteRunFolder* remote_ = nullptr;  // set while PrepareRemoteRun runs Start's checks
};

}  // namespace modeller
