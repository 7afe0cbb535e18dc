#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "common/files/file_ops.hpp"
#include "common/testing/temp_folder.hpp"

using namespace common;
using namespace common::testing;
namespace fs = std::filesystem;

TEST(FileOps, TestsOnPaths) {
  TempFolder tmp;
  WriteAll(tmp / "f.txt", "12345");
  WriteAll(tmp / ".hidden", "x");
  WriteAll(tmp / "ro.txt", "x");
  ::chmod((tmp / "ro.txt").c_str(), 0444);
  fs::create_directory(tmp / "dir");
  struct Case {
    std::string path;
    bool dir, exists, writable;
    std::uint64_t size;
  };
  for (const Case& c : {Case{tmp / "f.txt", false, true, true, 5}, Case{tmp / "dir", true, false, false, 0},
                        Case{tmp / "none", false, false, false, 0}, Case{tmp / ".hidden", false, true, false, 1},
                        Case{tmp / "ro.txt", false, true, false, 1}}) {
    EXPECT_EQ(IsDirectory(c.path), c.dir) << c.path;
    EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
    EXPECT_EQ(IsWritableFile(c.path), c.writable) << c.path;
    EXPECT_EQ(GetFileSize64(c.path), c.size) << c.path;
  }
}

TEST(FileOps, FreeSpaceSaturatesAbove4TiB) {
  const std::uint64_t tib = std::uint64_t{1} << 40;
  struct Case {
    std::uint64_t bytes;
    std::uint32_t kb;
  };
  for (const Case& c : {Case{0, 0}, Case{1023, 0}, Case{1024, 1}, Case{4 * tib - 1024, 0xFFFFFFFFu},
                        Case{4 * tib, 0xFFFFFFFFu}, Case{5 * tib + 12345, 0xFFFFFFFFu}})
    EXPECT_EQ(SaturatedKilobytes(c.bytes), c.kb) << c.bytes;
  TempFolder tmp;
  auto kb = GetDiskFreeKB(tmp / "not-yet-made/file.dat");  // asks about the nearest folder
  ASSERT_TRUE(kb.has_value());
  EXPECT_GT(*kb, 0u);
  EXPECT_FALSE(GetDiskFreeKB("").has_value());
}

TEST(FileOps, DeleteFolderTreeRemovesLinksNotTheirTargets) {
  TempFolder tmp;
  const std::string outside = tmp / "outside";
  fs::create_directories(outside);
  WriteAll(outside + "/keep.txt", "precious");
  const std::string tree = tmp / "tree";
  fs::create_directories(tree + "/a/b");
  WriteAll(tree + "/a/b/f.txt", "x");
  fs::create_directory_symlink(outside, tree + "/a/link-to-folder");
  fs::create_symlink(outside + "/keep.txt", tree + "/link-to-file");
  fs::create_symlink(tree + "/missing", tree + "/dangling");

  EXPECT_FALSE(DeleteFolderTree(tree + "/link-to-file")) << "not a folder";
  EXPECT_FALSE(DeleteFolderTree(tree + "/a/link-to-folder")) << "a link to a folder is not a folder";
  EXPECT_TRUE(DeleteFolderTree(tree));
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_EQ(ReadAll(outside + "/keep.txt"), "precious");
}

TEST(FileOps, DeleteFolderTreeStopsAtReadOnlyFile) {
  TempFolder tmp;
  const std::string tree = tmp / "tree";
  fs::create_directories(tree + "/sub");
  WriteAll(tree + "/sub/locked.txt", "x");
  ::chmod((tree + "/sub/locked.txt").c_str(), 0444);
  EXPECT_FALSE(DeleteFolderTree(tree));
  EXPECT_TRUE(fs::exists(tree + "/sub/locked.txt"));
}

TEST(FileOps, ReplaceFile) {
  TempFolder tmp;
  EXPECT_TRUE(ReplaceFile(tmp / "absent", tmp / "target")) << "nothing to do";
  WriteAll(tmp / "target", "old");
  WriteAll(tmp / "source", "new");
  EXPECT_TRUE(ReplaceFile(tmp / "source", tmp / "target"));
  EXPECT_EQ(ReadAll(tmp / "target"), "new");
  EXPECT_FALSE(fs::exists(tmp / "source"));
}

TEST(FileOps, WriteFileReplacingKeepsOldFileOnFailure) {
  TempFolder tmp;
  const std::string path = tmp / "lib.txl";
  WriteAll(path, "the old contents");
  ::chmod(path.c_str(), 0640);
  auto half_then = [](bool throws) {
    return [throws](std::FILE* f) {
      std::fputs("half of the new", f);
      if (throws) throw std::runtime_error("disk gone");
      return false;
    };
  };
  EXPECT_FALSE(WriteFileReplacing(path, half_then(false)));
  EXPECT_FALSE(WriteFileReplacing(path, half_then(true)));
  EXPECT_EQ(ReadAll(path), "the old contents");
  EXPECT_EQ(FolderEntries(tmp.path()), std::vector<std::string>{"lib.txl"}) << "no temporary file left";

  EXPECT_TRUE(WriteFileReplacing(path, [](std::FILE* f) { return std::fputs("new", f) >= 0; }));
  EXPECT_EQ(ReadAll(path), "new");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "permissions kept";
  EXPECT_FALSE(WriteFileReplacing(tmp / "no-such-folder/x", [](std::FILE*) { return true; }));
}

// Neither replacing writer removes a pipe or a link that holds the target's name.
TEST(FileOps, ReplacingWritersLeaveAnythingButARegularFile) {
  TempFolder tmp;
  WriteAll(tmp / "kept", "kept");
  ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0600), 0);
  fs::create_symlink(tmp / "kept", tmp / "link");
  for (const char* leaf : {"pipe", "link"}) {
    WriteAll(tmp / "source", "new");
    EXPECT_FALSE(ReplaceFile(tmp / "source", tmp / leaf)) << leaf;
    EXPECT_FALSE(WriteFileReplacing(tmp / leaf, [](std::FILE* f) { return std::fputs("new", f) >= 0; })) << leaf;
  }
  EXPECT_TRUE(fs::is_fifo(tmp / "pipe"));
  EXPECT_TRUE(fs::is_symlink(tmp / "link"));
  EXPECT_EQ(ReadAll(tmp / "kept"), "kept");
}

TEST(FileOps, CopyFileRangeNeedsEveryByte) {
  TempFolder tmp;
  WriteAll(tmp / "src", std::string(10000, 'a') + "tail");
  FileHandle src(std::fopen((tmp / "src").c_str(), "rb"));
  FileHandle dst(std::fopen((tmp / "dst").c_str(), "w+b"));
  EXPECT_TRUE(CopyFileRange(src.get(), 9998, 10004, dst.get()));
  EXPECT_FALSE(CopyFileRange(src.get(), 10000, 10005, dst.get())) << "past the end";
  EXPECT_FALSE(CopyFileRange(src.get(), 5, 4, dst.get()));
  std::fflush(dst.get());
  EXPECT_EQ(ReadAll(tmp / "dst").substr(0, 6), "aatail");
}
