// Archives written anew: entries kept as stored, left out, added; damaged archives and entries.
#include "platform/zip/zip_archive.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/testing/temp_folder.hpp"

namespace fs = std::filesystem;

namespace platform::zip {
namespace {

struct ZipFolder : ::testing::Test {
  std::string File(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  std::string Text(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  common::testing::TempFolder folder;
  fs::path dir{folder.path()};
};

TEST_F(ZipFolder, EntriesAddedReplacedAndKept) {
  const std::string zip = Path("p-support.zip");
  const std::string big(300000, 'x');
  ASSERT_TRUE(UpdateArchive(zip, {}, {{"a.txt", File("a.txt", "first")}, {"big.dat", File("big.dat", big)}}));
  ASSERT_TRUE(UpdateArchive(zip, {"a.txt"}, {{"a.txt", File("a2.txt", "second")}, {"b.txt", File("b.txt", "b")}}));
  EXPECT_EQ(ListEntries(zip), (std::vector<std::string>{"big.dat", "a.txt", "b.txt"}));
  ASSERT_TRUE(ExtractEntry(zip, "a.txt", Path("out.txt")));
  EXPECT_EQ(Text("out.txt"), "second");
  ASSERT_TRUE(ExtractEntry(zip, "big.dat", Path("big-out.dat")));  // copied as stored, still whole
  EXPECT_EQ(Text("big-out.dat"), big);
  EXPECT_LT(fs::file_size(zip), 10000u);
  EXPECT_FALSE(ExtractEntry(zip, "none.txt", Path("none.txt")));
  EXPECT_FALSE(fs::exists(Path("none.txt")));
  EXPECT_FALSE(fs::exists(zip + ".new"));
}

TEST_F(ZipFolder, DamagedArchivesAreLeftAlone) {
  const std::string bad = File("bad.zip", "PK\x03\x04 not really");
  EXPECT_FALSE(ListEntries(bad));
  EXPECT_FALSE(UpdateArchive(bad, {}, {{"a.txt", File("a.txt", "a")}}));
  EXPECT_EQ(Text("bad.zip"), "PK\x03\x04 not really");
  EXPECT_FALSE(ListEntries(Path("missing.zip")));
  EXPECT_FALSE(ListEntries(dir.string()));
  // A file to add that is not there: the archive stays as it was.
  const std::string zip = Path("ok.zip");
  ASSERT_TRUE(UpdateArchive(zip, {}, {{"a.txt", File("a.txt", "a")}}));
  EXPECT_FALSE(UpdateArchive(zip, {"a.txt"}, {{"b.txt", Path("gone.txt")}}));
  EXPECT_EQ(ListEntries(zip), std::vector<std::string>{"a.txt"});
  // Flipped bytes inside the compressed data: the check sum refuses the entry.
  ASSERT_TRUE(UpdateArchive(Path("c.zip"), {}, {{"c.txt", File("c.txt", std::string(5000, 'c') + "end")}}));
  std::string bytes = Text("c.zip");
  // The data follows the local header (30 bytes), the name and the extra field.
  const std::size_t data = 30 + static_cast<unsigned char>(bytes[26]) + static_cast<unsigned char>(bytes[28]);
  bytes[data + 2] ^= 0x5A;
  File("c.zip", bytes);
  EXPECT_FALSE(ExtractEntry(Path("c.zip"), "c.txt", Path("c-out.txt")));
}

}  // namespace
}  // namespace platform::zip
