// A reader with planted faults, to show the driver finds and keeps them: a count read from the
// input and trusted (aborts when over 1,000), an input starting with 'H' that never ends, one
// starting with 'U' that overflows a signed int (a finding of the undefined-behaviour sanitizer)
// and one starting with 'L' that leaks 12 bytes (the leak sanitizer's, at the process's end).
#include "fuzz_harness.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace fuzz::planted_fault {

char* volatile g_leaked = nullptr;

int Read(const std::uint8_t* data, std::size_t size) {
  if (size >= 1 && data[0] == 'L') {
    g_leaked = new char[12];
    g_leaked = nullptr;
    return 0;
  }
  if (size >= 1 && data[0] == 'H') {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  if (size >= 2 && data[0] == 'U') {
    volatile int sum = 0x7FFFFFFF;
    sum = sum + data[1];
    return sum == 0;
  }
  if (size >= 4) {
    const std::uint32_t count = data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t{data[3]} << 24;
    if (count > 1000) std::abort();
  }
  return 0;
}

}  // namespace fuzz::planted_fault
