// The server: listens on its address, hands each connection a thread of its own and ends them
// all when told to stop. A connection over the limits (connection_limits.hpp) is refused "busy"
// and closed at once, before its greeting or, when the task slots filled meanwhile, after its
// proof.
#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "solver-server/gate/connection_limits.hpp"
#include "solver-server/gate/gate_state.hpp"
#include "solver-server/gate/options.hpp"
#include "solver-server/gate/session.hpp"

namespace gate {

class Server {
 public:
  Server(GateOptions options, const platform::remote::Key& key, Log log);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the address; false with the reason.
  bool Listen(std::string& error);
  int Port() const { return port_; }
  // Accepts and serves until Stop (from any thread or a signal handler's flag).
  void Serve();
  void Stop() { state_.stopping = true; }

 private:
  struct Worker {
    std::thread thread;
    std::atomic<bool> done{false};
  };
  // Takes every connection waiting; false when none was.
  bool Accept();
  void JoinFinished(bool all);

  GateOptions options_;
  platform::remote::Key key_;
  Log log_;
  GateState state_;
  ConnectionLimits limits_;
  int listener_ = -1;
  int port_ = 0;
  int next_id_ = 1;
  std::list<std::unique_ptr<Worker>> workers_;
};

}  // namespace gate
