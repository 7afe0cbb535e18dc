// The remote tasks of a network batch: each item's run folder written here, sent to the server
// it was given and started there by a worker; its sink posts the task's end into a queue that the window's
// thread (the batch's timer, or a script's wait) takes from. A posted end is handed to a worker
// that downloads the results into the task's own folder (the fields, plot and listing files as
// the settings name them, "objfunc.dat", "output.dat" and the monitor file), classifies the last
// line of "output.dat" as a local run's, ends the task and frees the server; the window's thread
// only starts it and later takes the finished end, moving the files into their places then.
// Any failed transfer fails the task.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "modeller/solver-run/control/doc_run.hpp"
#include "modeller/solver-run/remote/server_search.hpp"
#include "modeller/solver-run/remote/task_results.hpp"

namespace modeller {

class CAppObj;

class RemoteTasks {
 public:
  // Each task's run folder is the program's run folder's `prefix` + its index.
  explicit RemoteTasks(CAppObj& app, std::string prefix = "remote-") : app_(app), prefix_(std::move(prefix)) {}
  ~RemoteTasks();  // every task still held is ended and its server freed

  // Writes the open project's run folder for task `index` (the batch item's index) and hands it
  // to a worker that sends it to the server and starts the task there. False with the failure's
  // text when the folder could not be written; the server is then given up (EndTask) and nothing
  // runs. A failed send or start comes later as an end with `startFailed`.
  bool Start(std::int32_t index, remote::AcquiredServer server, bool restart, const std::string& restart_fields,
             std::string& failure);
  // The tasks started and not yet taken, those whose results are on their way included.
  std::size_t Running() const { return starting_.size() + tasks_.size() + finishing_.size(); }
  bool Holds(std::int32_t index) const;

  struct Ended {
    std::int32_t index = -1;
    bool success = false;
    std::string lastLine;  // or why the results could not be taken
    bool resultsTaken = false;
    std::string folder;  // where the results came, "objfunc.dat" and "residuals.dat" among them
    bool restart = false;  // the task restarted from fields
    bool startFailed = false;  // it never ran: its folder was not sent or its start refused
  };
  // The next task whose end was posted and whose results have come, moved into their places;
  // nothing within `wait`.
  std::optional<Ended> TakeEnd(std::chrono::milliseconds wait);
  // A stop request into every running task's "stop.dat" (see the server's Stop).
  void StopAll();

 private:
  struct Task {
    std::int32_t index;
    remote::AcquiredServer server;
    RemoteRunFolder files;
    bool restart = false;
  };
  struct Finished {
    Ended ended;
    std::vector<std::pair<std::string, std::string>> moves;
  };
  // On a worker: the results downloaded into the task's folder, the task ended.
  static Finished Finish(Task& task, std::int32_t event);
  void Post(std::int32_t index, std::int32_t event);
  // On a worker: the run folder's files sent and the task started; empty, or the failure.
  std::string SendAndRun(remote::ISolverServer& server, const std::string& folder, std::int32_t index,
                         const std::atomic<bool>& stop);
  // The sends done: the started tasks held as running, the first failed one as its end.
  std::optional<Ended> TakeStarted();
  // The tasks of the events posted, each handed to a worker; true when an event waits for its
  // task's start to be taken.
  bool StartFinishing();
  std::optional<Ended> TakeFinished();
  void Done();  // a worker's end, signalled

  CAppObj& app_;
  std::string prefix_;
  std::vector<Task> tasks_;
  std::mutex mutex_;
  std::condition_variable posted_signal_;
  std::deque<std::pair<std::int32_t, std::int32_t>> posted_;
  std::size_t done_ = 0;  // workers done whose results are not taken yet
  struct Starting {
    Task task;
    // A stop asked while the files go: the worker holds the connection, so it sends the stop
    // once the task has started (the window's thread waits for no upload).
    std::shared_ptr<std::atomic<bool>> stop;
    std::future<std::string> sent;
  };
  struct Finishing {
    std::int32_t index;
    com::ComPtr<remote::ISolverServer> server;  // also the worker's, to break its transfer
    std::future<Finished> result;
  };
  // Last: their workers are waited for before anything they signal goes.
  std::vector<Starting> starting_;
  std::vector<Finishing> finishing_;
};

}  // namespace modeller
