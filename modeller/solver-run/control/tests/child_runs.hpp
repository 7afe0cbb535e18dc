// For tests that start the built solver as a child process.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

namespace modeller {

// Under the sanitizers the solver's leak report goes into its output after the closing line.
// The MPI runtime's start-up allocations are suppressed by library name, which only matches on
// whole stacks: the children unwind fully (this process has read its options).
inline void KeepWholeStacksInChildren() {
  if (const char* asan = std::getenv("ASAN_OPTIONS"); asan && !std::strstr(asan, "fast_unwind_on_malloc"))
    ::setenv("ASAN_OPTIONS", (std::string(asan) + ":fast_unwind_on_malloc=0").c_str(), 1);
}

}  // namespace modeller
