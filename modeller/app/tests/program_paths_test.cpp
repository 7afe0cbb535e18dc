#include "modeller/app/program_paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/testing/temp_folder.hpp"

namespace modeller {
namespace {

namespace fs = std::filesystem;

// A program in a tree of its own: a module is looked for beside it, in the build tree's folder
// of the module (as seen from the program's) and in the installed "../lib/", and the first
// folder holding it wins; the About text names the file, or every folder looked in.
TEST(ProgramPaths, ModulesBesideTheProgramThenInTheBuildTreeThenInTheInstalledLib) {
  const common::testing::TempFolder folder;
  const fs::path programs = fs::path(folder.path()) / "solver" / "app";
  fs::create_directories(programs);
  std::ofstream(programs / "boardwise") << "program";
  const std::string program = (programs / "boardwise").string();

  const ProgramPaths none = ProgramPaths::Find(program);
  EXPECT_TRUE(none.meshfordLibrary.empty());
  EXPECT_TRUE(none.crestleLibrary.empty());
  for (const ModuleSearch* search : {&none.meshfordSearch, &none.crestleSearch}) {
    ASSERT_EQ(search->searched.size(), 3u);  // this build made both modules
    EXPECT_EQ(search->searched.front(), programs.string() + "/");
    EXPECT_EQ(search->searched.back(), (fs::path(folder.path()) / "solver" / "lib").string() + "/");
    // The build tree's folder lies in the tree, outside the program's own folder.
    EXPECT_EQ(search->searched[1].rfind(folder.path(), 0), 0u) << search->searched[1];
    EXPECT_EQ(search->searched[1].find(".."), std::string::npos) << search->searched[1];
  }
  const std::string text = none.ModulesText();
  EXPECT_EQ(text, "STEP and STL module:\tnot found in " + none.meshfordSearch.searched[0] + ", " +
                      none.meshfordSearch.searched[1] + " or " + none.meshfordSearch.searched[2] +
                      "\r\nIDF import module:\tnot found in " + none.crestleSearch.searched[0] + ", " +
                      none.crestleSearch.searched[1] + " or " + none.crestleSearch.searched[2] + "\r\n");

  // Filled from the last folder to the first: each new copy is the one found.
  for (std::size_t k = 3; k-- > 0;) {
    for (const auto& [search, name] : {std::pair{&none.meshfordSearch, "libmeshford.so"},
                                       std::pair{&none.crestleSearch, "libcrestle.so"}}) {
      fs::create_directories(search->searched[k]);
      std::ofstream(search->searched[k] + name) << "module";
    }
    const ProgramPaths found = ProgramPaths::Find(program);
    EXPECT_EQ(found.meshfordLibrary, none.meshfordSearch.searched[k] + "libmeshford.so") << k;
    EXPECT_EQ(found.crestleLibrary, none.crestleSearch.searched[k] + "libcrestle.so") << k;
    EXPECT_EQ(found.ModulesText(), "STEP and STL module:\t" + found.meshfordLibrary + "\r\nIDF import module:\t" +
                                       found.crestleLibrary + "\r\n");
  }

  // A folder of the module's name does not count.
  const fs::path other = fs::path(folder.path()) / "other";
  fs::create_directories(other / "libmeshford.so");
  std::ofstream(other / "boardwise") << "program";
  EXPECT_TRUE(ProgramPaths::Find((other / "boardwise").string()).meshfordLibrary.empty());
}

}  // namespace
}  // namespace modeller
