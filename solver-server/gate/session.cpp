#include "solver-server/gate/session.hpp"

#include <fcntl.h>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <vector>

#include "platform/process/child_process.hpp"
#include "platform/remote/handshake.hpp"
#include "platform/remote/request.hpp"
#include "solver-server/gate/run_file_list.hpp"
#include "solver-server/gate/task_folder.hpp"

namespace gate {

namespace {

using namespace platform::remote;

class Session {
 public:
  Session(int id, Connection& connection, const GateOptions& options, GateState& state, const Log& log)
      : id_(id), connection_(connection), options_(options), state_(state), log_(log) {}
  ~Session() { EndTask(); }

  void Run() {
    Clock::time_point idle_until = Clock::now() + options_.idle_time;
    while (!state_.stopping) {
      if (Running()) {
        idle_until = Clock::now() + options_.idle_time;  // no idle end while a task runs
        if (!WaitForRequestOrEnd()) continue;
      } else if (!connection_.Pending(std::chrono::milliseconds(100))) {
        if (Clock::now() >= idle_until) {
          log_("connection " + std::to_string(id_) + ": idle, closed");
          return;
        }
        continue;
      }
      Frame frame;
      const Received got = connection_.Receive(frame, Clock::now() + options_.idle_time);
      if (got == Received::kTooLarge) return Refuse(Refusal::kFrameTooLarge);
      if (got == Received::kEmptyFrame) return Refuse(Refusal::kUnknownRequest);
      if (got != Received::kFrame) return;
      if (!Handle(frame)) return;
      idle_until = Clock::now() + options_.idle_time;
    }
  }

 private:
  // Waits for the next request while the solver runs; sends the end event when it ends first.
  bool WaitForRequestOrEnd() {
    pollfd fds[2] = {{connection_.Descriptor(), POLLIN, 0}, {child_->Descriptor(), POLLIN, 0}};
    if (connection_.Pending(std::chrono::milliseconds(0))) return true;
    ::poll(fds, child_->Descriptor() >= 0 ? 2 : 1, 200);
    if (const auto status = child_->TryReap()) {
      const std::uint32_t event = status->signalled ? 128u + static_cast<std::uint32_t>(status->code)
                                                    : static_cast<std::uint32_t>(status->code);
      log_("task of connection " + std::to_string(id_) + " ended: " + std::to_string(event));
      connection_.Send(Kind::kEvent, PayloadWriter().U32(event).Take());
      return false;
    }
    return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  }

  void Refuse(Refusal code) {
    connection_.SendRefusal(code);
    log_("connection " + std::to_string(id_) + ": refused, " + std::string(RefusalText(code)));
  }

  // False when the connection is to close.
  bool Handle(const Frame& frame) {
    // A refused upload's pieces still in flight are dropped.
    if (frame.kind == static_cast<std::uint8_t>(Kind::kFileData)) return true;
    Request request;
    if (const auto refusal = ParseRequest(frame, request)) {
      Refuse(*refusal);
      return !RefusalOf(static_cast<std::uint32_t>(*refusal))->closes;
    }
    switch (request.kind) {
      case Kind::kGetName: return connection_.Send(Kind::kName, PayloadWriter().Text(options_.name).Take());
      case Kind::kIsBusy: return connection_.Send(Kind::kBusyState, PayloadWriter().U32(state_.Held() ? 1 : 0).Take());
      case Kind::kAcquire: return Acquire() ? connection_.Send(Kind::kOk) : Busy();
      case Kind::kPutFile: return PutFile(request);
      case Kind::kRunTask: return RunTask();
      case Kind::kStop: return Stop();
      case Kind::kGetFile: return GetFile(request.name);
      case Kind::kEndTask:
        EndTask();
        return connection_.Send(Kind::kOk);
      default: Refuse(Refusal::kUnknownRequest); return false;
    }
  }

  bool Busy() {
    Refuse(Refusal::kBusy);
    return true;
  }

  bool Acquire() {
    if (!state_.Acquire(id_)) return false;
    if (!folder_) {
      std::string error;
      folder_ = TaskFolder::Make(options_.tasks, error);
      if (!folder_) {
        log_(error);
        state_.Release(id_);
        return false;
      }
    }
    return true;
  }

  bool Running() const { return child_ && child_->Started() && !child_->Reaped(); }

