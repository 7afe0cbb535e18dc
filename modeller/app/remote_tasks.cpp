#include "modeller/app/remote_tasks.hpp"

#include <algorithm>
#include <filesystem>

#include "common/files/file_ops.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/solver-run/control/run_outcome.hpp"
#include "modeller/solver-run/remote/remote_results.hpp"
#include "platform/com/narrow_text.hpp"

namespace modeller {

namespace fs = std::filesystem;

RemoteTasks::~RemoteTasks() {
  // Nothing here waits on a server (an Abort, a study's end): every connection is broken first,
  // so a transfer in flight fails at once and its worker ends; each server ends its task and
  // frees itself when its connection ends.
  for (Starting& starting : starting_) starting.task.server.server->Cancel();
  for (Finishing& finishing : finishing_) finishing.server->Cancel();
  for (Task& task : tasks_) task.server.server->Cancel();
  for (Finishing& finishing : finishing_) finishing.result.wait();
  for (Starting& starting : starting_) {
    starting.sent.wait();
    starting.task.server.server->EndTask();
  }
  for (Task& task : tasks_) task.server.server->EndTask();
}

bool RemoteTasks::Holds(std::int32_t index) const {
  const auto is = [index](const auto& held) { return held.index == index; };
  return std::any_of(tasks_.begin(), tasks_.end(), is) ||
         std::any_of(finishing_.begin(), finishing_.end(), is) ||
         std::any_of(starting_.begin(), starting_.end(), [index](const Starting& s) { return s.task.index == index; });
}

void RemoteTasks::Post(std::int32_t index, std::int32_t event) {
  {
    std::lock_guard lock(mutex_);
    posted_.emplace_back(index, event);
  }
  posted_signal_.notify_one();
}

void RemoteTasks::Done() {
  {
    std::lock_guard lock(mutex_);
    ++done_;
  }
  posted_signal_.notify_one();
}

std::string RemoteTasks::SendAndRun(remote::ISolverServer& s, const std::string& folder, std::int32_t index,
                                    const std::atomic<bool>& stop) {
  // Every file of the folder goes; one that does not arrive starts nothing.
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file()) continue;
    const HRESULT hr = s.PutFile(entry.path().string(), entry.path().filename().string());
    if (hr != S_OK) return remote::HresultText(hr);
  }
  if (ec) return ec.message();
  remote::CSolverEventsHandler* sink =
      remote::CSolverEventsHandler::Create(index, [this](int, std::int32_t w, std::int32_t l) { Post(w, l); });
  com::Bstr program(com::BstrFromNarrow(std::string(platform::remote::kTaskProgram)));
  com::Bstr input(com::BstrFromNarrow(std::string(platform::remote::kTaskInput)));
  com::Bstr output(com::BstrFromNarrow(std::string(platform::remote::kTaskOutput)));
  const HRESULT hr = s.RunTask(program.Get(), input.Get(), output.Get(), 1, sink);
  sink->Release();
  if (hr != S_OK) return remote::HresultText(hr);
  if (stop) s.Stop();  // its solver stops at its first pass
  return {};
}

bool RemoteTasks::Start(std::int32_t index, remote::AcquiredServer server, bool restart,
                        const std::string& restart_fields, std::string& failure) {
  Task task{index, std::move(server), {}, restart};
  task.files.folder = app_.RunFolderPath() + prefix_ + std::to_string(index) + "/";
  std::error_code ec;
  fs::remove_all(task.files.folder, ec);
  fs::create_directories(task.files.folder, ec);
  // The run folder is the open project's, written here; sending it goes to a worker.
  if (ec || !app_.Session().PrepareRemoteRun(restart, restart_fields, task.files)) {
    const std::string why = app_.Session().RefusalText();
    failure = why.empty() ? "Unable to start project" : why;
    task.server.server->EndTask();
    fs::remove_all(task.files.folder, ec);
    return false;
  }
  remote::ISolverServer* s = task.server.server.Get();
  const std::string folder = task.files.folder;
  auto stop = std::make_shared<std::atomic<bool>>(false);
  starting_.push_back({std::move(task), stop, std::async(std::launch::async, [this, s, folder, index, stop] {
                         std::string failed = SendAndRun(*s, folder, index, *stop);
                         if (!failed.empty()) s->EndTask();
                         Done();
                         return failed;
                       })});
  return true;
}

