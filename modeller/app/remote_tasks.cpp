#include "modeller/app/remote_tasks.hpp"

#include <filesystem>

#include "common/files/file_ops.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/solver-run/control/run_outcome.hpp"
#include "modeller/solver-run/remote/remote_results.hpp"
#include "platform/com/narrow_text.hpp"

namespace modeller {

namespace fs = std::filesystem;

RemoteTasks::~RemoteTasks() {
  for (Task& task : tasks_) task.server.server->EndTask();
}

bool RemoteTasks::Holds(std::int32_t index) const {
  for (const Task& task : tasks_)
    if (task.index == index) return true;
  return false;
}

void RemoteTasks::Post(std::int32_t index, std::int32_t event) {
  {
    std::lock_guard lock(mutex_);
    posted_.emplace_back(index, event);
  }
  posted_signal_.notify_one();
}

bool RemoteTasks::Start(std::int32_t index, remote::AcquiredServer server, bool restart,
                        const std::string& restart_fields, std::string& failure) {
  Task task{index, std::move(server), {}};
  task.files.folder = app_.RunFolderPath() + prefix_ + std::to_string(index) + "/";
  std::error_code ec;
  fs::remove_all(task.files.folder, ec);
  fs::create_directories(task.files.folder, ec);
  remote::ISolverServer& s = *task.server.server;
  auto give_up = [&](const std::string& why) {
    failure = why;
    s.EndTask();
    fs::remove_all(task.files.folder, ec);
    return false;
  };
  if (ec || !app_.Session().PrepareRemoteRun(restart, restart_fields, task.files)) {
    const std::string why = app_.Session().RefusalText();
    return give_up(why.empty() ? "Unable to start project" : why);
  }
  // Every file of the folder goes; one that does not arrive starts nothing.
  for (const fs::directory_entry& entry : fs::directory_iterator(task.files.folder, ec)) {
    if (!entry.is_regular_file()) continue;
    const HRESULT hr = s.PutFile(entry.path().string(), entry.path().filename().string());
    if (hr != S_OK) return give_up(remote::HresultText(hr));
  }
  remote::CSolverEventsHandler* sink =
      remote::CSolverEventsHandler::Create(index, [this](int, std::int32_t w, std::int32_t l) { Post(w, l); });
  com::Bstr program(com::BstrFromNarrow(std::string(platform::remote::kTaskProgram)));
  com::Bstr input(com::BstrFromNarrow(std::string(platform::remote::kTaskInput)));
  com::Bstr output(com::BstrFromNarrow(std::string(platform::remote::kTaskOutput)));
  const HRESULT hr = s.RunTask(program.Get(), input.Get(), output.Get(), 1, sink);
  sink->Release();
  if (hr != S_OK) return give_up(remote::HresultText(hr));
  tasks_.push_back(std::move(task));
  return true;
}

std::optional<RemoteTasks::Ended> RemoteTasks::TakeEnd(std::chrono::milliseconds wait) {
  std::pair<std::int32_t, std::int32_t> event;
  {
    std::unique_lock lock(mutex_);
    if (!posted_signal_.wait_for(lock, wait, [this] { return !posted_.empty(); })) return std::nullopt;
    event = posted_.front();
    posted_.pop_front();
  }
  for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
    if (it->index != event.first) continue;
    Ended ended = Finish(*it, event.second);
    tasks_.erase(it);
    return ended;
  }
  return std::nullopt;  // an event of no task held: nothing to take
}

RemoteTasks::Ended RemoteTasks::Finish(Task& task, std::int32_t event) {
  Ended ended;
  ended.index = task.index;
  ended.folder = task.files.folder;
  remote::ISolverServer& s = *task.server.server;
  const std::string& folder = task.files.folder;
  struct Result {
    const char* name;
    std::string to;
  };
  const Result results[] = {{"output.dat", folder + "output.dat"},
                            {"residuals.dat", folder + "residuals.dat"},
                            {"objfunc.dat", folder + "objfunc.dat"},
                            {"task.fld", task.files.fields},
                            {"task.plt", task.files.plot},
                            {"task.lst", task.files.listing}};
  std::string failed;
  if (event == remote::kEventServerLost) failed = "the server was lost before the task's end";
  for (const Result& r : results) {
    if (!failed.empty() || r.to.empty()) break;
    bool exists = false;
    const HRESULT hr = s.GetFile(r.name, r.to, &exists);
    if (hr != S_OK) failed = remote::HresultText(hr);
  }
  s.EndTask();
  if (!failed.empty()) {
    ended.lastLine = failed;
    return ended;
  }
  const std::string last = LastOutputLine(folder + "output.dat").value_or("");
  const RunOutcome outcome = ClassifyRunEnd(false, event, last, task.files.savesPlot, {});
  ended.success = outcome.converged;
  ended.resultsTaken = true;
  ended.lastLine = last;
  return ended;
}

void RemoteTasks::StopAll() {
  for (Task& task : tasks_) task.server.server->Stop();
}

}  // namespace modeller
