#include "modeller/app/meshford_module.hpp"

namespace modeller {

CMeshfordModule::CMeshfordModule(const std::string& path) {
  if (path.empty()) return;
  std::string error;
  module_ = com::LoadedModule::Open(path, &error);
}

}  // namespace modeller
