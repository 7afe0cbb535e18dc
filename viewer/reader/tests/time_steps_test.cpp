#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdio>

#include "common/text/user_prompt.hpp"
#include "reader/tests/sample_plots.hpp"
#include "reader/time_steps.hpp"

namespace viewer {
namespace {

using namespace viewer::testing;

struct Transient : ::testing::Test {
  CPlot3DDoc doc;
  common::ScriptedPrompt prompt;
  std::string path;
  void SetUp() override {
    doc.prompt = &prompt;
    doc.temporary_folder = TempFolder();
    path = SaveSample(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".plt",
                      Write(SamplePlot(14, 3)));
    ASSERT_EQ(LoadPlotFile(doc, path), 0);
  }
  int Iterations() const { return dynamic_cast<const CIntModelParam&>(*doc.parameters[0]).value; }
};

TEST_F(Transient, AnotherFrameLoadsItsFieldsAndParameters) {
  ASSERT_TRUE(LoadTimeStep(doc, 1));
  EXPECT_EQ(doc.current_frame, 1);
  EXPECT_EQ(Iterations(), 41);
  EXPECT_EQ(doc.fields->FindField(doc.FindVariable("p"))->min(), 12000.0);
  EXPECT_EQ(doc.components[0]->FindFieldValues(doc.FindVariable("T"))->values[0], 100.0);
  EXPECT_EQ(doc.components[0]->GetFrameData(1)->Find(2)->value, 131.0);
  // No frame record and no monitor sample was added.
  EXPECT_EQ(doc.frame_count(), 3);
  EXPECT_EQ(doc.monitors[0].samples.size(), 3u);
  EXPECT_FALSE(LoadTimeStep(doc, -1));
  EXPECT_FALSE(LoadTimeStep(doc, 3));
  EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(Transient, ATouchedFileKeepsTheFrameShown) {
  ASSERT_TRUE(LoadTimeStep(doc, 2));
  // The same bytes, a new modification time (a nanosecond later is enough).
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_FALSE(LoadTimeStep(doc, 0));
  EXPECT_EQ(prompt.last(), kFileChangedMessage);
  ASSERT_EQ(doc.frame_count(), 1);
  EXPECT_EQ(doc.current_frame, 0);
  EXPECT_EQ(doc.frames[0].time, 1.0f);
  EXPECT_EQ(Iterations(), 42);
  EXPECT_EQ(doc.components[0]->frame_count(), 1u);
  EXPECT_EQ(doc.components[0]->GetFrameData(0)->Find(3)->value, 312.0f);
}

TEST_F(Transient, AFileReplacedByRenameIsChangedEvenWithTheSameTimeAndSize) {
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  const std::string copy = path + ".new";
  Save(copy, Write(SamplePlot(14, 3)));
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
  ASSERT_EQ(std::rename(copy.c_str(), path.c_str()), 0);
  EXPECT_FALSE(LoadTimeStep(doc, 1));
  EXPECT_EQ(prompt.last(), kFileChangedMessage);
  EXPECT_EQ(doc.frame_count(), 1);
}

TEST_F(Transient, ATimeHistoryLeavesTheCurrentFrame) {
  ASSERT_TRUE(LoadTimeStep(doc, 1));
  std::vector<std::pair<int, double>> seen;
  int visits_of_two = 0;
  const bool ok = CollectTimeHistory(
      doc,
      [&](int frame, const CScalarFieldContainer& fields) {
        seen.emplace_back(frame, fields.FindField(doc.FindVariable("p"))->min());
        if (frame == 2 && ++visits_of_two == 1) return 2;  // the same frame again: no second read
        return frame + 1;
      },
      0);
  ASSERT_TRUE(ok);
  const std::vector<std::pair<int, double>> expect = {{0, 2000}, {1, 12000}, {2, 22000}, {2, 22000}};
  EXPECT_EQ(seen, expect);
  EXPECT_EQ(doc.current_frame, 1);
  EXPECT_EQ(Iterations(), 41);
  EXPECT_EQ(doc.fields->FindField(doc.FindVariable("p"))->min(), 12000.0);
  EXPECT_EQ(doc.header->frame_index, 1);
}

TEST_F(Transient, AFileCutAfterLoadingEmptiesTheDocumentOnAStep) {
  auto bytes = Write(SamplePlot(14, 3));
  // Same size, same inode: only the time tells; a frame's field values turned into garbage
  // would load, so cut the file instead and keep its stamp out of the picture by reloading.
  bytes.resize(static_cast<std::size_t>(doc.frames[2].position) + 8);
  Save(path, bytes);
  ASSERT_EQ(TakeFileStamp(path, doc.stamp), true);
  EXPECT_FALSE(LoadTimeStep(doc, 2));
  EXPECT_EQ(prompt.last(), "Invalid Vistrane file format");
  EXPECT_FALSE(doc.header);
  EXPECT_EQ(doc.frame_count(), 0);
}

}  // namespace
}  // namespace viewer
