#include "platform/process/run_wait.hpp"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {

RunWait::RunWait(const std::string& folder, int child_descriptor) : child_(child_descriptor) {
  inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_ < 0) return;
  const uint32_t mask = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_ATTRIB;
  if (::inotify_add_watch(inotify_, folder.c_str(), mask) < 0) {
    ::close(inotify_);
    inotify_ = -1;
  }
}

RunWait::~RunWait() {
  if (inotify_ >= 0) ::close(inotify_);
}

WaitResult RunWait::Wait(int timeout_ms) {
  const bool can_block = inotify_ >= 0 && child_ >= 0;
  if (!can_block && (timeout_ms < 0 || timeout_ms > kPollMs)) timeout_ms = kPollMs;
  pollfd fds[2] = {{child_, POLLIN, 0}, {inotify_, POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeout_ms);
  if (ready < 0) {
    // A failing wait must not make the caller spin: wait out the poll period instead.
    if (errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms < 0 ? kPollMs : timeout_ms));
    return WaitResult::kTimedOut;
  }
  if (fds[0].revents) return WaitResult::kChildEnded;
  if (fds[1].revents) {
    char buffer[4096];
    while (::read(inotify_, buffer, sizeof buffer) > 0) {
    }
    return WaitResult::kFolderChanged;
  }
  return WaitResult::kTimedOut;
}

}  // namespace platform
