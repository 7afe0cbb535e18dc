// Test support: runs solver passes with the heap-allocation counter on and the console in a
// fixed buffer, so that the console's own growth is not counted. It brings in the counting
// operator new: include it in exactly one source file of a program.
#pragma once

#include <ostream>
#include <string>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "testing/allocation_count.hpp"
#include "testing/fixed_console.hpp"

namespace solver::testing {

// What the counted passes allocated, and whether the run stopped on the way.
struct PassCount {
  bool stopped = false;
  long allocations = 0;  // every block of the C library's allocator (see allocation_count)
  std::string console;  // the console of the counted passes
};

// Runs `warm` uncounted (it sizes the work storage), then `counted` with the counter on (it may
// switch the counter off around work it does not want counted).
template <class Warm, class Counted>
PassCount count_passes(Warm warm, Counted counted) {
  namespace ac = allocation_count;
  FixedConsoleBuffer buffer(1 << 20);
  std::ostream stream(&buffer);
  PassCount r;
  {
    ConsoleRedirect redirect(stream);
    try {
      warm();
      buffer.clear();
      ac::allocations = 0;
      ac::counting = true;
      counted();
      ac::counting = false;
      r.allocations = ac::allocations.load();
    } catch (const SolverExit&) {
      ac::counting = false;
      r.stopped = true;
    }
  }
  r.console = buffer.text();
  return r;
}

}  // namespace solver::testing
