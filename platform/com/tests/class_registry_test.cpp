#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "platform/com/class_registry.hpp"
#include "platform/com/testing/temp_registry.hpp"

namespace {

using com::ClassRegistry;

TEST(ClassRegistry, KeysAndValueNamesIgnoreCaseAndParentsExist) {
  ClassRegistry registry;
  registry.SetValue("CLSID\\{A}\\InprocServer32", "ThreadingModel", "Apartment");
  EXPECT_TRUE(registry.KeyExists("clsid"));
  EXPECT_TRUE(registry.KeyExists("CLSID\\{a}"));
  EXPECT_EQ(registry.GetValue("clsid\\{A}\\inprocserver32", "threadingmodel"), "Apartment");
  EXPECT_FALSE(registry.GetValue("CLSID\\{A}\\InprocServer32").has_value());  // no default yet
  EXPECT_FALSE(registry.GetValue("CLSID\\{B}").has_value());
}

TEST(ClassRegistry, DeleteTreeRemovesTheKeyAndItsSubkeysOnly) {
  ClassRegistry registry;
  registry.SetValue("CLSID\\{A}\\ProgID", "", "A.1");
  registry.SetValue("CLSID\\{A}x", "", "sibling with the same prefix");
  registry.SetValue("CLSID\\{B}", "", "other");
  registry.DeleteTree("clsid\\{a}");
  EXPECT_FALSE(registry.KeyExists("CLSID\\{A}"));
  EXPECT_FALSE(registry.KeyExists("CLSID\\{A}\\ProgID"));
  EXPECT_TRUE(registry.KeyExists("CLSID\\{A}x"));
  EXPECT_TRUE(registry.KeyExists("CLSID\\{B}"));
  EXPECT_TRUE(registry.KeyExists("CLSID"));
}

TEST(ClassRegistry, SavedFileLoadsBackWithQuotesAndBackslashes) {
  com::testing::TempFolder folder;
  const std::string path = folder.file("sub/dir/registry.txt");  // folders made on save
  ClassRegistry registry;
  registry.SetValue("Suite.Thing", "", "a \"quoted\" C:\\path\\");
  registry.SetValue("Suite.Thing\\CLSID", "", "{X}");
  registry.SetValue("Suite.Thing", "Flags", "");
  registry.CreateKey("Empty\\Key");
  std::string error;
  ASSERT_TRUE(registry.Save(path, &error)) << error;
  ClassRegistry loaded;
  ASSERT_TRUE(loaded.Load(path, &error)) << error;
  EXPECT_EQ(loaded.Keys(), registry.Keys());
  EXPECT_EQ(loaded.GetValue("Suite.Thing"), "a \"quoted\" C:\\path\\");
  EXPECT_EQ(loaded.GetValue("Suite.Thing", "Flags"), "");
  EXPECT_TRUE(loaded.KeyExists("Empty\\Key"));
}

// A pipe that holds the file's name is left as it is; the save fails with its name.
TEST(ClassRegistry, SaveLeavesAnythingButARegularFile) {
  com::testing::TempFolder folder;
  const std::string path = folder.file("registry.txt");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  ClassRegistry registry;
  registry.SetValue("Suite.Thing", "", "x");
  std::string error;
  EXPECT_FALSE(registry.Save(path, &error));
  EXPECT_EQ(error, path + ": not a regular file");
  EXPECT_TRUE(std::filesystem::is_fifo(path));
}

TEST(ClassRegistry, MissingFileIsEmptyAndMalformedFilesFailWithTheirLine) {
  com::testing::TempFolder folder;
  ClassRegistry registry;
  std::string error;
  EXPECT_TRUE(registry.Load(folder.file("absent.txt"), &error));
  EXPECT_TRUE(registry.Keys().empty());
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"@=\"value before any key\"\n", ":1:"},
      {"[Key]\n\n\"Name\"=unquoted\n", ":3:"},
      {"[Key]\n@=\"unterminated\n", ":2:"},
      {"[Key\n", ":1:"},
      {"[Key]\nName=\"x\"\n", ":2:"},
  };
  for (const auto& c : cases) {
    error.clear();
    EXPECT_FALSE(registry.Load(folder.write("bad.txt", c.text), &error)) << c.text;
    EXPECT_NE(error.find(c.line), std::string::npos) << error;
    EXPECT_TRUE(registry.Keys().empty());
  }
  EXPECT_FALSE(registry.Load(folder.path().string(), &error));  // a folder is no registry
}

TEST(ClassRegistry, LocationComesFromTheEnvironment) {
  com::testing::TempRegistry temporary;
  EXPECT_EQ(com::ClassRegistryPath(), temporary.path());
  const std::string saved = temporary.path();
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = oldConfig ? oldConfig : "";
  ::unsetenv(com::kClassRegistryVariable);
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(com::ClassRegistryPath(), "/cfg/thermal-suite/class-registry.txt");
  if (oldConfig) {
    ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  ::setenv(com::kClassRegistryVariable, saved.c_str(), 1);
}

TEST(ClassRegistry, UpdateKeepsEarlierEntries) {
  com::testing::TempRegistry temporary;
  std::string error;
  ASSERT_EQ(com::UpdateClassRegistry(
                temporary.path(), [](ClassRegistry& r) { r.SetValue("First", "", "1"); }, &error),
            S_OK)
      << error;
  ASSERT_EQ(com::UpdateClassRegistry(
                temporary.path(), [](ClassRegistry& r) { r.SetValue("Second", "", "2"); }, &error),
            S_OK);
  const ClassRegistry registry = temporary.Load();
  EXPECT_EQ(registry.GetValue("First"), "1");
  EXPECT_EQ(registry.GetValue("Second"), "2");
}

}  // namespace
