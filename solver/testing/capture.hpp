// Test support: runs a piece of the solver with its standard output captured and tells
// whether it ended through a stop, and with which exit status.
#pragma once

#include <sstream>
#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"

namespace solver::testing {

struct Captured {
  std::string out;   // everything written to the console
  bool stopped = false;
  int status = 0;    // exit status of the stop (meaningful when stopped)
};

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

}  // namespace solver::testing
