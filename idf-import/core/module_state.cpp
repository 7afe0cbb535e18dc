#include "core/module_state.hpp"

namespace crestle {

com::ModuleLockCount& ModuleLocks() {
  static com::ModuleLockCount count;  // constant-initialised; no order-of-construction issue
  return count;
}

}  // namespace crestle
