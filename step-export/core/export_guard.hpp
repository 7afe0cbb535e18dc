// The module's boundary rule: no exception thrown by the geometry library, the allocator or our
// own code leaves an export. `guarded` runs an export's body and turns anything thrown into the
// export's failure result, with one diagnostic line on standard output.
#pragma once

#include <string_view>
#include <utility>

namespace meshford {

// Writes "<what> failed: <reason of the exception being handled>" on standard output. Call only
// inside a catch block.
void report_current_exception(std::string_view what) noexcept;

// Runs `body` (returning int) and returns its result, or `failure` when it throws.
template <typename Body>
int guarded(std::string_view what, int failure, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    report_current_exception(what);
  }
  return failure;
}

}  // namespace meshford
