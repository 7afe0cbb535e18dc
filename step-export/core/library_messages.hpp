// OpenCASCADE prints its own messages (STEP transfer statistics and the like) on standard output
// through the default messenger's stream printer; the module's output must hold only its own
// diagnostics, so the printer is removed when the module is loaded.
#pragma once

namespace meshford {

// Removes every stream printer from the library's default messenger. Safe to call again.
void quiet_library_messages() noexcept;

}  // namespace meshford
