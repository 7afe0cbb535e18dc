// Batch runs on this computer: the application's batch list solved item by item through the
// project's normal Start, each end judged by the run's outcome (converged, also a transient
// run that reached its time), the next item started, and the end of the batch told.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/remote_tasks.hpp"

namespace modeller {

inline constexpr const char* kMsgProjectMissing = "Unable to locate project file '%s'";  // 509
inline constexpr const char* kMsgRestartMissing =
    "Unable to locate restart file for one or more items.\nContinue with batch processing?";  // 511
inline constexpr const char* kMsgUnableToLoad = "Unable to load project";                 // 458
inline constexpr const char* kMsgUnableToStart = "Unable to start project";               // 462
inline constexpr const char* kMsgBatchCompleted = "Batch job has been completed";         // 646
inline constexpr const char* kMsgNoFreeServers = "Could not find available servers";      // 1413
inline constexpr const char* kMsgServersBusy = "Servers busy";  // a case's server when it could not start there

// An item succeeded when its run's outcome is the converged one: a steady run that converged,
// a transient run that reached its end time or its stop criterion; not only the two closing
// lines of a converged steady run and of the assigned time.
bool BatchItemSucceeded(const std::optional<RunOutcome>& outcome);

// The solver servers a network batch may use: those the network search found, without the
// user's excluded names (exact), then the names the user added, in order.
std::vector<std::string> SolverServerList(std::vector<std::string> found, const std::vector<std::string>& excluded,
                                          const std::vector<std::string>& included);

class BatchRun {
 public:
  explicit BatchRun(CAppObj& app) : app_(app) {}

  // Start (from the top: every item waiting) or Continue (after the current index); false when
  // the preparation refused the batch or nothing started.
  bool Start();
  bool Continue();
  bool IsActive() const { return active_; }
  // The queue's network switch, read as a batch starts or goes on: on, the items go to free
  // solver servers of the server list (made anew) instead of this computer.
  void SetNetworkMode(bool on);
  const std::vector<std::string>& Servers() const { return servers_; }
  // Every item of the preparation that opens is marked prepared; false (with 509) at the first
  // missing project, or when the user does not go on without a restart file (511).
  bool PrepareBatch(bool silent);
  // Starts the next prepared item after the current index; false when none started (the
  // batch then ends when nothing runs).
  bool RunNextBatchItem();
  // The end of the current item's run.
  void OnBatchRunFinished(std::int32_t index, bool success, const std::string& last_line);
  // No new item starts after the one running.
  void StopAfterCurrent() { stop_after_current_ = true; }
  // Stop's choices: the running solver asked to stop at its next iteration; its end goes on to
  // the next item unless `end_batch`.
  void StopRunning(bool end_batch);
  // Abort: no new item, and the running solver killed; its item ends at once (failed), and with
  // it the batch.
  void Abort();

  // Waits for each running item's end in turn and goes on until the batch ends; `while_running`
  // is called as each item runs, before its end is awaited.
  void RunToEnd(std::chrono::milliseconds per_item, const std::function<void()>& while_running = {});
  // The ends of remote items posted since the last call, each taken (results back, the item's
  // state and status) and the waiting items started on the servers freed; true when one ended.
  bool TakeRemoteEnds(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

 private:
  bool Begin(bool from_top);
  void SetActive(bool on);
  // The collected items of a network batch, each to a free server; those without one wait for
  // the next. False when nothing runs (1413 told when no server was free).
  bool StartOnServers();
  void EndWhenIdle();
  void KeepRemoteHistory(const CBatchItem& item, const RemoteTasks::Ended& ended);

  CAppObj& app_;
  bool active_ = false;
  bool stop_after_current_ = false;
  bool network_ = false;
  std::vector<std::string> servers_;
  std::vector<std::int32_t> collected_;
  std::unique_ptr<RemoteTasks> remote_;
};

}  // namespace modeller
