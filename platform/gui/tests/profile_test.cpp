#include "platform/gui/profile.hpp"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/testing/temp_folder.hpp"

namespace {

using common::testing::TempFolder;
using gui::Profile;

std::string FileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Profile, SavedFileMatchesTheHandMadeForm) {
  TempFolder dir;
  Profile p("Vornholt/Vistrane", dir.path());
  p.WriteInt("CurrentVersion", "VersionNumber", 0x15240001);
  p.WriteText("Settings", "ImageSize", "800 600");
  p.WriteBytes("Settings", "Settings-Colors-Custom", {0x60, 0x60, 0x60, 0x00, 0xff});
  p.WriteInt("Settings", "Negative", -2);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(p.File(), std::filesystem::path(dir.path()) / "Vornholt" / "Vistrane.conf");
  EXPECT_EQ(FileText(p.File()),
            "[CurrentVersion]\n"
            "VersionNumber=int32:15240001\n"
            "[Settings]\n"
            "ImageSize=text:800 600\n"
            "Negative=int32:fffffffe\n"
            "Settings-Colors-Custom=bytes:60606000ff\n");
}

TEST(Profile, ValuesKeepTheirKindAndAnotherKindReadsAsAbsent) {
  TempFolder dir;
  {
    Profile p("A/B", dir.path());
    p.WriteText("S", "text", "12345678");
    p.WriteInt("S", "int", 7);
    p.WriteBytes("S", "bytes", {1, 2, 3, 4});
    p.WriteBytes("S", "empty", {});
    ASSERT_TRUE(p.Save());
  }
  Profile p("A/B", dir.path());
  EXPECT_EQ(p.ReadText("S", "text"), "12345678");
  EXPECT_FALSE(p.ReadInt("S", "text"));
  EXPECT_FALSE(p.ReadBytes("S", "text"));
  EXPECT_EQ(p.ReadInt("S", "int"), 7);
  EXPECT_FALSE(p.ReadText("S", "int"));
  EXPECT_FALSE(p.ReadBytes("S", "int"));
  EXPECT_EQ(p.ReadBytes("S", "bytes"), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_FALSE(p.ReadText("S", "bytes"));
  EXPECT_FALSE(p.ReadInt("S", "bytes"));
  EXPECT_EQ(p.ReadBytes("S", "empty"), std::vector<std::uint8_t>{});
  EXPECT_FALSE(p.ReadText("S", "missing"));
  EXPECT_FALSE(p.ReadText("Missing", "text"));
}

TEST(Profile, TextComesBackWholeWhateverItHolds) {
  const std::string texts[] = {"", "  leading and trailing  ", "$HOME/${USER}/%PATH%", "a=b;c # d",
                               "quote \" and back\\slash", "line one\nline two\ttab", "[Section]",
                               "Grüße, °C"};
  TempFolder dir;
  {
    Profile p("A/B", dir.path());
    for (std::size_t i = 0; i < std::size(texts); ++i) p.WriteText("S", "v" + std::to_string(i), texts[i]);
    ASSERT_TRUE(p.Save());
  }
  Profile p("A/B", dir.path());
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(p.ReadText("S", "v" + std::to_string(i)), texts[i]) << i;
  }
}

TEST(Profile, MalformedStoredValuesReadAsAbsent) {
  TempFolder dir;
  std::filesystem::create_directories(std::filesystem::path(dir.path()) / "A");
  common::testing::WriteAll(dir / "A/B.conf",
                            "[S]\n"
                            "short=int32:1234567\n"
                            "long=int32:123456789\n"
                            "nothex=int32:1234567g\n"
                            "odd=bytes:abc\n"
                            "badbyte=bytes:zz\n"
                            "nokind=hello\n"
                            "good=int32:0000002a\n"
                            "garbage line without equals\n");
  Profile p("A/B", dir.path());
  EXPECT_TRUE(p.Readable());
  for (const char* name : {"short", "long", "nothex"}) EXPECT_FALSE(p.ReadInt("S", name)) << name;
  for (const char* name : {"odd", "badbyte"}) EXPECT_FALSE(p.ReadBytes("S", name)) << name;
  EXPECT_FALSE(p.ReadText("S", "nokind"));
  EXPECT_EQ(p.ReadInt("S", "good"), 42);
}

TEST(Profile, SaveKeepsWhatAnotherWriterStoredMeanwhile) {
  TempFolder dir;
  Profile viewer("Vornholt/Boardwise", dir.path());
  Profile modeller("Vornholt/Boardwise", dir.path());
  modeller.WriteText("Units Table", "Other", "the modeller's");
  modeller.WriteInt("Shared", "Count", 1);
  ASSERT_TRUE(modeller.Save());
  viewer.WriteBytes("Units Table", "DataNew", {9, 9});
  viewer.WriteInt("Shared", "Count", 2);  // the viewer's own change wins for its own value
  ASSERT_TRUE(viewer.Save());
  Profile after("Vornholt/Boardwise", dir.path());
  EXPECT_EQ(after.ReadText("Units Table", "Other"), "the modeller's");
  EXPECT_EQ(after.ReadBytes("Units Table", "DataNew"), (std::vector<std::uint8_t>{9, 9}));
  EXPECT_EQ(after.ReadInt("Shared", "Count"), 2);
  // The viewer now sees the modeller's value too; a removal is written like any change.
  EXPECT_EQ(viewer.ReadText("Units Table", "Other"), "the modeller's");
  viewer.Remove("Units Table", "Other");
  EXPECT_FALSE(viewer.ReadText("Units Table", "Other"));
  ASSERT_TRUE(viewer.Save());
  EXPECT_FALSE(Profile("Vornholt/Boardwise", dir.path()).ReadText("Units Table", "Other"));
}

TEST(Profile, SaveWaitsForTheLockOfAnotherWriter) {
  TempFolder dir;
  Profile p("A/B", dir.path());
  p.WriteInt("S", "v", 1);
  ASSERT_TRUE(p.Save());
  int fd = ::open((p.File().string() + ".lock").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  p.WriteInt("S", "v", 2);
  std::atomic<bool> saved{false};
  std::thread writer([&] { saved = p.Save(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_FALSE(saved.load());
  EXPECT_EQ(Profile("A/B", dir.path()).ReadInt("S", "v"), 1);
  ::close(fd);  // frees the lock
  writer.join();
  EXPECT_TRUE(saved.load());
  EXPECT_EQ(Profile("A/B", dir.path()).ReadInt("S", "v"), 2);
}

TEST(Profile, AnUnreadableFileIsNeverReplaced) {
  TempFolder dir;
  std::filesystem::create_directories(std::filesystem::path(dir.path()) / "A");
  const std::string not_utf8 = "[S]\nv=text:\xff\xfe\n";
  common::testing::WriteAll(dir / "A/B.conf", not_utf8);
  Profile p("A/B", dir.path());
  EXPECT_FALSE(p.Readable());
  p.WriteInt("S", "w", 1);
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(FileText(p.File()), not_utf8);
}

TEST(Profile, NamesWithASlashOrEmptyAreIgnored) {
  TempFolder dir;
  Profile p("A/B", dir.path());
  p.WriteInt("S/T", "v", 1);
  p.WriteInt("S", "v/w", 1);
  p.WriteInt("", "v", 1);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(FileText(p.File()), "");
}

}  // namespace
