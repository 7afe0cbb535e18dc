#include "solver-server/gate/server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/crypto.h>

namespace gate {

using namespace platform::remote;

Server::Server(GateOptions options, const Key& key, Log log)
    : options_(std::move(options)), key_(key), log_(std::move(log)), limits_(options_.caps) {}

Server::~Server() {
  Stop();
  JoinFinished(true);
  if (listener_ >= 0) ::close(listener_);
  OPENSSL_cleanse(key_.data(), key_.size());
}

bool Server::Listen(std::string& error) {
  listener_ = ListenTcp(options_.listen_address, options_.port, port_, error);
  // Accepted in bursts until none waits: the queue never fills while openings are refused.
  if (listener_ >= 0) ::fcntl(listener_, F_SETFL, ::fcntl(listener_, F_GETFL) | O_NONBLOCK);
  return listener_ >= 0;
}

void Server::Serve() {
  while (!state_.stopping) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 100) > 0)
      while (!state_.stopping && Accept()) {
      }
    JoinFinished(false);
  }
  JoinFinished(true);
}

bool Server::Accept() {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  // Non-blocking, so that a refusal's send never holds the accepting thread.
  const int fd = ::accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) return false;
  const std::uint32_t source = ntohl(peer.sin_addr.s_addr);
  if (!limits_.EnterOpening(source)) {
    Connection refused(fd);
    refused.SendRefusal(Refusal::kBusy);
    char address[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
    log_(std::string("a connection from ") + address + " refused: no place for its opening");
    return true;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto worker = std::make_unique<Worker>();
  Worker* w = worker.get();
  const int id = next_id_++;
  w->thread = std::thread([this, w, fd, id, source] {
    Connection connection(fd);
    ServeConnection(id, source, connection, options_, key_, state_, limits_, log_);
    w->done = true;
  });
  workers_.push_back(std::move(worker));
  return true;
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
