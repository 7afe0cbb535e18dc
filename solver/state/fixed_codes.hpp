// The cells' and faces' codes are set at start-up (marking, closed regions, a restart's fields)
// and stay as they are through the pass loop. What a pass reads from the codes alone (whether a
// block is two-dimensional, the monitor's wall faces) is formed once while the loop holds them
// fixed, instead of from every code again at every pass; outside the loop (start-up, tests that
// put codes by hand) every read forms it afresh.
#pragma once

#include <cstdint>

namespace solver {

// Held by the pass loop: while one is alive the codes do not change.
class FixedCodes {
 public:
  FixedCodes();
  ~FixedCodes();
  FixedCodes(const FixedCodes&) = delete;
  FixedCodes& operator=(const FixedCodes&) = delete;
};

// A number of its own for each span the codes are held fixed (each pass loop), 0 outside one:
// a table formed from the codes holds while this number is the one it was formed under.
std::uint64_t Fixed_CodesSpan();

}  // namespace solver
