// Waiting for either of two things: a change in a folder (files written, replaced, renamed or
// removed there) or the end of a child. Without change notifications (or a process descriptor)
// the wait falls back to a short poll, so a caller's loop never spins.
#pragma once

#include <string>

namespace platform {

enum class WaitResult { kChildEnded, kFolderChanged, kTimedOut };

class RunWait {
 public:
  // Armed at once, so that changes made right after construction are seen.
  RunWait(const std::string& folder, int child_descriptor);
  ~RunWait();
  RunWait(const RunWait&) = delete;
  RunWait& operator=(const RunWait&) = delete;

  // The child to follow, once started (the folder is watched from construction on).
  void SetChild(int child_descriptor) { child_ = child_descriptor; }
  bool Notifying() const { return inotify_ >= 0; }
  // Waits up to timeout_ms (-1: without limit when notifications work, else `kPollMs`). Pending
  // folder events are drained before it returns, so one wake-up covers them all; a child end
  // takes precedence over a change.
  WaitResult Wait(int timeout_ms = -1);

  static constexpr int kPollMs = 500;

 private:
  int inotify_ = -1;
  int child_ = -1;
};

}  // namespace platform
