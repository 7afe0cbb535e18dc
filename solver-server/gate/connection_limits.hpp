// How many connections the server holds at once, in two kinds: those still in the opening
// (greeted, the key not yet proved), a few per source address and a bounded number in all,
// and those that proved the key, which alone take the task slots. A client without the key thus
// never keeps one with the key out: its openings cost it only its own address's few places, and
// each lasts the proof time at most.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

namespace gate {

struct ConnectionCaps {
  int proved = 8;             // the task slots
  int opening_per_source = 4;  // openings of one source address at once
  int opening = 64;            // openings of all sources at once
};

class ConnectionLimits {
 public:
  explicit ConnectionLimits(ConnectionCaps caps) : caps_(caps) {}

  // A place for a new connection's opening from `source` (an IPv4 address); false when its
  // address has its openings' places taken, or all are, or every task slot is.
  bool EnterOpening(std::uint32_t source) {
    std::lock_guard lock(mutex_);
    int& of_source = opening_[source];
    if (proved_ >= caps_.proved || of_source >= caps_.opening_per_source || opening_total_ >= caps_.opening) {
      if (of_source == 0) opening_.erase(source);
      return false;
    }
    ++of_source;
    ++opening_total_;
    return true;
  }
  void LeaveOpening(std::uint32_t source) {
    std::lock_guard lock(mutex_);
    const auto it = opening_.find(source);
    if (it == opening_.end()) return;
    --opening_total_;
    if (--it->second == 0) opening_.erase(it);
  }
  // A task slot for a connection that proved the key; false when all are taken.
  bool TakeSlot() {
    std::lock_guard lock(mutex_);
    if (proved_ >= caps_.proved) return false;
    ++proved_;
    return true;
  }
  void FreeSlot() {
    std::lock_guard lock(mutex_);
    if (proved_ > 0) --proved_;
  }
  int Openings() const {
    std::lock_guard lock(mutex_);
    return opening_total_;
  }
  const ConnectionCaps& Caps() const { return caps_; }

 private:
  const ConnectionCaps caps_;
  mutable std::mutex mutex_;
  std::map<std::uint32_t, int> opening_;  // only sources with an opening
  int opening_total_ = 0;
  int proved_ = 0;
};

}  // namespace gate
