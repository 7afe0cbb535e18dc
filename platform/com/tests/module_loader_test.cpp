#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/create_instance.hpp"
#include "platform/com/module_loader.hpp"
#include "platform/com/testing/temp_registry.hpp"
#include "test_widget.hpp"
#include "platform/com/tests/test_paths.hpp"

namespace {

using com::testing::TempRegistry;

std::string ModulePath() { return std::filesystem::absolute(TEST_MODULE_PATH).string(); }

TEST(ModuleLoader, ReportsTheLoaderTextForAModuleThatCannotLoad) {
  com::testing::TempFolder folder;
  std::string error;
  EXPECT_FALSE(com::LoadedModule::Open(folder.file("absent.so"), &error).has_value());
  EXPECT_NE(error.find("absent.so"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(com::LoadedModule::Open(folder.write("text.so", "not a module"), &error));
  EXPECT_FALSE(error.empty());
}

TEST(ModuleLoader, UnloadsOnlyWhenTheModuleAllowsIt) {
  std::string error;
  auto module = com::LoadedModule::Open(ModulePath(), &error);
  ASSERT_TRUE(module) << error;
  EXPECT_EQ(module->Symbol("NoSuchEntry", &error), nullptr);
  EXPECT_NE(error.find("NoSuchEntry"), std::string::npos) << error;
  const auto getClassObject = module->Function<DllGetClassObjectFn>("DllGetClassObject");
  ASSERT_NE(getClassObject, nullptr);
  // Anything else than the module's own class is refused.
  void* factory = reinterpret_cast<void*>(1);
  EXPECT_EQ(getClassObject(IID_IUnknown, IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(factory, nullptr);

  IClassFactory* classObject = nullptr;
  ASSERT_EQ(getClassObject(CLSID_TestWidget, IID_IClassFactory,
                           reinterpret_cast<void**>(&classObject)),
            S_OK);
  ITestWidget* widget = nullptr;
  ASSERT_EQ(classObject->CreateInstance(nullptr, IID_ITestWidget, reinterpret_cast<void**>(&widget)),
            S_OK);
  classObject->Release();
  EXPECT_FALSE(module->TryUnload());  // the widget still lives
  EXPECT_TRUE(module->IsLoaded());
  widget->Release();
  EXPECT_TRUE(module->TryUnload());
  EXPECT_FALSE(module->IsLoaded());
}

TEST(ModuleLoader, ModuleWithoutCanUnloadNowIsUnloaded) {
  std::string error;
  auto module = com::LoadedModule::Open("libm.so.6", &error);
  ASSERT_TRUE(module) << error;
  EXPECT_TRUE(module->TryUnload());
}

TEST(CreateByProgId, RegisteredModuleMakesTheObject) {
  TempRegistry registry;
  std::string error;
  {
    auto module = com::LoadedModule::Open(ModulePath(), &error);
    ASSERT_TRUE(module) << error;
    ASSERT_EQ(module->Function<DllRegisterServerFn>("DllRegisterServer")(), S_OK);
  }
  const com::ClassRegistry entries = registry.Load();
  EXPECT_EQ(entries.GetValue("CLSID\\" + com::GuidToString(CLSID_TestWidget) + "\\InprocServer32"),
            std::filesystem::canonical(ModulePath()).string());

  std::optional<com::LoadedModule> module;
  com::ComPtr<ITestWidget> widget;
  ASSERT_EQ(com::CreateInstanceByProgId(entries, kTestWidgetProgId, IID_ITestWidget,
                                        widget.PutVoid(), &module, &error),
            S_OK)
      << error;
  std::int32_t answer = 0;
  EXPECT_EQ(widget->GetAnswer(&answer), S_OK);
  EXPECT_EQ(answer, 42);
  EXPECT_FALSE(module->TryUnload());
  widget.Reset();
  EXPECT_TRUE(module->TryUnload());
}

TEST(CreateByProgId, FailuresNameTheirCause) {
  com::testing::TempFolder folder;
  const std::string clsidKey = "CLSID\\" + com::GuidToString(CLSID_TestWidget);
  const std::string textFile = folder.write("text.so", "not a module");
  struct Case {
    const char* name;
    const char* clsidText;  // null: no ProgID entry
    std::string modulePath;  // empty: no InprocServer32 entry
    HRESULT expected;
  };
  const Case cases[] = {
      {"unknown ProgID", nullptr, "", CO_E_CLASSSTRING},
      {"malformed CLSID", "{not-a-guid}", "", CO_E_CLASSSTRING},
      {"class without module", "{A7A3E0C7-F54C-45EB-9E79-514BC02AA95D}", "", REGDB_E_CLASSNOTREG},
      {"relative path", "{A7A3E0C7-F54C-45EB-9E79-514BC02AA95D}", "libwidget.so", CO_E_DLLNOTFOUND},
      {"missing file", "{A7A3E0C7-F54C-45EB-9E79-514BC02AA95D}", folder.file("gone.so"),
       CO_E_DLLNOTFOUND},
      {"folder", "{A7A3E0C7-F54C-45EB-9E79-514BC02AA95D}", folder.path().string(),
       CO_E_DLLNOTFOUND},
      {"not a module", "{A7A3E0C7-F54C-45EB-9E79-514BC02AA95D}", textFile, CO_E_DLLNOTFOUND},
      {"no class factory entry", "{A7A3E0C7-F54C-45EB-9E79-514BC02AA95D}", "/lib/x86_64-linux-gnu/libm.so.6",
       CO_E_ERRORINDLL},
  };
  for (const Case& c : cases) {
    com::ClassRegistry registry;
    if (c.clsidText) registry.SetValue("Suite.TestWidget\\CLSID", "", c.clsidText);
    if (!c.modulePath.empty()) registry.SetValue(clsidKey + "\\InprocServer32", "", c.modulePath);
    std::optional<com::LoadedModule> module;
    void* object = reinterpret_cast<void*>(1);
    std::string error;
    EXPECT_EQ(com::CreateInstanceByProgId(registry, kTestWidgetProgId, IID_ITestWidget, &object,
                                          &module, &error),
              c.expected)
        << c.name;
    EXPECT_EQ(object, nullptr) << c.name;
    EXPECT_FALSE(module.has_value()) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
