// A client of one solver server over one proved connection: the requests in the order a remote
// task makes them. Every answer is checked before use (its kind, its sizes against the caller's
// limits, the texts' lengths); a task's end event that arrives between answers is kept for
// WaitEvent. Each call returns false with the reason in Error(); after a protocol fault the
// connection is closed and every later call fails.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/remote/connection.hpp"
#include "platform/remote/key_proof.hpp"

namespace platform::remote {

struct ClientLimits {
  std::chrono::milliseconds connect{3000};  // connect, greeting and proof together
  std::chrono::milliseconds answer{60000};  // each answer
  std::uint64_t max_download_bytes = std::uint64_t(64) << 30;
};

// Why a connection was not made: the system's error number of the connect, or the server's
// refusal, or neither (the other side is no solver server, or it did not prove the key).
struct ConnectFailure {
  int system_error = 0;
  std::optional<Refusal> refusal;
};

class Client {
 public:
  // Connects and proves the key; nothing, with the reason in `error` (and `failure` when given),
  // when that fails.
  static std::unique_ptr<Client> Connect(const ServerAddress& address, const Key& key, const ClientLimits& limits,
                                         std::string& error, ConnectFailure* failure = nullptr);

  // A client over a socket whose opening is done (the harness of the answers reads this way).
  static std::unique_ptr<Client> OverOpenedSocket(int fd, const ClientLimits& limits) {
    return std::unique_ptr<Client>(new Client(fd, limits));
  }

  bool GetName(std::string& name);
  bool IsBusy(bool& busy);
  bool Acquire();  // false with "busy" when another connection holds the server
  bool PutFile(const std::string& name, const std::string& local_path);
  bool RunTask();
  bool Stop();
  // The server's file into `local_path` (written under a temporary name, then renamed); `exists`
  // false (and nothing written) when the task folder has no such file.
  bool GetFile(const std::string& name, const std::string& local_path, bool& exists);
  bool EndTask();
  // The task's end event, waiting up to `wait`; nothing on a timeout or fault (Error() says).
  std::optional<std::uint32_t> WaitEvent(std::chrono::milliseconds wait);

  // From any thread: the connection broken, so that the call in flight fails at once (the
  // server ends a task whose connection ends).
  void Cancel() { connection_->Cancel(); }

  const std::string& Error() const { return error_; }
  bool Open() const { return connection_->Descriptor() >= 0; }

 private:
  Client(int fd, const ClientLimits& limits) : connection_(std::make_unique<Connection>(fd)), limits_(limits) {}
  // The answer to the request just sent (an event that comes first is kept); false on a refusal,
  // a fault or a kind other than `expected`.
  bool Answer(Kind expected, Frame& frame);
  bool Request(Kind kind, const std::string& payload, Kind expected, Frame& frame);
  bool Fail(const std::string& reason, bool close);

  std::unique_ptr<Connection> connection_;
  ClientLimits limits_;
  std::optional<std::uint32_t> event_;
  std::string error_;
};

}  // namespace platform::remote
