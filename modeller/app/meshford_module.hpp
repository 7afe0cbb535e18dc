// The STEP and STL module: loaded once from the program's library path, each export looked up
// by name at every use, so that a missing module or export takes the road of "nothing happens".
#pragma once

#include <optional>
#include <string>

#include "platform/com/module_loader.hpp"

namespace modeller {

class CMeshfordModule {
 public:
  // An empty path (the module was not found) leaves it unloaded.
  explicit CMeshfordModule(const std::string& path);
  bool IsLoaded() const { return module_.has_value(); }
  // The export of that name; null without the module or the export.
  template <class Fn>
  Fn Find(const char* name) const {
    return module_ ? module_->Function<Fn>(name) : nullptr;
  }

 private:
  std::optional<com::LoadedModule> module_;
};

}  // namespace modeller
