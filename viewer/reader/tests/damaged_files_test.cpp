#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <limits>
#include <random>

#include "common/text/user_prompt.hpp"
#include "reader/tests/sample_plots.hpp"

namespace viewer {
namespace {

using namespace viewer::testing;

int LoadBytes(CPlot3DDoc& doc, const std::vector<std::uint8_t>& bytes, const std::string& name) {
  doc.temporary_folder = TempFolder();
  return LoadPlotFile(doc, SaveSample(name, bytes));
}

void ExpectEmpty(const CPlot3DDoc& d) {
  EXPECT_FALSE(d.header);
  EXPECT_FALSE(d.main_grid);
  EXPECT_TRUE(d.scalars.empty());
  EXPECT_TRUE(d.components.empty());
  EXPECT_TRUE(d.frames.empty());
  EXPECT_FALSE(d.fields);
  EXPECT_FALSE(d.component_root);
  EXPECT_FALSE(d.report);
  EXPECT_EQ(d.current_frame, -1);
  EXPECT_EQ(d.ready, 0);
}

struct Damage {
  const char* what;
  int code;
  std::function<void(TPlot&)> change;
  std::function<void(std::vector<std::uint8_t>&)> bytes;
};

TEST(DamagedFiles, EachGivesItsCodeAndAnEmptyDocument) {
  const std::vector<Damage> cases = {
      {"magic", 3, nullptr, [](auto& b) { b[0] = 'X'; }},
      {"byte order", 3, nullptr, [](auto& b) { b[8] = 4; b[11] = 1; }},
      {"version 15", 3, nullptr, [](auto& b) { b[12] = 15; }},
      {"string length 0x100001", 1, nullptr, [](auto& b) { b[16] = 1; b[17] = 0; b[18] = 0x10; }},
      {"vector flag 2", 4, [](TPlot& p) { p.vars.push_back({"W", 5}); p.frames[0].fields.clear(); }, [](auto& b) {
         // The last variable's flag: "W" is written last; patch its vector word from 0 to 2.
         const std::string w = "W";
         auto at = std::search(b.begin(), b.end(), w.begin(), w.end());
         *(at + 4 + 4 + 4) = 2;
       }},
      {"vector component index past the scalars", 4, [](TPlot& p) { p.vars[5].comps[2] = 6; }, nullptr},
      {"one-node axis", 5, [](TPlot& p) { p.grids[0].axes[1] = {0}; }, nullptr},
      {"falling coordinates", 5, [](TPlot& p) { p.grids[0].axes[2] = {0, 2, 1}; }, nullptr},
      {"last node infinite (passed as increasing)", 5,
       [](TPlot& p) { p.grids[0].axes[0].back() = std::numeric_limits<float>::infinity(); }, nullptr},
      {"node not a number", 5, [](TPlot& p) { p.grids[1].axes[1][0] = std::numeric_limits<float>::quiet_NaN(); },
       nullptr},
      {"unknown parent block", 5, [](TPlot& p) { p.grids[1].parent = 7; }, nullptr},
      {"repeated block id", 5, [](TPlot& p) { p.grids[1].id = 1; p.grids[1].parent = 1; }, nullptr},
      {"block its own parent", 5, [](TPlot& p) { p.grids[1].parent = 2; }, nullptr},
      {"block count 0", 5, [](TPlot& p) { p.grids.clear(); }, nullptr},
      {"component node index past its block", 6, [](TPlot& p) { p.comps[0].box[5] = 4; }, nullptr},
      {"component low index above high", 6, [](TPlot& p) { p.comps[0].box[0] = 3; }, nullptr},
      {"component block unknown", 6, [](TPlot& p) { p.comps[0].grid = 9; }, nullptr},
      {"tetrahedron code 9", 6, [](TPlot& p) { p.comps[2].shape = 9; }, nullptr},
      {"frame count 0", 7, [](TPlot& p) { p.frame_count = 0; }, nullptr},
      {"frame time not a number", 7, [](TPlot& p) { p.frames[0].time = std::numeric_limits<float>::quiet_NaN(); },
       nullptr},
      {"field missing a block", 8, [](TPlot& p) { p.frames[0].fields[1].second.pop_back(); }, nullptr},
      {"field variable repeated", 8, [](TPlot& p) { p.frames[0].fields[1].first = 1; }, nullptr},
      {"field variable 0", 8, [](TPlot& p) { p.frames[0].fields[1].first = 0; }, nullptr},
      {"values of a variable without kind 4", 9, [](TPlot& p) { p.vars[1].kind = 3; p.frames[0].values[0][0].first = 2; }, nullptr},
      {"component values of the magnitude's slot", 9, [](TPlot& p) { p.frames[0].values[0][0].first = 7; }, nullptr},
      {"parameter kind 4", 12, [](TPlot& p) { p.frames[0].params[0].kind = 4; }, nullptr},
      {"component block count negative", 11, nullptr, nullptr},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    TPlot plot = SamplePlot(14, 1);
    if (c.change) c.change(plot);
    auto bytes = Write(plot);
    if (c.bytes) c.bytes(bytes);
    if (c.code == 11) {
      // The block's byte count follows the last component: find it as the word before the
      // report's length.
      const std::string report = plot.report;
      auto at = std::search(bytes.begin(), bytes.end(), report.begin(), report.end());
      ASSERT_NE(at, bytes.end());
      auto count = at - 8;
      count[0] = 0xFF, count[1] = 0xFF, count[2] = 0xFF, count[3] = 0xFF;
    }
    CPlot3DDoc doc;
    common::ScriptedPrompt prompt;
    doc.prompt = &prompt;
    EXPECT_EQ(LoadBytes(doc, bytes, "damaged.plt"), c.code);
    ExpectEmpty(doc);
    EXPECT_EQ(prompt.last(), "Invalid Vistrane file format");
  }
}

TEST(DamagedFiles, AMissingFileIsToldFromAMalformedOne) {
  CPlot3DDoc doc;
  common::ScriptedPrompt prompt;
  doc.prompt = &prompt;
  const std::string missing = TempFolder() + "/no such result.plt";
  EXPECT_EQ(LoadPlotFile(doc, missing), kLoadCannotOpen);
  ExpectEmpty(doc);
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.last(), "cannot open " + missing + ": No such file or directory");
}

TEST(DamagedFiles, ACountOfFiveOverThreeWholeFramesOpensThree) {
  TPlot plot = SamplePlot(14, 3);
  plot.frame_count = 5;
  CPlot3DDoc doc;
  common::ScriptedPrompt prompt;
  doc.prompt = &prompt;
  ASSERT_EQ(LoadBytes(doc, Write(plot), "five.plt"), 0);
  EXPECT_EQ(doc.frame_count(), 3);
  EXPECT_EQ(doc.current_frame, 0);
  EXPECT_EQ(doc.components[0]->frame_count(), 3u);
  EXPECT_EQ(doc.monitors[0].samples.size(), 3u);
  // The solver raises the count only once a frame is whole: the file lost frames, and says so.
  EXPECT_EQ(prompt.shown(), std::vector<std::string>{FileEndsEarlyMessage(3, plot.frames[2].time)});
}

// Cut at every byte: a cut in the header or the first frame is refused with the format's
// message; a cut anywhere later opens every whole frame before it and names the last one's time.
TEST(DamagedFiles, EveryCutOpensTheWholeFramesBeforeItOrIsRefusedBeforeTheFirstIsWhole) {
  // Two variables are enough to cut through every kind of item, and keep the cuts few.
  TPlot plot = SamplePlot(14, 4);
  plot.vars.resize(2);
  for (TFrame& f : plot.frames) f.fields.resize(2);
  auto whole = Write(plot);
  CPlot3DDoc full;
  ASSERT_EQ(LoadBytes(full, whole, "whole.plt"), 0);
  ASSERT_EQ(full.frame_count(), 4);
  // Frame f ends where f + 1 begins, the last at the file's end.
  std::vector<std::uint64_t> frame_ends;
  for (int f = 1; f < full.frame_count(); ++f) frame_ends.push_back(full.frames[static_cast<std::size_t>(f)].position);
  frame_ends.push_back(whole.size());
  ASSERT_GT(full.frames[0].position, 64u);
  int refused = 0, opened = 0;
  for (std::size_t cut = 1; cut < whole.size(); ++cut) {
    // Read from memory: a file per cut would make this the slowest test of all.
    std::FILE* in = fmemopen(whole.data(), cut, "rb");
    ASSERT_TRUE(in);
    CPlot3DDoc doc;
    common::ScriptedPrompt prompt;
    doc.prompt = &prompt;
    const int code = LoadPlotStream(doc, in);
    std::fclose(in);
    const auto whole_frames = static_cast<int>(
        std::count_if(frame_ends.begin(), frame_ends.end(), [&](std::uint64_t e) { return e <= cut; }));
    ASSERT_EQ(prompt.shown().size(), 1u) << cut;
    if (whole_frames == 0) {
      EXPECT_NE(code, 0) << cut;
      ExpectEmpty(doc);
      EXPECT_EQ(prompt.last(), kInvalidFileMessage) << cut;
      ++refused;
      continue;
    }
    ++opened;
    ASSERT_EQ(code, 0) << cut;
    EXPECT_EQ(doc.frame_count(), whole_frames) << cut;
    EXPECT_EQ(doc.current_frame, 0);
    EXPECT_TRUE(doc.fields);
    EXPECT_EQ(doc.components[0]->frame_count(), static_cast<std::size_t>(whole_frames));
    EXPECT_EQ(prompt.last(), FileEndsEarlyMessage(whole_frames, plot.frames[static_cast<std::size_t>(whole_frames) - 1].time)) << cut;
  }
  EXPECT_EQ(refused, static_cast<int>(frame_ends[0]) - 1);
  EXPECT_EQ(opened, static_cast<int>(whole.size() - frame_ends[0]));
  // The whole file says nothing.
  std::FILE* in = fmemopen(whole.data(), whole.size(), "rb");
  ASSERT_TRUE(in);
  CPlot3DDoc doc;
  common::ScriptedPrompt prompt;
  doc.prompt = &prompt;
  ASSERT_EQ(LoadPlotStream(doc, in), 0);
  std::fclose(in);
  EXPECT_TRUE(prompt.shown().empty());
  EXPECT_EQ(FileEndsEarlyMessage(1, 0.25f),
            "The file ends early (a run still writing it, or a copy cut short): only its first 1 frame, to the time 0.25 s, is shown.");
  EXPECT_EQ(FileEndsEarlyMessage(3, 12.5f),
            "The file ends early (a run still writing it, or a copy cut short): only its first 3 frames, to the time 12.5 s, are shown.");
}

// Random damage anywhere: a code and an empty document, or a document whose frames all loaded.
TEST(DamagedFiles, RandomCorruptionsGiveACodeOrAWholeDocument) {
  TPlot plot = SamplePlot(14, 2);
  plot.vars.resize(2);
  for (TFrame& f : plot.frames) f.fields.resize(2);
  const auto whole = Write(plot);
  std::mt19937 rng(43);
  int refused = 0;
  for (int n = 0; n < 1000; ++n) {
    auto copy = whole;
    for (int hits = 1 + static_cast<int>(rng() % 3); hits > 0; --hits) {
      const std::size_t at = rng() % copy.size();
      copy[at] = static_cast<std::uint8_t>(copy[at] ^ (1 + rng() % 255));
    }
    std::FILE* in = fmemopen(copy.data(), copy.size(), "rb");
    ASSERT_TRUE(in);
    CPlot3DDoc doc;
    const int code = LoadPlotStream(doc, in);
    std::fclose(in);
    if (code != 0) {
      ++refused;
      ExpectEmpty(doc);
      continue;
    }
    ASSERT_GE(doc.frame_count(), 1) << n;
    EXPECT_EQ(doc.current_frame, 0);
  }
  EXPECT_GT(refused, 0);
}

// Counts that only a much longer file could hold are refused before anything is sized by them:
// a huge frame count and many components claiming huge pair counts would otherwise ask for
// their product.
TEST(DamagedFiles, ClaimedCountsSizeNothingBeforeTheBytesAreThere) {
  TPlot plot = SamplePlot(14, 1);
  plot.frame_count = 0x7FFFFFFF;
  for (int n = 0; n < 2000; ++n) {
    TComp c = plot.comps[0];
    c.pairs_written = 1 << 26;
    plot.comps.push_back(c);
  }
  auto bytes = Write(plot);
  bytes.resize(bytes.size() + (4 << 20));  // bytes enough after frame 0 to make the claims look near
  const auto peak_kb = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
  };
  const long before = peak_kb();
  CPlot3DDoc doc;
  EXPECT_EQ(LoadBytes(doc, bytes, "claims.plt"), kLoadFileError);
  ExpectEmpty(doc);
  EXPECT_LT(peak_kb() - before, 64 * 1024) << "kilobytes more at the peak";
}

TEST(DamagedFiles, ACancelEmptiesTheDocumentSilently) {
  struct Cancel : ILoadProgress {
    int pumps = 0;
    void SetText(const std::string&) override {}
    void SetLoadProgress(int) override {}
    bool PumpProgressMessages() override { return ++pumps < 3; }
  } cancel;
  CPlot3DDoc doc;
  common::ScriptedPrompt prompt;
  doc.prompt = &prompt;
  doc.progress = &cancel;
  EXPECT_EQ(LoadBytes(doc, Write(SamplePlot(14, 2)), "cancel.plt"), kPltCancelled);
  ExpectEmpty(doc);
  EXPECT_TRUE(prompt.shown().empty());
  // A later load of a good file works.
  doc.progress = nullptr;
  EXPECT_EQ(LoadBytes(doc, Write(SamplePlot(14, 2)), "after.plt"), 0);
  EXPECT_EQ(doc.frame_count(), 2);
}

}  // namespace
}  // namespace viewer