  bool PutFile(const Request& request) {
    if (Running() || !Acquire()) return Busy();
    if (const auto refusal = folder_->CheckRoom(request.size, options_.max_file_bytes)) {
      Refuse(*refusal);
      return true;
    }
    const std::string temporary = folder_->FileOf("." + request.name + ".part");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      Refuse(Refusal::kNoRoom);
      return true;
    }
    std::uint64_t left = request.size;
    bool written = true;
    while (left > 0) {
      Frame piece;
      const Received got = connection_.Receive(piece, Clock::now() + options_.idle_time);
      if (got != Received::kFrame || piece.kind != static_cast<std::uint8_t>(Kind::kFileData) ||
          piece.payload.size() > left) {
        ::close(fd);
        ::unlink(temporary.c_str());
        if (got == Received::kFrame || got == Received::kTooLarge)
          Refuse(got == Received::kTooLarge ? Refusal::kFrameTooLarge : Refusal::kUnknownRequest);
        return false;
      }
      written = written && ::write(fd, piece.payload.data(), piece.payload.size()) ==
                               static_cast<ssize_t>(piece.payload.size());
      left -= piece.payload.size();
    }
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), folder_->FileOf(request.name).c_str()) != 0) {
      ::unlink(temporary.c_str());
      Refuse(Refusal::kNoRoom);
      return true;
    }
    return connection_.Send(Kind::kOk);
  }

  bool RunTask() {
    if (Running() || !Acquire()) return Busy();
    if (const auto refusal = WriteOwnRunFileList()) {
      Refuse(*refusal);
      return true;
    }
    platform::LaunchOptions launch;
    launch.program = options_.solver;
    launch.workingFolder = folder_->Path();
    launch.stdinPath = folder_->FileOf(std::string(kTaskInput));
    launch.outputPath = folder_->FileOf(std::string(kTaskOutput));
    std::string error;
    child_.emplace();
    if (!folder_->SizeOf(std::string(kTaskInput)) || !child_->Launch(launch, error)) {
      child_.reset();
      log_("connection " + std::to_string(id_) + ": the task did not start: " +
           (error.empty() ? "no " + std::string(kTaskInput) : error));
      Refuse(Refusal::kTaskNotStarted);
      return true;
    }
    log_("connection " + std::to_string(id_) + ": task started in " + folder_->Path());
    return connection_.Send(Kind::kOk);
  }

  // The client's run-file list replaced by the server's own of the same names, once each is
  // known to be a plain name of the task folder (the solver opens them as given). A missing
  // list is left to the start, which refuses it.
  std::optional<Refusal> WriteOwnRunFileList() {
    const std::string name(kTaskInput);
    const auto size = folder_->SizeOf(name);
    if (!size) return std::nullopt;
    Refusal refusal = Refusal::kBadRunFileList;
    std::string fault = "the run-file list is over " + std::to_string(kMaxRunFileListBytes) + " bytes";
    std::optional<std::string> list;
    if (*size <= kMaxRunFileListBytes) {
      std::string bytes(static_cast<std::size_t>(*size), '\0');
      std::ifstream in(folder_->FileOf(name), std::ios::binary);
      if (in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())).gcount() != static_cast<std::streamsize>(bytes.size())) {
        fault = "the run-file list could not be read";
        refusal = Refusal::kTaskNotStarted;
      } else {
        list = ServerRunFileList(bytes, fault);
      }
    }
    if (list) {
      const std::string temporary = folder_->FileOf("." + name + ".part");
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << *list;
      out.close();
      if (out && std::rename(temporary.c_str(), folder_->FileOf(name).c_str()) == 0) return std::nullopt;
      std::remove(temporary.c_str());
      fault = "the run-file list could not be written";
      refusal = Refusal::kTaskNotStarted;
    }
    log_("connection " + std::to_string(id_) + ": the task did not start: " + fault);
    return refusal;
  }

  // The solver reads three logicals (stop, save now, heat) and ignores a shorter record: "TF"
  // alone never stopped it. Written beside and renamed, so that it never reads half a file.
  bool Stop() {
    if (folder_ && state_.HeldBy(id_)) {
      const std::string path = folder_->FileOf("stop.dat");
      { std::ofstream(path + ".tmp", std::ios::binary) << folder_->StopRequest(); }
      std::rename((path + ".tmp").c_str(), path.c_str());
    }
    return connection_.Send(Kind::kOk);
  }

  bool GetFile(const std::string& name) {
    const std::uint64_t size = folder_ && state_.HeldBy(id_) ? folder_->SizeOf(name).value_or(kNoFile) : kNoFile;
    std::ifstream in;
    if (size != kNoFile) in.open(folder_->FileOf(name), std::ios::binary);
    if (size == kNoFile || !in) return connection_.Send(Kind::kFileStart, PayloadWriter().U32(0).U64(0).Take());
    if (!connection_.Send(Kind::kFileStart, PayloadWriter().U32(1).U64(size).Take())) return false;
    std::vector<char> buffer(kFileChunkBytes);
    std::uint64_t left = size;
    while (left > 0) {
      const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
      in.read(buffer.data(), static_cast<std::streamsize>(piece));
      // A file that shrank meanwhile is padded, so the announced size still holds.
      if (in.gcount() < static_cast<std::streamsize>(piece)) std::fill(buffer.begin() + in.gcount(), buffer.end(), 0);
      if (!connection_.Send(Kind::kFileData, std::string_view(buffer.data(), piece))) return false;
      left -= piece;
    }
    return true;
  }
  static constexpr std::uint64_t kNoFile = ~std::uint64_t{0};

  void EndTask() {
    if (Running()) {
      child_->Kill();
      child_->Reap();
    }
    child_.reset();
    // Free the server before its folder goes: a client that sees the folder gone may ask at once.
    state_.Release(id_);
    folder_.reset();
  }

  int id_;
  Connection& connection_;
  const GateOptions& options_;
  GateState& state_;
  const Log& log_;
  std::optional<TaskFolder> folder_;
  std::optional<platform::ChildProcess> child_;
};

}  // namespace

void ServeConnection(int id, std::uint32_t source, Connection& connection, const GateOptions& options, const Key& key,
                     GateState& state, ConnectionLimits& limits, const Log& log) {
  bool opening = true;
  const auto admit = [&] {
    limits.LeaveOpening(source);
    opening = false;
    return limits.TakeSlot();
  };
  const auto refusal = GreetAndCheckProof(connection, key, Clock::now() + options.proof_time, admit);
  if (opening) limits.LeaveOpening(source);
  if (refusal) {
    log("connection " + std::to_string(id) + ": refused, " + std::string(RefusalText(*refusal)) +
        (*refusal == Refusal::kBusy ? " (all " + std::to_string(limits.Caps().proved) + " connections taken)" : ""));
    return;
  }
  Session(id, connection, options, state, log).Run();
  limits.FreeSlot();
}

}  // namespace gate
