#include "core/run_module.hpp"

#include <algorithm>
#include <vector>

namespace solver {
namespace {
// Filled during static initialisation and at first use of function-local modules, before any
// OpenMP thread runs; read by Renew_RunModules between runs only.
std::vector<RunModuleBase*>& registry() {
  static std::vector<RunModuleBase*> modules;
  return modules;
}
}  // namespace

RunModuleBase::RunModuleBase() { registry().push_back(this); }

RunModuleBase::~RunModuleBase() { std::erase(registry(), this); }

std::size_t Registered_RunModules() { return registry().size(); }

void Renew_RunModules() {
  for (RunModuleBase* m : registry()) m->renew();
}

}  // namespace solver
