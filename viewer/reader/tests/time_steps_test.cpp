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

std::vector<std::size_t> Positions(const std::string& text, const std::string& what) {
  std::vector<std::size_t> at;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) at.push_back(p);
  return at;
}

TEST_F(Transient, ReportTextsHoldEveryFrameUnderItsTimeAndTheFrameShownStays) {
  ASSERT_TRUE(LoadTimeStep(doc, 1));
  const ReportTexts texts = BuildProjectReportTexts(doc);
  EXPECT_EQ(doc.current_frame, 1);
  EXPECT_EQ(Iterations(), 41);
  // Three headings in frame order, each over its frame's parameters.
  const auto headings = Positions(texts.statistics, "<h3>Time (<span class=\"unit\">");
  ASSERT_EQ(headings.size(), 3u);
  const std::string iteration_line = "Number of Iterations : <span class=\"value\">";
  const auto iterations = Positions(texts.statistics, iteration_line);
  ASSERT_EQ(iterations.size(), 3u);
  for (std::size_t f = 0; f < 3; ++f) {
    EXPECT_LT(headings[f], iterations[f]);
    EXPECT_EQ(texts.statistics.compare(iterations[f] + iteration_line.size(), 2, std::to_string(40 + f)), 0) << f;
  }
  // The box's own quantities, three times; every frame's power of 2.5 W in its list.
  bool found = false;
  for (const auto& [path, text] : texts.components)
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, "/box") == 0) {
      found = true;
      EXPECT_EQ(Positions(text, "<h3>Time").size(), 3u) << text;
      EXPECT_EQ(Positions(text, "<h3>Miscellaneous</h3>").size(), 3u) << text;
    }
  EXPECT_TRUE(found);
  EXPECT_TRUE(prompt.shown().empty());
  // Twice in a row: the same texts.
  const ReportTexts again = BuildProjectReportTexts(doc);
  EXPECT_EQ(again.statistics, texts.statistics);
  EXPECT_EQ(again.components, texts.components);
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
