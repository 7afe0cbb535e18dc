#include "platform/remote/connection.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::remote {

namespace {
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left > 1000000 ? 1000000 : left);
}
}  // namespace

Connection::~Connection() { Close(); }

void Connection::Close() {
  std::lock_guard lock(close_mutex_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Connection::Cancel() {
  std::lock_guard lock(close_mutex_);
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

bool Connection::Send(Kind kind, std::string_view payload) {
  if (fd_ < 0) return false;
  const std::string bytes = EncodeFrame(Frame{static_cast<std::uint8_t>(kind), std::string(payload)});
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool Connection::SendRefusal(Refusal code) {
  return Send(Kind::kRefusal, PayloadWriter().U32(static_cast<std::uint32_t>(code)).Text(RefusalText(code)).Take());
}

Received Connection::Receive(Frame& frame, Clock::time_point deadline) {
  for (;;) {
    if (auto next = reader_.Next()) {
      frame = std::move(*next);
      return Received::kFrame;
    }
    if (reader_.Fault() == FrameFault::kTooLarge) return Received::kTooLarge;
    if (reader_.Fault() == FrameFault::kEmpty) return Received::kEmptyFrame;
    if (fd_ < 0) return Received::kClosed;
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, MillisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Received::kError;
    if (ready == 0) return Received::kTimeout;
    char buffer[65536];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == ECONNRESET ? Received::kClosed : Received::kError;
    if (n == 0) return Received::kClosed;
    reader_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
}

bool Connection::Pending(std::chrono::milliseconds wait) {
  if (reader_.Buffered() > 0) return true;
  if (fd_ < 0) return false;
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, static_cast<int>(wait.count())) > 0;
}

int ConnectTcp(const std::string& host, int port, std::chrono::milliseconds timeout, std::string& error,
               int* system_error) {
  int unused = 0;
  int& code = system_error ? *system_error : unused;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
    error = "cannot find the computer " + host + ": " + ::gai_strerror(rc);
    code = EHOSTUNREACH;
    return -1;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    code = errno;
    ::freeaddrinfo(found);
    error = std::string("cannot make a socket: ") + std::strerror(code);
    return -1;
  }
  int rc = ::connect(fd, found->ai_addr, found->ai_addrlen);
  ::freeaddrinfo(found);
  if (rc != 0 && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    rc = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (rc == 0) {
      ::close(fd);
      error = "no answer from " + host + ":" + service + " within the time allowed";
      code = ETIMEDOUT;
      return -1;
    }
    int fault = 0;
    socklen_t length = sizeof fault;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &fault, &length);
    rc = fault == 0 ? 0 : -1;
    errno = fault;
  }
  if (rc != 0) {
    const int saved = errno;
    ::close(fd);
    code = saved;
    error = "cannot connect to " + host + ":" + service + ": " + std::strerror(saved);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

int ListenTcp(const std::string& address, int port, int& bound_port, std::string& error) {
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(static_cast<std::uint16_t>(port));
  if (port < 0 || port > 65535 || ::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
    error = "not an address to listen on: " + address + ":" + std::to_string(port);
    return -1;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || ::listen(fd, 128) != 0) {
    error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return -1;
  }
  socklen_t length = sizeof where;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length);
  bound_port = ntohs(where.sin_port);
  return fd;
}

}  // namespace platform::remote
