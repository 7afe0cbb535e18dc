// Loads an in-process module with dlopen(RTLD_NOW | RTLD_LOCAL) and finds its entry points.
// A module is unloaded only when its DllCanUnloadNow answers S_OK or it has none: objects it
// handed out may still be alive, and their code must stay mapped.
#pragma once

#include <optional>
#include <string>

namespace com {

class LoadedModule {
 public:
  // Nothing, with the loader's own text in *error, when the module cannot be loaded.
  static std::optional<LoadedModule> Open(const std::string& path, std::string* error);

  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  LoadedModule(LoadedModule&& other) noexcept;
  LoadedModule& operator=(LoadedModule&& other) noexcept;
  ~LoadedModule();  // TryUnload; a module still in use stays loaded for the rest of the process

  // The address of an exported symbol, or null with the loader's text in *error (may be null).
  void* Symbol(const char* name, std::string* error = nullptr) const;
  template <class Fn>
  Fn Function(const char* name, std::string* error = nullptr) const {
    return reinterpret_cast<Fn>(Symbol(name, error));
  }

  // Asks DllCanUnloadNow; unloads on S_OK or when it is absent. True when the module is gone.
  bool TryUnload();
  bool IsLoaded() const { return handle_ != nullptr; }

 private:
  explicit LoadedModule(void* handle) : handle_(handle) {}
  void* handle_ = nullptr;
};

// The absolute path of the loaded file (program or module) that holds `address`; empty when the
// loader cannot tell. A module passes one of its own functions to find its own file.
std::string ModulePathOf(const void* address);

}  // namespace com
