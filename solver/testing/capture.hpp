// Test support: runs a piece of the solver with its standard output captured and tells
// whether it ended through a stop, and with which exit status.
#pragma once

#include <sstream>
#include <string>
#include <utility>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"

namespace solver::testing {

struct Captured {
  std::string out;   // everything written to the console
  bool stopped = false;
  int status = 0;    // exit status of the stop (meaningful when stopped)
};

// The last 3000 characters of a console text: enough to show why a run ended as it did.
inline std::string console_tail(const std::string& out) {
  return out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
}

template <typename Call>
Captured capture(Call&& call) {
  std::ostringstream stream;
  Captured result;
  {
    ConsoleRedirect redirect(stream);
    try {
      call();
    } catch (const SolverExit& stop) {
      result.stopped = true;
      result.status = stop.status();
    }
  }
  result.out = stream.str();
  return result;
}

// The exit status of a stop inside `call`, -1 when it runs through; `text` (when given)
// receives the console text.
template <typename Call>
int stop_status(Call&& call, std::string* text = nullptr) {
  const Captured run = testing::capture(std::forward<Call>(call));
  if (text) *text = run.out;
  return run.stopped ? run.status : -1;
}

}  // namespace solver::testing
