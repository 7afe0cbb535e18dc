#include "modeller/app/interrupt.hpp"

#include <signal.h>

#include <atomic>

namespace modeller {
namespace {

std::atomic<bool> requested{false};

extern "C" void OnInterrupt(int) { requested.store(true); }

}  // namespace

void InstallInterruptHandlers() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool InterruptRequested() { return requested.load(); }

}  // namespace modeller
