#include "solver-server/gate/server.hpp"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/crypto.h>

namespace gate {

using namespace platform::remote;

Server::Server(GateOptions options, const Key& key, Log log)
    : options_(std::move(options)), key_(key), log_(std::move(log)) {}

Server::~Server() {
  Stop();
  JoinFinished(true);
  if (listener_ >= 0) ::close(listener_);
  OPENSSL_cleanse(key_.data(), key_.size());
}

bool Server::Listen(std::string& error) {
  listener_ = ListenTcp(options_.listen_address, options_.port, port_, error);
  return listener_ >= 0;
}

void Server::Serve() {
  while (!state_.stopping) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 100) > 0) Accept();
    JoinFinished(false);
  }
  JoinFinished(true);
}

void Server::Accept() {
  const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  if (static_cast<int>(workers_.size()) >= options_.max_connections) {
    Connection refused(fd);
    refused.SendRefusal(Refusal::kBusy);
    log_("a connection over " + std::to_string(options_.max_connections) + " refused");
    return;
  }
  auto worker = std::make_unique<Worker>();
  Worker* w = worker.get();
  const int id = next_id_++;
  w->thread = std::thread([this, w, fd, id] {
    Connection connection(fd);
    ServeConnection(id, connection, options_, key_, state_, log_);
    w->done = true;
  });
  workers_.push_back(std::move(worker));
}

void Server::JoinFinished(bool all) {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (all || (*it)->done) {
      (*it)->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gate
