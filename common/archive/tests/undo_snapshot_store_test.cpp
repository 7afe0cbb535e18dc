#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/archive/archive_error.hpp"
#include "common/archive/undo_snapshot_store.hpp"
#include "common/testing/temp_folder.hpp"

namespace common {
namespace {

// A document whose whole state is one number, changed through the history as an editor would:
// the state before each change is stored, undo and redo restore states.
class CountingDocument {
 public:
  CountingDocument(const std::string& folder, std::int32_t depth)
      : history(folder, "~undolib-0.dat", "~undolib-1.dat", depth) {}
  void Change(int value) {
    history.Store(Bytes());
    state = value;
  }
  bool Undo() {
    auto bytes = history.Undo([this] { return Bytes(); });
    if (bytes.empty()) return false;
    state = FromBytes(bytes);
    return true;
  }
  bool Redo() {
    auto bytes = history.Redo();
    if (bytes.empty()) return false;
    state = FromBytes(bytes);
    return true;
  }
  std::vector<std::uint8_t> Bytes() const {
    // Sizes differ per state, so offsets are exercised.
    std::vector<std::uint8_t> b(static_cast<std::size_t>(state % 7 + 4), 0);
    std::memcpy(b.data(), &state, 4);
    return b;
  }
  static int FromBytes(const std::vector<std::uint8_t>& b) {
    int v = 0;
    std::memcpy(&v, b.data(), 4);
    return v;
  }
  int state = 0;
  UndoSnapshotStore history;
};

class UndoSnapshotStoreTest : public ::testing::Test {
 protected:
  common::testing::TempFolder temp;
  std::filesystem::path folder{temp.path()};
};

TEST_F(UndoSnapshotStoreTest, DepthZeroRecordsNothing) {
  CountingDocument doc(folder.string(), 0);
  for (int i = 1; i <= 5; ++i) doc.Change(i);
  EXPECT_FALSE(doc.history.CanUndo());
  EXPECT_FALSE(doc.Undo());
  EXPECT_EQ(doc.history.SnapshotCount(), 0);
  EXPECT_EQ(std::filesystem::file_size(folder / "~undolib-0.dat"), 0u);
}

TEST_F(UndoSnapshotStoreTest, DepthDKeepsDPlusOneUndosAfterTwoDPlusOneChanges) {
  for (std::int32_t depth : {2, 3, 5}) {
    CountingDocument doc(folder.string(), depth);
    const int changes = 2 * depth + 1;
    for (int i = 1; i <= changes; ++i) doc.Change(i * 10);
    int undos = 0;
    int expected = changes * 10;
    while (doc.Undo()) {
      ++undos;
      expected -= 10;
      EXPECT_EQ(doc.state, expected) << "depth " << depth;
    }
    EXPECT_EQ(undos, depth + 1) << "depth " << depth;
    // Every redo walks forward to the last change again.
    while (doc.Redo()) {
      expected += 10;
      EXPECT_EQ(doc.state, expected);
    }
    EXPECT_EQ(doc.state, changes * 10);
  }
}

TEST_F(UndoSnapshotStoreTest, UndoRightAfterTheSwapAndRedoReturns) {
  CountingDocument doc(folder.string(), 2);
  // Changes 1..4: the fourth record fills the second store to two, the fifth swaps.
  for (int i = 1; i <= 5; ++i) {
    doc.Change(i);
    ASSERT_TRUE(doc.Undo()) << i;
    EXPECT_EQ(doc.state, i - 1);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.state, i);
    EXPECT_FALSE(doc.Redo());
  }
}

TEST_F(UndoSnapshotStoreTest, ChangeAfterUndoDropsRedo) {
  CountingDocument doc(folder.string(), 10);
  for (int i = 1; i <= 4; ++i) doc.Change(i);
  ASSERT_TRUE(doc.Undo());
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.state, 2);
  EXPECT_TRUE(doc.history.CanRedo());
  doc.Change(100);
  EXPECT_FALSE(doc.history.CanRedo());
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.state, 2);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.state, 1);
  ASSERT_TRUE(doc.Redo());
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(doc.state, 100);
  EXPECT_FALSE(doc.Redo());
}

