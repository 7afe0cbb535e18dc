// PLACEHOLDER support: a service that is not built yet says so once per run on standard
// output, so that a run over placeholders never passes for a real result.
#pragma once

#include <string_view>

namespace solver {

// Prints "  [placeholder] <service>: <effect>" the first time a service is called.
void Placeholder_Notice(std::string_view service, std::string_view effect);
// Forgets which notices were printed (tests run many starts in one process).
void reset_placeholder_notices();

}  // namespace solver
