// The checks writers make before they replace or write an output file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "numkit/output_target.hpp"
#include "numkit_testing/temp_folder.hpp"

namespace fs = std::filesystem;
using numkit::OutputTarget;

TEST(OutputTarget, OnlyAbsentNamesAndRegularFilesMayBeReplaced) {
  numkit::testing::TempFolder folder;
  folder.write("result.dat", "1\n");
  fs::create_symlink(folder.file("result.dat"), folder.file("link.dat"));
  fs::create_directory(folder.file("sub"));
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    OutputTarget kind;
  };
  const Case cases[] = {{folder.file("none.dat").string(), OutputTarget::kAbsent},
                        {folder.file("result.dat").string(), OutputTarget::kRegular},
                        {folder.file("link.dat").string(), OutputTarget::kOther},
                        {folder.file("sub").string(), OutputTarget::kOther},
                        {folder.file("pipe").string(), OutputTarget::kOther},
                        {"/dev/null", OutputTarget::kOther}};
  for (const Case& c : cases) {
    EXPECT_EQ(numkit::Output_Target(c.path), c.kind) << c.path;
    EXPECT_EQ(numkit::May_Replace(c.path), c.kind != OutputTarget::kOther) << c.path;
  }
}

TEST(OutputTarget, SameFileIsFoundThroughAnyPath) {
  numkit::testing::TempFolder folder;
  folder.write("input.sb", "1\n");
  folder.write("other.sb", "1\n");
  fs::create_directory(folder.file("sub"));
  fs::create_hard_link(folder.file("input.sb"), folder.file("hard.sb"));
  fs::create_symlink(folder.file("input.sb"), folder.file("soft.sb"));
  const std::string input = folder.file("input.sb").string();
  EXPECT_TRUE(numkit::Same_File(input, (folder.path() / "sub" / ".." / "input.sb").string()));
  EXPECT_TRUE(numkit::Same_File(input, folder.file("hard.sb").string()));
  EXPECT_TRUE(numkit::Same_File(input, folder.file("soft.sb").string()));
  EXPECT_FALSE(numkit::Same_File(input, folder.file("other.sb").string()));
  EXPECT_FALSE(numkit::Same_File(input, folder.file("absent.sb").string()));
}

TEST(OutputTarget, WritableNeedsAnExistingFolderAndNoFolderOfThatName) {
  numkit::testing::TempFolder folder;
  folder.write("plain", "x");
  fs::create_directory(folder.file("sub"));
  struct Case {
    std::string path;
    bool by_rename;
    int reason;
  };
  const Case cases[] = {{folder.file("new.lst").string(), false, 0},
                        {folder.file("plain").string(), true, 0},
                        {(folder.path() / "missing" / "case.plt").string(), true, ENOENT},
                        {(folder.path() / "plain" / "case.plt").string(), true, ENOTDIR},
                        {folder.file("sub").string(), false, EISDIR},
                        {"/dev/null", false, 0},
                        {"/dev/null", true, EEXIST},
                        {"", false, ENOENT}};
  for (const Case& c : cases) EXPECT_EQ(numkit::Output_Writable(c.path, c.by_rename), c.reason) << c.path;
}
