#include "core/replacing_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "testing/temp_folder.hpp"

namespace meshford {
namespace {

using testing::read_text;
using testing::TempFolder;
using testing::write_text;

TEST(ReplacingFile, WritesBesideTheTargetAndReplacesItOnCommit) {
  TempFolder folder;
  const auto target = folder.file("out.stl");
  write_text(target, "old");
  {
    ReplacingFile file(target);
    EXPECT_EQ(std::filesystem::path(file.temporary()).parent_path(), folder.path());
    write_text(file.temporary(), "new");
    EXPECT_EQ(read_text(target), "old");  // untouched until the commit
    EXPECT_TRUE(file.commit());
  }
  EXPECT_EQ(read_text(target), "new");
  EXPECT_EQ(folder.listing(), "out.stl");
}

TEST(ReplacingFile, AnUncommittedWriteLeavesTheOlderFileAndNoTemporary) {
  TempFolder folder;
  const auto target = folder.file("out.stl");
  write_text(target, "old");
  {
    ReplacingFile file(target);
    write_text(file.temporary(), "half");
  }
  EXPECT_EQ(read_text(target), "old");
  EXPECT_EQ(folder.listing(), "out.stl");
}

TEST(ReplacingFile, CommitFailsWithoutAWrittenFileOrOverAFolder) {
  TempFolder folder;
  {
    ReplacingFile nothing_written(folder.file("out.stl"));
    EXPECT_FALSE(nothing_written.commit());
  }
  std::filesystem::create_directory(folder.file("taken"));
  write_text(folder.file("taken/inside"), "kept");
  {
    ReplacingFile over_folder(folder.file("taken"));
    write_text(over_folder.temporary(), "new");
    EXPECT_FALSE(over_folder.commit());
  }
  EXPECT_EQ(read_text(folder.file("taken/inside")), "kept");
  EXPECT_EQ(folder.listing(), "taken");
}

// A pipe or a link that holds the target's name is left as it is, and no temporary stays.
TEST(ReplacingFile, CommitLeavesAnythingButARegularFile) {
  TempFolder folder;
  write_text(folder.file("kept"), "kept");
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder.file("kept"), folder.file("link"));
  for (const char* leaf : {"pipe", "link"}) {
    ReplacingFile file(folder.file(leaf));
    write_text(file.temporary(), "new");
    EXPECT_FALSE(file.commit()) << leaf;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(folder.file("pipe")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link")));
  EXPECT_EQ(read_text(folder.file("kept")), "kept");
  EXPECT_EQ(folder.listing(), "kept link pipe");
}

TEST(ReplacingFile, TwoWritersToOneTargetGetDifferentTemporaries) {
  TempFolder folder;
  ReplacingFile first(folder.file("a.step"));
  write_text(first.temporary(), "1");
  ReplacingFile second(folder.file("a.step"));
  EXPECT_NE(first.temporary(), second.temporary());
}

}  // namespace
}  // namespace meshford