TEST_F(UndoSnapshotStoreTest, ClearForgetsEverySnapshotAndRecordsAnew) {
  CountingDocument doc(folder.string(), 2);
  for (int i = 1; i <= 5; ++i) doc.Change(i);  // past a swap: the first store is file 1
  doc.history.Clear();
  EXPECT_EQ(doc.history.SnapshotCount(), 0);
  EXPECT_FALSE(doc.Undo());
  doc.Change(6);
  doc.Change(7);
  doc.Change(8);
  EXPECT_EQ(doc.history.StoreCount(0), 2);
  EXPECT_EQ(doc.history.StoreCount(1), 1);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.state, 7);
  ASSERT_TRUE(doc.Undo());
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.state, 5);  // the state when the history was cleared
  EXPECT_FALSE(doc.Undo());
}

TEST_F(UndoSnapshotStoreTest, StepFileTruncates) {
  StepWriter writer;
  UndoSnapshotStore::StepFile file;
  file.Open((folder / "step.dat").string(), writer);
  const std::vector<std::uint8_t> a{1, 2, 3}, b{4, 5};
  file.Append(a);
  file.Append(b);
  EXPECT_EQ(file.EndOffset(), 5);
  file.TruncateTo(5);  // not below the count: unchanged
  EXPECT_EQ(file.Count(), 2);
  file.TruncateTo(1);
  EXPECT_EQ(file.Count(), 1);
  EXPECT_EQ(file.EndOffset(), 3);
  file.Append(b);
  EXPECT_EQ(file.Read(1), b);
  EXPECT_EQ(file.Read(0), a);
}

// The writes run beside the caller, yet once they are done the file holds the snapshots one
// after the other from offset 0, as a write at each Store left it, also where a change after two
// undos writes over the steps it dropped.
TEST_F(UndoSnapshotStoreTest, TheFileHoldsTheSnapshotsInTheirOrderOnceTheWritesAreDone) {
  // Snapshots of 64 KiB and more, so that a write is still going on at the next Store.
  std::vector<std::vector<std::uint8_t>> s;
  for (int i = 0; i < 5; ++i)
    s.emplace_back(static_cast<std::size_t>(65536 + 97 * i), static_cast<std::uint8_t>(i + 1));
  const auto file_starts_with = [&](std::initializer_list<int> order) {
    std::ifstream in(folder / "s0.dat", std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> expected;
    for (int i : order) expected.insert(expected.end(), s[i].begin(), s[i].end());
    return file.size() >= expected.size() && std::equal(expected.begin(), expected.end(), file.begin());
  };
  UndoSnapshotStore store(folder.string(), "s0.dat", "s1.dat", 8);
  for (int i = 0; i < 3; ++i) store.Store(s[i]);
  store.Flush();
  EXPECT_TRUE(file_starts_with({0, 1, 2}));
  EXPECT_EQ(std::filesystem::file_size(folder / "s0.dat"), s[0].size() + s[1].size() + s[2].size());
  EXPECT_EQ(store.Undo([&] { return s[3]; }), s[2]);  // the present (s3) recorded first
  EXPECT_EQ(store.Undo([&] { return s[3]; }), s[1]);
  store.Store(s[4]);  // in the place of s1: s1 to s3 dropped
  EXPECT_EQ(store.Undo([&] { return s[3]; }), s[4]);
  store.Flush();
  EXPECT_TRUE(file_starts_with({0, 4, 3}));
  EXPECT_EQ(store.TakeWriteFailure(), "");
}

// A write that fails (a full disk) loses no step: the snapshot is kept in memory and undo
// reaches it; the failure is told once.
TEST_F(UndoSnapshotStoreTest, ASnapshotWhoseWriteFailedIsKeptAndTheFailureToldOnce) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  UndoSnapshotStore store("/dev", "full", "full", 4);
  const std::vector<std::uint8_t> a(5000, 7), b(3000, 9);
  store.Store(a);
  store.Store(b);
  store.Flush();
  const std::string why = store.TakeWriteFailure();
  EXPECT_NE(why.find("cannot write the undo file"), std::string::npos) << why;
  EXPECT_EQ(store.TakeWriteFailure(), "");
  EXPECT_EQ(store.Undo([] { return std::vector<std::uint8_t>(10, 1); }), b);
  EXPECT_EQ(store.Undo([] { return std::vector<std::uint8_t>(); }), a);
  EXPECT_EQ(store.Redo(), b);
  EXPECT_EQ(store.Redo(), std::vector<std::uint8_t>(10, 1));
}

TEST_F(UndoSnapshotStoreTest, MissingFolderFailsAsArchiveError) {
  EXPECT_THROW(UndoSnapshotStore((folder / "absent").string(), "a", "b", 3), ArchiveError);
}

}  // namespace
}  // namespace common
