// The module's lock count: every object of the module holds it while alive, LockServer adds to
// it, and DllCanUnloadNow answers from it.
#pragma once

#include "platform/com/module_lock.hpp"

namespace crestle {

com::ModuleLockCount& ModuleLocks();

}  // namespace crestle
