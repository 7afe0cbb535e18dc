// What the connections of one server share: which connection holds the server (one task at a
// time: an acquire reserves the server for its connection) and the number of connections.
#pragma once

#include <atomic>
#include <mutex>

namespace gate {

class GateState {
 public:
  // Reserves the server for connection `id`; false when another connection holds it.
  bool Acquire(int id) {
    std::lock_guard lock(mutex_);
    if (holder_ != 0 && holder_ != id) return false;
    holder_ = id;
    return true;
  }
  void Release(int id) {
    std::lock_guard lock(mutex_);
    if (holder_ == id) holder_ = 0;
  }
  bool Held() const {
    std::lock_guard lock(mutex_);
    return holder_ != 0;
  }
  bool HeldBy(int id) const {
    std::lock_guard lock(mutex_);
    return holder_ == id;
  }
  std::atomic<bool> stopping{false};

 private:
  mutable std::mutex mutex_;
  int holder_ = 0;
};

}  // namespace gate
