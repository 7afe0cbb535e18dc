// What happens when a local run has ended (on the GUI thread, after the watcher's event): the
// monitor log is closed, the user is told how it ended and offered the result file, or a batch
// or study is handed the outcome instead. Also the feed of monitor records into the project's
// monitor data, and the project copy a run records.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/monitor_data.hpp"
#include "modeller/solver-run/control/solver_run.hpp"

namespace modeller {

// Feeds the records the watcher reads into monitor data; events pass on to `ended`.
class MonitorFeed : public IRunEvents {
 public:
  MonitorFeed(CMonitorData& data, std::function<void()> changed, std::function<void()> ended);
  void RecordsRead(const std::vector<MonitorRecord>& records) override;
  void RunEnded() override;
  // From now on records go nowhere: called before the monitor data goes (its document closes
  // or is emptied) while the solver may still be writing; waits for a delivery under way.
  void Detach();

 private:
  std::mutex mutex_;  // the data pointer and the change callback against the watcher thread
  CMonitorData* data_;
  std::function<void()> changed_, ended_;
  std::chrono::steady_clock::time_point last_;
};

struct RunEndContext {
  bool batch = false, study = false;
  bool savesPlot = false;
  // The run left its fields: a run stopped at its pass limit can continue from them.
  bool continuable = false;
  std::string supportAddress;
  std::function<void(bool converged, const std::string& last_line)> handOver;  // batch or study
  std::function<void()> openResult;                                             // in the viewer
};

// Tells the user how the run ended (offering the result file when it applies), or hands the
// outcome to the batch or study without a word. A run stopped at its pass limit that can
// continue offers that first; true when the user chose to continue.
bool ReportRunOutcome(const RunOutcome& outcome, const RunEndContext& ctx, common::IUserPrompt& prompt);

// Nothing is said when the output cannot be read. Returns the outcome when there was one.
std::optional<RunOutcome> FinishLocalRun(const SolverRun& run, CMonitorData* data, const RunEndContext& ctx,
                                         common::IUserPrompt& prompt);

// "<name>.Solver.<ext>" beside the project ("<name>.Solver" without an extension).
std::string ProjectCopyName(const std::string& project_path);

// Puts the run document's convergence history into its project copy: the copy is read, takes
// the history with each monitored entry found again by its path in the copy's model, and is
// written back in place. False (the copy unchanged) when it cannot be read or written.
bool StoreHistoryInProjectCopy(CKelviaDoc& doc, const std::string& copy_path);

// The copy of the project a run records. It is made only under a name no file holds, so a
// user's file of that name is never overwritten or deleted: the run then records the project
// itself.
class ProjectCopy {
 public:
  // save: writes the project to the given path; true when written.
  bool Make(const std::string& project_path, const std::function<bool(const std::string&)>& save);
  // The recorded project file of the run.
  const std::string& RecordedPath() const { return recorded_; }
  bool Made() const { return made_; }
  // Removes the copy once it is packed away; nothing when this run did not make it.
  void Discard();

 private:
  std::string recorded_;
  bool made_ = false;
};

}  // namespace modeller
