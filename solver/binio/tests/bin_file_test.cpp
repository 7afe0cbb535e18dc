#include "binio/bin_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "testing/folder_test.hpp"

namespace fs = std::filesystem;
using namespace solver;

namespace {

class BinFileTest : public solver::testing::FolderTest {
 protected:
  BinFileTest() : FolderTest("binio") {}
  std::string path(const std::string& leaf) const { return (dir_ / leaf).string(); }
  static std::vector<unsigned char> bytes_of(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(BinFileTest, StringRecordsArePaddedToFourBytes) {
  struct Case {
    std::string text;
    std::int32_t length;
    std::vector<unsigned char> expected;
  };
  const std::vector<Case> cases = {
      {"abcde", 5, {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0, 0, 0}},
      {"abcdefgh", 8, {8, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
      {"", 0, {0, 0, 0, 0}},
      {std::string("xy\0zz", 5), -1, {2, 0, 0, 0, 'x', 'y', 0, 0}},  // negative: up to the zero byte
      {"hello world", 3, {3, 0, 0, 0, 'h', 'e', 'l', 0}},
  };
  for (const auto& c : cases) {
    BinFile f;
    ASSERT_EQ(Bin_Open(path("s.bin"), kBinCreate, f), 0);
    EXPECT_EQ(Bin_WriteStr(f, c.text, c.length), 0);
    ASSERT_EQ(Bin_Close(f), 0);
    EXPECT_EQ(bytes_of(path("s.bin")), c.expected) << "length " << c.length;
  }
}

TEST_F(BinFileTest, IntegersAndRealsAreLittleEndianWords) {
  BinFile f;
  ASSERT_EQ(Bin_Open(path("w.bin"), kBinCreate, f), 0);
  EXPECT_EQ(Bin_WriteInt(f, -2), 0);
  EXPECT_EQ(Bin_WriteReal(f, 1.0f), 0);
  ASSERT_EQ(Bin_Close(f), 0);
  EXPECT_EQ(bytes_of(path("w.bin")), (std::vector<unsigned char>{0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F}));
}

TEST_F(BinFileTest, RecordsReadBackInOrder) {
  BinFile f;
  ASSERT_EQ(Bin_Open(path("r.bin"), kBinCreate, f), 0);
  const unsigned char raw[3] = {7, 8, 9};
  ASSERT_EQ(Bin_WriteInt(f, 123456), 0);
  ASSERT_EQ(Bin_WriteStr(f, "long text here", -1), 0);  // 14 bytes, 2 padding
  ASSERT_EQ(Bin_WriteStr(f, "", 0), 0);
  ASSERT_EQ(Bin_WriteReal(f, -3.5f), 0);
  ASSERT_EQ(Bin_WriteBytes(f, 3, raw), 0);
  ASSERT_EQ(Bin_Close(f), 0);

  ASSERT_EQ(Bin_Open(path("r.bin"), kBinReadUpdate, f), 0);
  std::int32_t i = 0;
  EXPECT_EQ(Bin_ReadInt(f, i), 0);
  EXPECT_EQ(i, 123456);
  char small[5] = {'-', '-', '-', '-', '-'};
  EXPECT_EQ(Bin_ReadStr(f, small, 4), 0);  // longer than the buffer: first 4 bytes, rest skipped
  EXPECT_EQ(std::string(small, 5), "long-");
  char untouched[3] = {'q', 'q', 'q'};
  EXPECT_EQ(Bin_ReadStr(f, untouched, 3), 0);  // empty record leaves the buffer alone
  EXPECT_EQ(std::string(untouched, 3), "qqq");
  float r = 0;
  EXPECT_EQ(Bin_ReadReal(f, r), 0);
  EXPECT_EQ(r, -3.5f);
  unsigned char back[3] = {};
  EXPECT_EQ(Bin_ReadBytes(f, 3, back), 0);
  EXPECT_EQ(std::memcmp(back, raw, 3), 0);
  EXPECT_EQ(Bin_ReadInt(f, i), -1);  // past the end
  EXPECT_EQ(Bin_Close(f), 0);
}

TEST_F(BinFileTest, ZeroByteBlocksAndBadModesFail) {
  BinFile f;
  ASSERT_EQ(Bin_Open(path("z.bin"), kBinCreate, f), 0);
  char c = 0;
  EXPECT_EQ(Bin_WriteBytes(f, 0, &c), -1);
  EXPECT_EQ(Bin_ReadBytes(f, 0, &c), -1);
  EXPECT_EQ(Bin_Close(f), 0);
  BinFile other;
  EXPECT_EQ(Bin_Open(path("z.bin"), 3, other), -1);
  EXPECT_FALSE(other.is_open());
  EXPECT_EQ(Bin_WriteInt(other, 1), -1);  // a handle that is not open fails instead of crashing
}

TEST_F(BinFileTest, NegativeStoredLengthDoesNotTouchTheBuffer) {
  BinFile f;
  ASSERT_EQ(Bin_Open(path("n.bin"), kBinCreate, f), 0);
  ASSERT_EQ(Bin_WriteInt(f, -8), 0);
  ASSERT_EQ(Bin_Close(f), 0);
  ASSERT_EQ(Bin_Open(path("n.bin"), kBinReadUpdate, f), 0);
  char buffer[2] = {'a', 'b'};
  EXPECT_EQ(Bin_ReadStr(f, buffer, 2), -1);
  EXPECT_EQ(buffer[0], 'a');
  Bin_Close(f);
}

TEST_F(BinFileTest, OpenModesCreateTruncateAndAppend) {
  BinFile f;
  ASSERT_EQ(Bin_Open(path("m.bin"), kBinAppend, f), 0);  // append creates
  Bin_WriteInt(f, 1);
  Bin_Close(f);
  ASSERT_EQ(Bin_Open(path("m.bin"), kBinAppend, f), 0);
  Bin_WriteInt(f, 2);
  Bin_Close(f);
  EXPECT_EQ(Bin_FileSize(path("m.bin")), 8);
  ASSERT_EQ(Bin_Open(path("m.bin"), kBinCreate, f), 0);  // create truncates
  Bin_Close(f);
  EXPECT_EQ(Bin_FileSize(path("m.bin")), 0);
  EXPECT_EQ(Bin_Exists(path("m.bin")), 0);
}

// Records gathered in memory and written in one opening read back as the stream writer's, and
// the modes create, truncate and append as Bin_Open's do.
TEST_F(BinFileTest, WholeWritesMatchTheStreamWriterAndItsModes) {
  BinFile f;
  ASSERT_EQ(Bin_Open(path("s.bin"), kBinCreate, f), 0);
  Bin_WriteInt(f, 7);
  Bin_WriteReal(f, -1.5f);
  Bin_Close(f);
  BinRecords r;
  r.put_int(7);
  r.put_real(-1.5f);
  ASSERT_EQ(Bin_WriteWhole(path("w.bin"), kBinAppend, r.bytes.data(), r.bytes.size()), 0);  // append creates
  EXPECT_EQ(bytes_of(path("w.bin")), bytes_of(path("s.bin")));
  ASSERT_EQ(Bin_WriteWhole(path("w.bin"), kBinAppend, r.bytes.data(), r.bytes.size()), 0);
  EXPECT_EQ(Bin_FileSize(path("w.bin")), 16);
  r.clear();
  r.put_int(3);
  ASSERT_EQ(Bin_WriteWhole(path("w.bin"), kBinCreate, r.bytes.data(), r.bytes.size()), 0);  // create truncates
  EXPECT_EQ(bytes_of(path("w.bin")), (std::vector<unsigned char>{3, 0, 0, 0}));
  // Written over: a longer record replaces the file, a shorter one leaves no old bytes behind,
  // an absent file is created.
  r.clear();
  r.put_int(5);
  r.put_int(6);
  ASSERT_EQ(Bin_WriteWhole(path("w.bin"), kBinOverwrite, r.bytes.data(), r.bytes.size()), 0);
  EXPECT_EQ(bytes_of(path("w.bin")), (std::vector<unsigned char>{5, 0, 0, 0, 6, 0, 0, 0}));
  r.clear();
  r.put_int(9);
  ASSERT_EQ(Bin_WriteWhole(path("w.bin"), kBinOverwrite, r.bytes.data(), r.bytes.size()), 0);
  EXPECT_EQ(bytes_of(path("w.bin")), (std::vector<unsigned char>{9, 0, 0, 0}));
  ASSERT_EQ(Bin_WriteWhole(path("o.bin"), kBinOverwrite, r.bytes.data(), r.bytes.size()), 0);
  EXPECT_EQ(bytes_of(path("o.bin")), (std::vector<unsigned char>{9, 0, 0, 0}));
  r.clear();
  r.put_int(3);
  EXPECT_EQ(Bin_WriteWhole(path("w.bin"), kBinReadUpdate, r.bytes.data(), r.bytes.size()), -1);
  EXPECT_EQ(Bin_WriteWhole(path("w.bin"), kBinCreate, nullptr, 4), -1);
  EXPECT_EQ(Bin_FileSize(path("w.bin")), 4);  // a refused write leaves the file alone
  EXPECT_EQ(Bin_WriteWhole(path("no-such-folder/w.bin"), kBinCreate, r.bytes.data(), r.bytes.size(), 1), -1);
}

TEST_F(BinFileTest, OpeningAnAbsentFileForReadingGivesUpAfterAboutOneSecond) {
  BinFile f;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Bin_Open(path("absent.bin"), kBinReadUpdate, f), -1);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(900));
  EXPECT_FALSE(f.is_open());
  EXPECT_EQ(Bin_FileSize(path("absent.bin")), 0);
  EXPECT_EQ(Bin_Exists(path("absent.bin")), -1);
  EXPECT_EQ(Bin_Delete(path("absent.bin")), -1);
}

TEST_F(BinFileTest, RenameNeverReplacesAnExistingFile) {
  for (const auto& [leaf, text] : {std::pair{"a", "AAAA"}, std::pair{"b", "BB"}}) {
    std::ofstream(path(leaf)) << text;
  }
  EXPECT_EQ(Bin_Rename(path("a"), path("b")), -1);
  EXPECT_EQ(Bin_FileSize(path("a")), 4);
  EXPECT_EQ(Bin_FileSize(path("b")), 2);
  EXPECT_EQ(Bin_Rename(path("a"), path("c")), 0);
  EXPECT_EQ(Bin_Exists(path("a")), -1);
  EXPECT_EQ(Bin_FileSize(path("c")), 4);
  EXPECT_EQ(Bin_Delete(path("c")), 0);
  EXPECT_EQ(Bin_Exists(path("c")), -1);
  EXPECT_EQ(Bin_Rename("", path("b")), -1);
  EXPECT_EQ(Bin_Delete(""), -1);
}

// Delete removes regular files only: a pipe, a folder or a link that took the name stays.
TEST_F(BinFileTest, DeleteLeavesAnythingButARegularFile) {
  std::ofstream(path("kept")) << "K";
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(path("sub"));
  std::filesystem::create_symlink(path("kept"), path("link"));
  for (const char* leaf : {"pipe", "sub", "link"}) {
    EXPECT_EQ(Bin_Delete(path(leaf)), -1) << leaf;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path(leaf)))) << leaf;
  }
  EXPECT_EQ(Bin_FileSize(path("kept")), 1);
}

TEST_F(BinFileTest, NameEndsAtItsZeroByte) {
  const std::string name = path("t.bin") + std::string(1, '\0') + "garbage";
  BinFile f;
  ASSERT_EQ(Bin_Open(name, kBinCreate, f), 0);
  Bin_Close(f);
  EXPECT_EQ(Bin_Exists(path("t.bin")), 0);
}

}  // namespace
