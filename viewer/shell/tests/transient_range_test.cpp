// A transient result's palette covers every frame: the section of the last, hottest frame shows
// the palette's top colours at its hottest node, the first frame's cooler section only its low
// ones (not the top colour that a palette of the first frame's range would give it).
#include <algorithm>
#include <map>
#include <tuple>

#include "reader/tests/sample_plots.hpp"
#include "reader/time_steps.hpp"
#include "sections/plot_section.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

// The highest palette entry among the section view's pixels (-1: none shows a palette colour).
int HottestShownEntry(CMainFrame& main, const CPalette& palette) {
  std::map<std::tuple<int, int, int>, int> entry;
  for (int i = 0; i < CPalette::kSize; ++i) entry[{palette[i].r, palette[i].g, palette[i].b}] = i;
  gui::TDIBMem dib;
  EXPECT_TRUE(dib.Create(160, 120, 24, 0));
  EXPECT_TRUE(main.FindFrame(FrameKind::section)->RenderImage(dib));
  int hottest = -1;
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x) {
      const gui::RgbQuad p = dib.Pixel(x, y);
      if (const auto it = entry.find({p.red, p.green, p.blue}); it != entry.end()) hottest = std::max(hottest, it->second);
    }
  return hottest;
}

TEST_F(ShellTest, TheLastFramesHottestNodeShowsThePalettesTopColour) {
  // Three frames, each 10,000 warmer than the one before; the hottest node is the main block's
  // far corner, on its top plane.
  const fs::path result = File("warming.plt");
  viewer::testing::Save(result.string(), viewer::testing::Write(viewer::testing::SamplePlot(14, 3)));
  ASSERT_TRUE(app_->OpenDocumentFile(result.string()));
  CPlot3DDoc& doc = app_->Doc();
  ASSERT_EQ(doc.frame_count(), 3);
  CPlotSection* section = doc.GetCurrentSection();
  ASSERT_NE(section, nullptr);
  ASSERT_NE(section->scalar_variable(), nullptr);
  ASSERT_EQ(section->scalar_variable()->name(), "T");
  int z_normal = 0;
  while (z_normal < 3 && NormalAxis(z_normal) != 2) ++z_normal;
  section->SetNormal(z_normal, false);
  section->SetPosition(doc.extent_max.z, true);
  const CPalette& palette = app_->CurrentPalette();
  int hottest[2] = {-1, -1};
  for (const int frame : {0, 2}) {
    ASSERT_TRUE(LoadTimeStep(doc, frame));
    Main().ShowDocument();
    WxSession::Pump();
    hottest[frame / 2] = HottestShownEntry(Main(), palette);
  }
  // The first frame reaches 1,223 of the palette's 21,223: its hottest colour is near the bottom.
  EXPECT_GE(hottest[0], 0);
  EXPECT_LT(hottest[0], 32) << "the first frame, not saturated in the last one's colours";
  EXPECT_GE(hottest[1], CPalette::kSize - 8) << "the last frame's hottest node";
}

}  // namespace
}  // namespace viewer::shell::testing
