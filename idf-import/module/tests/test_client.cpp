#include "test_client.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include "idf-import/module/tests/test_paths.hpp"

namespace client {

Session::Session() {
  const std::string path = std::filesystem::absolute(CRESTLE_MODULE_PATH).string();
  std::string error;
  module_ = com::LoadedModule::Open(path, &error);
  if (!module_) ADD_FAILURE() << error;
  const auto registerServer = module_->Function<DllRegisterServerFn>("DllRegisterServer");
  if (!registerServer || registerServer() != S_OK) ADD_FAILURE() << "registration failed";
}

Session::~Session() {
  // Everything handed out is released by now: the module must agree to go.
  EXPECT_EQ(CanUnloadNow(), S_OK);
}

Ref<ModelLoader> Session::NewLoader() {
  com::ClassRegistry entries = registry_.Load();
  std::optional<com::LoadedModule> created;
  Ref<Unknown> unknown;
  std::string error;
  const HRESULT hr = com::CreateInstanceByProgId(entries, "Kelvia.Crestle.ModelLoader", IID_IUnknown,
                                                 unknown.PutVoid(), &created, &error);
  EXPECT_EQ(hr, S_OK) << error;
  Ref<ModelLoader> loader;
  if (unknown) {
    EXPECT_EQ(Query(unknown.Get(), kIIdfModelLoader, loader), S_OK);
  }
  if (created) handles_.push_back(std::move(*created));
  return loader;
}

HRESULT Session::CanUnloadNow() const {
  const auto canUnload = module_->Function<DllCanUnloadNowFn>("DllCanUnloadNow");
  return canUnload ? canUnload() : E_FAIL;
}

com::Bstr PathText(const std::string& path) {
  return com::Bstr(com::BstrFromUtf16(com::DecodeNarrowText(path)));
}

std::string Fixture(const std::string& name) { return std::string(CRESTLE_FIXTURES) + "/" + name; }

}  // namespace client
