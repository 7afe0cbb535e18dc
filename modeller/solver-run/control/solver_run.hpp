// One local solver run at a time: the run folder's files, the child in its own session, a
// watcher thread that feeds monitor records and reports the end once, and the user's requests
// while it runs (stop, save now, heat, abort, yield).
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "modeller/solver-input/input-set/solver_input.hpp"
#include "modeller/solver-run/control/run_file_list.hpp"
#include "modeller/solver-run/control/run_outcome.hpp"
#include "modeller/solver-run/control/run_services.hpp"
#include "modeller/solver-run/monitor/monitor_file.hpp"
#include "platform/process/child_process.hpp"

namespace modeller {

// The solver's temporary folder inside the run folder (its TMPDIR).
inline constexpr const char* kSolverTempFolder = "tmp";

// The document's writer of the solver input set (the document's own: DocSolverInputWriter).
class ISolverInputWriter {
 public:
  virtual ~ISolverInputWriter() = default;
  virtual bool WriteSolverInput(const SolverInputPaths& paths) = 0;
};

// What the watcher reports; called on the watcher thread.
class IRunEvents {
 public:
  virtual ~IRunEvents() = default;
  // Every whole record of the monitor file, each time it was read (repeats included).
  virtual void RecordsRead(const std::vector<MonitorRecord>& records) = 0;
  // Once, after the last read of the monitor file.
  virtual void RunEnded() = 0;
};

struct SolverRunRequest {
  std::string program;  // the solver, or the double-precision one
  // The four paths of the solver settings (input fields, output fields, listing, plot).
  std::string inputFields, outputFields, listing, plot;
  std::int32_t threads = 0;         // 0: the solver's own choice
  double minObjectSize = 1e-6;      // a warning heads the output when it differs
  std::int64_t launcherId = -1;     // the id the solver watches; -1: ours
  // During a study: writes its objective request to the file given (after the input set).
  std::function<void(const std::string&)> objectiveRequest;
  // The project report ("rep.dat") and the picture ("picture.dat"); none: neither is written.
  IProjectReports* reports = nullptr;
  // Called once the solver has started, before the watcher reads its first record (the
  // monitor log of the run opens here).
  std::function<void()> started;
};

class SolverRun {
 public:
  // folder: the run folder, ending with a separator.
  SolverRun(std::string folder, IRunEvents& events);
  ~SolverRun();  // a run still going is aborted, the watcher joined

  // Writes the input set and "batch.dat" and starts the solver; false with the message to show
  // (537 for the files, 536 for the start) and nothing running or left of this run.
  bool Start(const SolverRunRequest& request, ISolverInputWriter& writer, std::string& message);

  bool IsRunning() const;  // until the watcher has reaped the child
  pid_t Pid() const;
  // Waits for the watcher after the end (tests and shut-down).
  void Join();

  // The instructions file; false when it cannot be written (536) or no run is going on.
  bool Stop();
  bool SaveNow();
  // Flips the heat flag; the file is written only while a run is going on.
  bool ToggleHeat();
  bool HeatOn() const { return heat_; }
  // SIGKILL; nothing when the child has ended.
  bool Abort();
  // Flips the priority mode (kept across runs) and applies it to a running child. Raising the
  // priority again needs privileges: without them that run stays low and `YieldShown` says so.
  void ToggleYield();
  bool YieldMode() const { return yield_; }
  bool YieldShown() const;

  // After the end: how it ended; nothing when "output.dat" cannot be read.
  std::optional<RunOutcome> Outcome(bool saves_plot, const std::string& support_address) const;
  std::optional<platform::ExitStatus> ExitStatus() const;

  std::string FolderFile(const char* name) const { return folder_ + name; }

 private:
  void Watch(std::unique_ptr<class RunWaitHolder> wait);
  void ReadRecords();
  bool WriteInstructions(bool stop, bool save);
  void RemoveRunFiles() const;

  std::string folder_;
  IRunEvents& events_;
  mutable std::mutex lock_;  // the child's state: reaping, kill, priority
  std::unique_ptr<platform::ChildProcess> child_;
  std::thread watcher_;
  std::atomic<bool> heat_{false};
  bool yield_ = false;
  bool stuckLow_ = false;
};

}  // namespace modeller
