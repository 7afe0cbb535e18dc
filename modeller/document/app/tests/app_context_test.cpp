#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "modeller/document/app/app_context.hpp"
#include "modeller/document/app/program_version.hpp"

namespace modeller {
namespace {

struct Recorder : IUpdateListener {
  explicit Recorder(std::vector<int>& calls, int id) : calls_(calls), id_(id) {}
  void OnUpdate(const void*, std::uint64_t, CNodeObj*) override { calls_.push_back(id_); }
  std::vector<int>& calls_;
  int id_;
};

TEST(ListenerList, KeepsOrderRefusesDuplicatesAndRemovesInPlace) {
  std::vector<int> calls;
  Recorder a(calls, 1), b(calls, 2), c(calls, 3);
  CListenerList list;
  EXPECT_TRUE(list.Add(&a));
  EXPECT_TRUE(list.Add(&b));
  EXPECT_FALSE(list.Add(&a));
  EXPECT_TRUE(list.Add(&c));
  EXPECT_TRUE(list.Remove(&b));
  EXPECT_FALSE(list.Remove(&b));
  list.NotifyUpdate(nullptr, 1, nullptr);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(AppContext, TemporaryFolderLivesWithTheContext) {
  std::string folder;
  {
    CAppContext app;
    folder = app.TempFolder();
    ASSERT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::FILE* f = std::fopen((folder + "picture.bmp").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(AppContext, LogLinesCarryLocalTimeAndTab) {
  CAppContext app;
  app.AppendLog("threshold 0.5");
  app.AppendLog("second");
  EXPECT_TRUE(std::regex_match(app.Log(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\tthreshold 0\.5\n)"
                                                      R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\tsecond\n)")));
}

TEST(ProgramVersion, PacksAndFormats) {
  EXPECT_EQ(FormatVersion(0x022300A7), "2.35.0167");
  EXPECT_EQ(FormatVersion(MakeVersion(20, 0, 0)), "20.00.0000");
  EXPECT_EQ(MakeVersion(20, 0, 0), 0x14000000u);
  EXPECT_GT(kProgramVersion, MakeVersion(21, 0, 59));  // every load-time update bound lies below it
}

TEST(ProgramVersion, IsTheSuitesOneVersion) {
  // The modeller writes this into every project and solver file; the solver and the viewer
  // report the same one.
  EXPECT_EQ(FormatVersion(kProgramVersion), SUITE_VERSION_TEXT);
}

}  // namespace
}  // namespace modeller
