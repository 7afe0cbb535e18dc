// How many calls into the multigrid library are under way. The library allocates inside its
// own set-up and solve (its memory is not ours to keep across passes); the allocation counters
// of the tests leave out what is allocated while such a call runs.
#pragma once

#include <atomic>

namespace solver::linear {

inline std::atomic<int> amg_library_calls{0};

// Marks one call into the library for its lifetime.
class AmgLibraryCall {
 public:
  AmgLibraryCall() { amg_library_calls.fetch_add(1, std::memory_order_relaxed); }
  ~AmgLibraryCall() { amg_library_calls.fetch_sub(1, std::memory_order_relaxed); }
  AmgLibraryCall(const AmgLibraryCall&) = delete;
  AmgLibraryCall& operator=(const AmgLibraryCall&) = delete;
};

}  // namespace solver::linear
