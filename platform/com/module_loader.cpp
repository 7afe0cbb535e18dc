#include "platform/com/module_loader.hpp"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

#include "platform/com/unknown.hpp"

namespace com {

namespace {

std::string LastLoaderError() {
  const char* text = dlerror();
  return text ? text : "unknown dynamic loader error";
}

}  // namespace

std::optional<LoadedModule> LoadedModule::Open(const std::string& path, std::string* error) {
  dlerror();  // clear a stale text
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (error) *error = LastLoaderError();
    return std::nullopt;
  }
  return LoadedModule(handle);
}

LoadedModule::LoadedModule(LoadedModule&& other) noexcept : handle_(other.handle_) {
  other.handle_ = nullptr;
}

LoadedModule& LoadedModule::operator=(LoadedModule&& other) noexcept {
  if (this != &other) {
    TryUnload();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

LoadedModule::~LoadedModule() { TryUnload(); }

void* LoadedModule::Symbol(const char* name, std::string* error) const {
  if (!handle_) {
    if (error) *error = "module not loaded";
    return nullptr;
  }
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address && error) *error = LastLoaderError();
  return address;
}

bool LoadedModule::TryUnload() {
  if (!handle_) return true;
  const auto canUnload = Function<DllCanUnloadNowFn>("DllCanUnloadNow");
  if (canUnload && canUnload() != S_OK) return false;
  dlclose(handle_);
  handle_ = nullptr;
  return true;
}

std::string ModulePathOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  if (!realpath(info.dli_fname, resolved)) return {};
  return resolved;
}

}  // namespace com
