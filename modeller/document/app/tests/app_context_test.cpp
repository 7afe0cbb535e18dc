#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "numkit_testing/patterns.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/document/app/program_version.hpp"

namespace modeller {
namespace {

struct UpdateRecorder : IUpdateListener {
  explicit UpdateRecorder(std::vector<int>& calls, int id) : calls_(calls), id_(id) {}
  void OnUpdate(const void*, std::uint64_t, CNodeObj*) override { calls_.push_back(id_); }
  std::vector<int>& calls_;
  int id_;
};

TEST(ListenerList, KeepsOrderRefusesDuplicatesAndRemovesInPlace) {
  std::vector<int> calls;
  UpdateRecorder a(calls, 1), b(calls, 2), c(calls, 3);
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

// A listener that removes a listener (itself or another) when told, as a window going does.
struct Remover : IUpdateListener, IIdleListener {
  Remover(std::vector<int>& calls, int id) : calls_(calls), id_(id) {}
  void OnUpdate(const void*, std::uint64_t, CNodeObj*) override {
    calls_.push_back(id_);
    if (update_list != nullptr) update_list->Remove(removed);
  }
  void OnIdle() override {
    calls_.push_back(id_);
    if (idle_list != nullptr) idle_list->Remove(removed_idle);
  }
  std::vector<int>& calls_;
  int id_;
  CListenerList* update_list = nullptr;
  IUpdateListener* removed = nullptr;
  CIdleListenerList* idle_list = nullptr;
  IIdleListener* removed_idle = nullptr;
};

TEST(ListenerList, ARemovalDuringAPassSkipsOnlyTheRemovedListener) {
  struct Case {
    int remover;  // the listener (1..4) that removes one when told
    int removed;
    std::vector<int> told;
  };
  // Removing itself or one already told moves none of the others out of its turn; one not yet
  // told is not told.
  const Case cases[] = {{2, 2, {1, 2, 3, 4}}, {3, 1, {1, 2, 3, 4}}, {2, 3, {1, 2, 4}}, {4, 4, {1, 2, 3, 4}}};
  for (const Case& k : cases) {
    std::vector<int> calls;
    std::vector<std::unique_ptr<Remover>> all;
    CListenerList updates;
    CIdleListenerList idle;
    for (int id = 1; id <= 4; ++id) all.push_back(std::make_unique<Remover>(calls, id));
    for (auto& r : all) updates.Add(r.get()), idle.Add(r.get());
    Remover& remover = *all[static_cast<std::size_t>(k.remover - 1)];
    remover.update_list = &updates;
    remover.removed = all[static_cast<std::size_t>(k.removed - 1)].get();
    updates.NotifyUpdate(nullptr, 1, nullptr);
    EXPECT_EQ(calls, k.told) << k.remover << " removing " << k.removed;
    calls.clear();
    remover.idle_list = &idle;
    remover.removed_idle = all[static_cast<std::size_t>(k.removed - 1)].get();
    idle.RunIdle();
    EXPECT_EQ(calls, k.told) << "idle: " << k.remover << " removing " << k.removed;
  }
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

// Two dialogs' values apart, found again by the next opening in the same program, and another
// program's dialogs starting from their defaults.
TEST(AppContext, DialogsKeepTheirOwnValuesForOneProgramOnly) {
  struct Inputs {
    double width = 0.25;
  };
  struct Place {
    int x = -1;
  };
  CAppContext program, another;
  program.Dialogs().Kept<Inputs>().width = 2;
  program.Dialogs().Kept<Place>().x = 7;
  EXPECT_EQ(program.Dialogs().Kept<Inputs>().width, 2);
  EXPECT_EQ(program.Dialogs().Kept<Place>().x, 7);
  EXPECT_EQ(another.Dialogs().Kept<Inputs>().width, 0.25);
  EXPECT_EQ(another.Dialogs().Kept<Place>().x, -1);
}

TEST(AppContext, LogLinesCarryLocalTimeAndTab) {
  CAppContext app;
  app.AppendLog("threshold 0.5");
  app.AppendLog("second");
  EXPECT_TRUE(numkit::testing::PatternMatches(app.Log(), R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\tthreshold 0\.5\n)"
                                                         R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\tsecond\n)"));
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
