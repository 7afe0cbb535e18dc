// One TCP connection of the protocol: frames sent whole, frames received within a deadline, and
// the plain socket calls (connect with a time bound, listen on an address) both sides need.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/remote/frame.hpp"
#include "platform/remote/protocol.hpp"

namespace platform::remote {

using Clock = std::chrono::steady_clock;

enum class Received { kFrame, kClosed, kTimeout, kTooLarge, kEmptyFrame, kError };

class Connection {
 public:
  explicit Connection(int fd, std::size_t max_frame_bytes = kMaxFrameBytes) : fd_(fd), reader_(max_frame_bytes) {}
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int Descriptor() const { return fd_; }
  bool Send(Kind kind, std::string_view payload = {});
  bool SendRefusal(Refusal code);
  // The next frame into `frame`, waiting until `deadline` at most.
  Received Receive(Frame& frame, Clock::time_point deadline);
  // True when a frame is already buffered or bytes wait on the socket.
  bool Pending(std::chrono::milliseconds wait);
  void Close();
  // From any thread: the connection broken at once, so that a send or receive in flight on the
  // owner's thread fails now; the descriptor stays for the owner to close.
  void Cancel();

 private:
  int fd_;
  std::mutex close_mutex_;  // Close against a Cancel from another thread
  FrameReader reader_;
};

// A connected socket to host:port within `timeout` (the name looked up, then a bounded connect);
// -1 with the reason in `error` and the system's error number in `system_error` when given
// (EHOSTUNREACH for a name not found, ETIMEDOUT for no answer in time).
int ConnectTcp(const std::string& host, int port, std::chrono::milliseconds timeout, std::string& error,
               int* system_error = nullptr);
// A listening socket on the address (a dotted IPv4 address) and port (0: a free one); -1 with
// the reason. `bound_port` is the port taken.
int ListenTcp(const std::string& address, int port, int& bound_port, std::string& error);

}  // namespace platform::remote
