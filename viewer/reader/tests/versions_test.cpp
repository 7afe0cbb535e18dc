#include <gtest/gtest.h>

#include "reader/tests/sample_plots.hpp"

namespace viewer {
namespace {

using namespace viewer::testing;

TEST(FileVersions, EachLoadsWhatItsVersionHolds) {
  for (int version : {1, 2, 3, 4, 5, 7, 8, 9, 11, 13, 14}) {
    SCOPED_TRACE(version);
    TPlot plot = SamplePlot(version, 2);
    plot.picture = "PICTURE!";  // 8 bytes, skipped from version 9 on
    CPlot3DDoc doc;
    doc.temporary_folder = TempFolder();
    ASSERT_EQ(LoadPlotFile(doc, SaveSample("v" + std::to_string(version) + ".plt", Write(plot))), 0);
    EXPECT_EQ(doc.GetPlotFileVersion(), version);
    EXPECT_EQ(doc.frame_count(), 2);
    EXPECT_EQ(doc.main_grid->GetChildren().size(), version >= 7 ? 1u : 0u);
    EXPECT_EQ(doc.components.size(), version >= 4 ? 4u : 3u);
    EXPECT_EQ(doc.file_parameter_count, version >= 5 ? 4u : 0u);
    EXPECT_EQ(static_cast<bool>(doc.report), version >= 8);
    EXPECT_EQ(doc.monitors.size(), version >= 13 ? 1u : 0u);
    EXPECT_EQ(doc.components.back()->GetFacets()->edges.size(), version >= 14 ? 1u : 0u);
    // Fields of every variable, frame 0 current.
    EXPECT_EQ(doc.fields->FindField(doc.FindVariable("p"))->min(), 2000.0);
    // Versions before 9 carry no temperature extremes of their own: the statistics add them.
    EXPECT_EQ(doc.parameters[doc.file_parameter_count]->name(), version <= 9 ? "Min Temperature" : "Min Pressure");
    // The fan's two quantities: codes from the file from version 3 on; before, the fixed list
    // by kind, which version 2 starts with the mass flow rate.
    const QuantityValueList* fan = doc.components[1]->GetFrameData(0);
    if (version >= 3) {
      EXPECT_EQ(fan->Find(14)->value, -0.01f);
      EXPECT_EQ(fan->Find(13)->value, 0.012f);
    } else if (version == 2) {
      EXPECT_EQ(fan->Find(13)->value, -0.01f);
      EXPECT_EQ(fan->Find(14)->value, 0.012f);
    } else {
      EXPECT_EQ(fan->Find(14)->value, -0.01f);
      EXPECT_EQ(fan->Find(4)->value, 0.012f);
    }
    // A box has no fixed list: before version 3 its values are dropped.
    EXPECT_EQ(doc.components[0]->GetFrameData(1)->Find(24) != nullptr, version >= 3);
  }
}

}  // namespace
}  // namespace viewer
