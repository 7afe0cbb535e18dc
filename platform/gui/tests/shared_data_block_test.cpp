#include "platform/gui/shared_data_block.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/testing/temp_folder.hpp"

namespace {

using gui::SharedDataBlock;

TEST(SharedDataBlock, CounterOfTwoHoldersGoesUpAndBackToZero) {
  common::testing::TempFolder dir;
  const std::uint8_t zero[4] = {0, 0, 0, 0};
  SharedDataBlock first, second;
  ASSERT_TRUE(first.Create("Vistrane-Shared-Data", 4, zero, std::filesystem::path(dir.path())));
  ASSERT_TRUE(second.Create("Vistrane-Shared-Data", 4, zero, std::filesystem::path(dir.path())));
  EXPECT_EQ(gui::AddToCounter(first, 1), 1);
  EXPECT_EQ(gui::AddToCounter(second, 1), 2);
  // Another process sees and changes the same block.
  pid_t child = ::fork();
  if (child == 0) {
    SharedDataBlock b;
    bool ok = b.Create("Vistrane-Shared-Data", 4, zero, std::filesystem::path(dir.path()));
    ::_exit(ok && gui::AddToCounter(b, 1) == 3 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(gui::AddToCounter(first, -1), 2);
  EXPECT_EQ(gui::AddToCounter(second, -1), 1);
  EXPECT_EQ(gui::AddToCounter(first, -1), 0);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "Vistrane-Shared-Data.block").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SharedDataBlock, InitialContentsOnlyForANewBlock) {
  common::testing::TempFolder dir;
  const std::uint8_t one[4] = {1, 0, 0, 0}, seven[4] = {7, 0, 0, 0};
  SharedDataBlock a, b;
  ASSERT_TRUE(a.Create("block", 4, one, std::filesystem::path(dir.path())));
  ASSERT_TRUE(b.Create("block", 4, seven, std::filesystem::path(dir.path())));
  EXPECT_EQ(b.Data()[0], 1);
  EXPECT_FALSE(SharedDataBlock().Create("a/b", 4, {}, std::filesystem::path(dir.path())));
  EXPECT_FALSE(SharedDataBlock().Create("zero", 0, {}, std::filesystem::path(dir.path())));
}

TEST(SharedDataBlock, TheLockOfAHolderThatDiesIsFreed) {
  common::testing::TempFolder dir;
  SharedDataBlock block;
  ASSERT_TRUE(block.Create("block", 4, {}, std::filesystem::path(dir.path())));
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    SharedDataBlock b;
    if (!b.Create("block", 4, {}, std::filesystem::path(dir.path()))) ::_exit(1);
    b.Lock();
    char c = 'x';
    (void)::write(ready[1], &c, 1);
    ::sleep(30);  // killed while holding the lock
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(gui::AddToCounter(block, 5), 5);  // would wait for ever if the lock stayed
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(SharedDataBlock, AFolderOthersMayEnterIsRefused) {
  common::testing::TempFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  SharedDataBlock block;
  EXPECT_FALSE(block.Create("block", 4, {}, std::filesystem::path(dir.path())));
}

}  // namespace
