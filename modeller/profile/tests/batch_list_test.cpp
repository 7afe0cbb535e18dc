// The batch list and its file: the stored form byte for byte, the short forms of restart files,
// drag moves, and files that are cut, flipped or claim more than they hold.
#include "modeller/profile/batch_list.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/testing/temp_folder.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

std::unique_ptr<CBatchItem> Item(const std::string& model, std::int32_t state = 0) {
  auto item = std::make_unique<CBatchItem>();
  item->modelFile = model;
  item->state = state;
  return item;
}

std::vector<std::uint8_t> ByteList(std::initializer_list<int> b) { return {b.begin(), b.end()}; }

struct BatchFileTest : ::testing::Test {
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }
  common::testing::TempFolder folder{"batch-list-test-"};
  fs::path dir{folder.path()};
};

TEST_F(BatchFileTest, ANewListIsEightBytes) {
  CBatchList list;
  ASSERT_TRUE(list.WriteFile((dir / "empty.bqf").string()));
  std::ifstream in(dir / "empty.bqf", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes, ByteList({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_FALSE(list.IsModified());
  EXPECT_EQ(list.FileName(), (dir / "empty.bqf").string());
}

TEST_F(BatchFileTest, TheStoredFieldsComeBackAndTheOthersStartAtTheirDefaults) {
  CBatchList list;
  auto a = Item("/w/case1.hcb", CBatchItem::kCompleted);
  a->restart = 1;
  a->restartFile = "other.fld";
  a->statusText = "ok";
  a->prepared = 1;
  a->serverName = "far";
  a->finishValue = 77;
  list.InsertItem(0, std::move(a));
  auto b = Item(std::string(300, 'p') + "/r\xc3\xa9sultat.hcb", CBatchItem::kFailed);  // a long and an 8-bit name
  b->statusText = "Unable to start project";
  list.InsertItem(5, std::move(b));
  list.SetCurrentIndex(1);
  ASSERT_TRUE(list.WriteFile((dir / "two.bqf").string()));

  CBatchList back;
  ASSERT_TRUE(back.ReadFile((dir / "two.bqf").string()));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.CurrentIndex(), 1);
  EXPECT_FALSE(back.IsModified());
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(back.Item(k).state, list.Item(k).state);
    EXPECT_EQ(back.Item(k).modelFile, list.Item(k).modelFile);
    EXPECT_EQ(back.Item(k).restart, list.Item(k).restart);
    EXPECT_EQ(back.Item(k).restartFile, list.Item(k).restartFile);
    EXPECT_EQ(back.Item(k).statusText, list.Item(k).statusText);
    EXPECT_EQ(back.Item(k).prepared, 0);
    EXPECT_EQ(back.Item(k).serverName, "");
    EXPECT_EQ(back.Item(k).finishValue, 0);
  }
}

// A file that is not a whole list leaves the list empty, whatever it held before.
TEST_F(BatchFileTest, BrokenFilesGiveAnEmptyList) {
  CBatchList good;
  good.InsertItem(0, Item("/w/a.hcb"));
  good.InsertItem(1, Item("/w/b.hcb"));
  ASSERT_TRUE(good.WriteFile((dir / "good.bqf").string()));
  std::ifstream in(dir / "good.bqf", std::ios::binary);
  const std::vector<std::uint8_t> whole{std::istreambuf_iterator<char>(in), {}};

  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases;
  for (std::size_t cut = 0; cut < whole.size(); ++cut)
    cases.push_back({"cut at " + std::to_string(cut), {whole.begin(), whole.begin() + static_cast<long>(cut)}});
  auto huge = whole;
  huge[0] = 0xFF, huge[1] = 0xFF, huge[2] = 0xFF, huge[3] = 0x7F;  // a count of two billion items
  cases.push_back({"huge count", huge});
  auto negative = whole;
  negative[3] = 0xFF;
  cases.push_back({"negative count", negative});
  auto flipped = whole;
  flipped[12] = 0xFF;  // the first model file's length byte says a 16-bit length follows
  flipped[13] = 0xFF, flipped[14] = 0xFF;
  cases.push_back({"flipped string length", flipped});

  for (const auto& [name, bytes] : cases) {
    Write("bad.bqf", bytes);
    CBatchList list;
    list.InsertItem(0, Item("/w/kept.hcb"));
    EXPECT_FALSE(list.ReadFile((dir / "bad.bqf").string())) << name;
    EXPECT_EQ(list.Count(), 0) << name;
  }
  CBatchList folder;
  EXPECT_FALSE(folder.ReadFile(dir.string()));
  EXPECT_FALSE(folder.ReadFile((dir / "missing.bqf").string()));
}

TEST(BatchItem, RestartFilesAreStoredInTheirShortestForm) {
  struct Case {
    std::string chosen, stored, full;
  };
  const Case cases[] = {
      {"/w/CASE1.FLD", ".FLD", "/w/case1.FLD"},         // the model's name in another case
      {"/w/other.fld", "other.fld", "/w/other.fld"},    // another name beside the model
      {"/x/case1.fld", "/x/case1.fld", "/x/case1.fld"}, // another folder
      {"/w/case1.hcb", "", "/w/case1.hcb"},             // the model itself
      {".f2", ".f2", "/w/case1.f2"},                    // an extension only
  };
  for (const Case& c : cases) {
    CBatchItem item;
    item.modelFile = "/w/case1.hcb";
    item.SetRestartFile(c.chosen);
    EXPECT_EQ(item.restartFile, c.stored) << c.chosen;
    EXPECT_EQ(item.GetFullPath(), c.full) << c.chosen;
  }
  CBatchItem fresh;
  fresh.modelFile = "/w/case1.hcb";
  EXPECT_EQ(fresh.GetFullPath(), "/w/case1.fld");  // the default: the field file beside the model
}

TEST(BatchList, DragMovesAndTheRunningRules) {
  struct Case {
    int from, to, landed;
    const char* order;
  };
  const Case cases[] = {{0, 3, 2, "bcade"}, {3, 1, 1, "adbce"}, {2, 3, 2, "abcde"}, {2, 2, 2, "abcde"}, {4, 0, 0, "eabcd"}};
  for (const Case& c : cases) {
    CBatchList list;
    for (char n : std::string("abcde")) list.InsertItem(99, Item(std::string(1, n)));
    list.SetCurrentIndex(4);
    EXPECT_EQ(list.MoveItem(c.from, c.to), c.landed) << c.from << "->" << c.to;
    std::string order;
    for (int k = 0; k < 5; ++k) order += list.Item(k).modelFile;
    EXPECT_EQ(order, c.order) << c.from << "->" << c.to;
  }
  CBatchList list;
  list.InsertItem(-3, Item("a"));
  EXPECT_EQ(list.Item(0).prepared, 0);
  list.Item(0).state = CBatchItem::kRunning;
  list.InsertItem(1, Item("b"));
  EXPECT_EQ(list.Item(1).prepared, 1);  // a running batch takes it too
  EXPECT_FALSE(list.IsItemInState1(-1));
  EXPECT_FALSE(list.IsItemInState1(list.Count()));
  EXPECT_TRUE(list.IsItemInState1(0));
  list.ResetStates();
  EXPECT_EQ(list.CountInState1(), 0);
  EXPECT_EQ(list.CurrentIndex(), -1);
}

// The current index names the item that runs: a removal above it must follow it, else the run's
// end is recorded on the item after it and the batch goes on after the wrong one.
TEST(BatchList, RemovingAnItemAboveTheCurrentOneKeepsTheCurrentItem) {
  struct Case {
    int removed, current_after;
    const char* current_model;
  };
  const Case cases[] = {{0, 1, "c"}, {1, 1, "c"}, {3, 2, "c"}};
  for (const Case& c : cases) {
    CBatchList list;
    for (char n : std::string("abcd")) list.InsertItem(99, Item(std::string(1, n)));
    list.SetCurrentIndex(2);
    list.RemoveItem(c.removed);
    EXPECT_EQ(list.CurrentIndex(), c.current_after) << c.removed;
    EXPECT_EQ(list.Item(list.CurrentIndex()).modelFile, c.current_model) << c.removed;
  }
}

}  // namespace
}  // namespace modeller