std::optional<RemoteTasks::Ended> RemoteTasks::TakeStarted() {
  for (auto it = starting_.begin(); it != starting_.end();) {
    if (it->sent.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    const std::string failed = it->sent.get();
    const std::shared_ptr<std::atomic<bool>> asked_stop = it->stop;
    Task task = std::move(it->task);
    it = starting_.erase(it);
    {
      std::lock_guard lock(mutex_);
      --done_;
    }
    if (failed.empty()) {
      // A stop asked after the worker looked: sent again (twice does no harm).
      if (*asked_stop) task.server.server->Stop();
      tasks_.push_back(std::move(task));
      continue;
    }
    std::error_code ec;
    fs::remove_all(task.files.folder, ec);
    Ended ended;
    ended.index = task.index;
    ended.startFailed = true;
    ended.lastLine = failed;
    ended.restart = task.restart;
    return ended;
  }
  return std::nullopt;
}

bool RemoteTasks::StartFinishing() {
  std::deque<std::pair<std::int32_t, std::int32_t>> events;
  {
    std::lock_guard lock(mutex_);
    events.swap(posted_);
  }
  bool kept = false;
  for (const auto& [index, event] : events) {
    const auto it = std::find_if(tasks_.begin(), tasks_.end(), [index = index](const Task& t) { return t.index == index; });
    if (it == tasks_.end()) {
      // A task whose start is not taken yet hears its end first: the event waits for it.
      if (std::any_of(starting_.begin(), starting_.end(), [index = index](const Starting& st) { return st.task.index == index; })) {
        std::lock_guard lock(mutex_);
        posted_.emplace_back(index, event);
        kept = true;
      }
      continue;  // otherwise an event of no task held: nothing to take
    }
    Task task = std::move(*it);
    tasks_.erase(it);
    task.server.server->AddRef();
    com::ComPtr<remote::ISolverServer> server(task.server.server.Get());
    finishing_.push_back({index, std::move(server), std::async(std::launch::async, [this, task = std::move(task), code = event]() mutable {
                            Finished finished = Finish(task, code);
                            Done();
                            return finished;
                          })});
  }
  return kept;
}

std::optional<RemoteTasks::Ended> RemoteTasks::TakeFinished() {
  for (auto it = finishing_.begin(); it != finishing_.end(); ++it) {
    if (it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
    Finished finished = it->result.get();
    finishing_.erase(it);
    {
      std::lock_guard lock(mutex_);
      --done_;
    }
    Ended& ended = finished.ended;
    if (ended.resultsTaken) {
      const std::string failed = remote::MoveTaskResults(finished.moves);
      if (!failed.empty()) {
        ended.success = ended.resultsTaken = false;
        ended.lastLine = failed;
      }
    }
    return ended;
  }
  return std::nullopt;
}

std::optional<RemoteTasks::Ended> RemoteTasks::TakeEnd(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (auto failed = TakeStarted()) return failed;
    const bool kept = StartFinishing();
    if (auto ended = TakeFinished()) return ended;
    std::unique_lock lock(mutex_);
    if (kept) {
      // The start it waits for is about to be taken: a short look again.
      if (std::chrono::steady_clock::now() >= until) return std::nullopt;
      posted_signal_.wait_for(lock, std::chrono::milliseconds(1), [this] { return done_ > 0; });
      continue;
    }
    if (!posted_signal_.wait_until(lock, until, [this] { return !posted_.empty() || done_ > 0; })) return std::nullopt;
  }
}

RemoteTasks::Finished RemoteTasks::Finish(Task& task, std::int32_t event) {
  Finished finished;
  Ended& ended = finished.ended;
  ended.index = task.index;
  ended.folder = task.files.folder;
  ended.restart = task.restart;
  remote::ISolverServer& s = *task.server.server;
  const std::string& folder = task.files.folder;
  std::vector<remote::ResultFile> wanted = {{"output.dat", {}}, {"residuals.dat", {}}, {"objfunc.dat", {}}};
  for (const auto& [name, to] : {std::pair{"task.fld", &task.files.fields}, std::pair{"task.plt", &task.files.plot},
                                 std::pair{"task.lst", &task.files.listing}})
    if (!to->empty()) wanted.push_back({name, *to});
  remote::TaskResults results;
  if (event == remote::kEventServerLost)
    results.failure = "the server was lost before the task's end";
  else
    results = remote::DownloadTaskResults(s, folder, wanted);
  s.EndTask();
  if (!results.failure.empty()) {
    ended.lastLine = results.failure;
    return finished;
  }
  const std::string last = LastOutputLine(folder + "output.dat").value_or("");
  const RunOutcome outcome = ClassifyRunEnd(false, event, last, task.files.savesPlot, {});
  ended.success = outcome.converged;
  ended.resultsTaken = true;
  ended.lastLine = last;
  finished.moves = std::move(results.moves);
  return finished;
}

void RemoteTasks::StopAll() {
  // A task still being sent takes the request from its worker once it has started: its solver
  // stops at its first pass.
  for (Starting& starting : starting_) *starting.stop = true;
  for (Task& task : tasks_) task.server.server->Stop();
}

}  // namespace modeller
