#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modeller/forms/imports/drawing_layer_import_state.hpp"
#include "modeller/forms/imports/tests/test_paths.hpp"

namespace modeller {
namespace drawing_layer_import_state_test {

std::string Fixture(const char* name) {
  return std::string(SUITE_SOURCE_DIR) + "/modeller/imports/board-drawing/tests/fixtures/" + name;
}

struct Dialog {
  common::CUnitsCategory length{"Length", 1, {{"m", "", 1.0, 0.0}, {"mm", "", 1e-3, 0.0}, {"in", "", 0.0254, 0.0}}};
  common::ScriptedPrompt prompt;
  CLayerImportState state{length};
};

std::string Written(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(LayerImportState, ReadsDxfByItsExtensionInAnyCaseAndEverythingElseAsGerber) {
  for (const auto& [path, dxf] : {std::pair{"a/b.DXF", true}, {"b.dxf", true}, {"c.gbr", false}, {"d.gtl", false},
                                  {"noext", false}, {"dir.dxf/file", false}})
    EXPECT_EQ(IsDxfPath(path), dxf) << path;
  EXPECT_EQ(CaptionOf("C:\\boards\\top.gbr"), "top.gbr");
  EXPECT_EQ(CaptionOf("top.gbr"), "top.gbr");
}

TEST(LayerImportState, ADrawingListsItsLayersWithTheirColoursAndPreviewsTheFirst) {
  Dialog d;
  EXPECT_FALSE(d.state.ImportEnabled());
  EXPECT_EQ(d.state.Caption(), "Import Layer from Gerber or DXF file");
  d.state.Open(Fixture("pads-r12.dxf"), d.prompt);
  EXPECT_EQ(d.state.Caption(), "Import Layer from Gerber or DXF file [pads-r12.dxf]");
  ASSERT_EQ(d.state.Items().size(), 2u);
  EXPECT_EQ(d.state.Items()[0].name, "TOP");
  EXPECT_EQ(d.state.Items()[0].colour, 0x0000FFu);
  EXPECT_EQ(d.state.Items()[1].name, "PADS");
  EXPECT_EQ(d.state.Items()[1].colour, 0xFF0000u);
  EXPECT_EQ(d.state.Caret(), 0);
  EXPECT_TRUE(d.state.ImportEnabled());
  EXPECT_TRUE(d.state.UnitsShown());
  EXPECT_EQ(d.state.Status(), "Entities: 2, Bounds: {0, 0} - {10, 5} ");
  d.state.SetDrawingUnit(2);
  EXPECT_EQ(d.state.DrawingUnitIndex(), 2);
  EXPECT_EQ(d.state.ThicknessLabel(), "Layer &Thickness (mm)");  // the unit the value is entered in

  std::vector<DXFEntityRef> entities;
  DrawingBounds b;
  std::uint32_t colour = 0;
  ASSERT_TRUE(d.state.Preview(1.0, entities, b, colour));
  EXPECT_EQ(entities.size(), 2u);
  EXPECT_EQ(colour, 0x0000FFu);
  EXPECT_DOUBLE_EQ(b.ymin, -2.5);  // the 10 x 5 layer centred in a square area
  EXPECT_DOUBLE_EQ(b.ymax, 7.5);
}

TEST(LayerImportState, AGerberImageIsOneLayerInMillimetresWithoutUnits) {
  Dialog d;
  d.state.Open(Fixture("pads-r12.dxf"), d.prompt);
  d.state.SetDrawingUnit(2);
  d.state.Open(Fixture("pads.gbr"), d.prompt);
  EXPECT_FALSE(d.state.UnitsShown());
  EXPECT_EQ(d.state.DrawingUnitIndex(), 0);
  ASSERT_EQ(d.state.Items().size(), 1u);
  EXPECT_EQ(d.state.Items()[0].name, "Layer 0");
  EXPECT_EQ(d.state.Items()[0].colour, 0x505050u);
  // The trace joins two of the four pads: three areas.
  EXPECT_EQ(d.state.Status(), "Entities: 3, Bounds: {-0.75, -0.5} - {20.75, 10.5} ");
  EXPECT_TRUE(d.prompt.shown().empty());
}

TEST(LayerImportState, AGerberParseThatFailedSaysWhyAndListsNothing) {
  Dialog d;
  ::testing::internal::CaptureStdout();  // the parser's own note, without a line end
  d.state.Open(Written("layer_import_bad.gbr", "%FSLAX28Y24*%\n%ADD10C,1*%\nD10*\nX0Y0D03*\n"), d.prompt);
  EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("exeption Q:", 0), 0u);
  EXPECT_EQ(d.prompt.last(), "The Gerber file could not be read: Modifiers '%FSLAX28Y24*%' XY is out of bounds [0:7]");
  EXPECT_TRUE(d.state.Items().empty());
  EXPECT_FALSE(d.state.ImportEnabled());
  // A clean image without copper keeps its empty layer, with nothing to show.
  d.state.Open(Written("layer_import_empty.gbr", "%FSLAX24Y24*%\n%MOMM*%\nM02*\n"), d.prompt);
  ASSERT_EQ(d.state.Items().size(), 1u);
  EXPECT_EQ(d.state.Status(), "Not Selected");
  EXPECT_TRUE(d.state.ImportEnabled());
}

TEST(LayerImportState, TheIndicatorTurnsInQuartersAndANewLayerStartsAtOne) {
  Dialog d;
  d.state.Open(Fixture("pads-r12.dxf"), d.prompt);
  EXPECT_EQ(d.state.Orientation(), 1);
  d.state.AdvanceOrientation();
  EXPECT_EQ(d.state.Orientation(), 2);
  for (int i = 0; i < 3; ++i) d.state.AdvanceOrientation();
  EXPECT_EQ(d.state.Orientation(), 1);
  d.state.AdvanceOrientation();
  d.state.SetCaret(1);
  EXPECT_EQ(d.state.Orientation(), 1);
}

TEST(LayerImportState, ImportAndExitGivesTheSelectedLayersInListOrder) {
  Dialog d;
  using R = CLayerImportState::Refusal;
  EXPECT_EQ(d.state.ImportAndExit(3.5e-5, {}, 0, false), R::kNoLayer);
  d.state.Open(Fixture("pads-r12.dxf"), d.prompt);
  EXPECT_EQ(d.state.ImportAndExit(0, {0}, 0, false), R::kThickness);
  EXPECT_STREQ(CLayerImportState::RefusalText(R::kThickness), "Please enter a number greater than 0");
  d.state.SetCaret(1);
  ASSERT_EQ(d.state.ImportAndExit(3.5e-5, {1, 0}, 2, true), R::kNone);
  ASSERT_EQ(d.state.GetSelectedLayerCount(), 2);
  EXPECT_EQ(d.state.GetSelectedLayer(0)->name, "TOP");
  EXPECT_EQ(d.state.GetSelectedLayer(1)->name, "PADS");
  EXPECT_EQ(d.state.GetSelectedLayer(2), nullptr);
  EXPECT_EQ(d.state.GetMaterialIndex(), 2);
  EXPECT_TRUE(d.state.Inverted());
  EXPECT_DOUBLE_EQ(d.state.Thickness(), 3.5e-5);
  // The caret on a layer but nothing selected: OK with no layer.
  ASSERT_EQ(d.state.ImportAndExit(3.5e-5, {}, 0, false), R::kNone);
  EXPECT_EQ(d.state.GetSelectedLayerCount(), 0);
}

TEST(LayerImportState, BoundsWidenToTheAreaShapeAboutTheirCentre) {
  struct Case {
    DrawingBounds in;
    double aspect;
    DrawingBounds out;
  };
  for (const Case& c : {Case{{0, 0, 10, 2}, 0.5, {0, -1.5, 10, 3.5}}, Case{{0, 0, 2, 10}, 0.5, {-9, 0, 11, 10}},
                        Case{{0, 0, 4, 2}, 0.5, {0, 0, 4, 2}}, Case{{0, 3, 10, 3}, 1.0, {0, -2, 10, 8}},
                        Case{{1, 1, 1, 1}, 1.0, {1, 1, 1, 1}}}) {
    const DrawingBounds b = FitBounds(c.in, c.aspect);
    EXPECT_DOUBLE_EQ(b.xmin, c.out.xmin);
    EXPECT_DOUBLE_EQ(b.ymin, c.out.ymin);
    EXPECT_DOUBLE_EQ(b.xmax, c.out.xmax);
    EXPECT_DOUBLE_EQ(b.ymax, c.out.ymax);
  }
}

}  // namespace drawing_layer_import_state_test
}  // namespace modeller
