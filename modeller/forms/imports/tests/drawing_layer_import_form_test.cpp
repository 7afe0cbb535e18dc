// The layer import dialog's form: Open through the file chooser, the list, the units shown for
// a DXF file only, the turn, the refusals of Import and Exit and what its OK hands the board.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/imports/drawing_layer_import_form.hpp"
#include "modeller/forms/imports/tests/test_paths.hpp"

namespace modeller {
namespace drawing_layer_import_form_test {

namespace lc = layer_import_controls;

std::string Fixture(const char* name) {
  return std::string(SUITE_SOURCE_DIR) + "/modeller/imports/board-drawing/tests/fixtures/" + name;
}

struct Dialog {
  Dialog() {
    form.Open();
  }
  void Open(const char* fixture) {
    prompt.ThenFile(Fixture(fixture));
    ASSERT_FALSE(form.Press(lc::kOpen).refusal);
  }
  doc_testing::DocFixture f;
  common::ScriptedPrompt prompt;
  std::vector<std::string> handed;  // the chosen layers' names at OK
  std::int32_t handedTurn = -1;
  CLayerImportDlgForm form{FormHost{.doc = nullptr, .units = &f.app.Units(), .prompt = &prompt},
                           [this](const ILayerImportSource& s) {
                             for (std::int32_t i = 0; i < s.GetSelectedLayerCount(); ++i)
                               handed.push_back(s.GetSelectedLayer(i)->name);
                             handedTurn = s.Orientation();
                           }};
};

TEST(LayerImportForm, OpeningListsTheLayersAndShowsTheUnitsForADxfFileOnly) {
  Dialog d;
  EXPECT_EQ(d.form.Caption(), "Import Layer from Gerber or DXF file");
  EXPECT_FALSE(d.form.Control(lc::kImportAndExit)->enabled);
  d.Open("pads-r12.dxf");
  EXPECT_EQ(d.prompt.openRequests().back().filter, kLayerImportFilter);
  EXPECT_EQ(d.form.Caption(), "Import Layer from Gerber or DXF file [pads-r12.dxf]");
  const FormControl& list = *d.form.Control(lc::kLayers);
  EXPECT_EQ(list.items, (std::vector<std::string>{"TOP", "PADS"}));
  EXPECT_EQ(list.value, 0);
  EXPECT_TRUE(d.form.Control(lc::kUnits)->shown);
  EXPECT_TRUE(d.form.Control(lc::kImportAndExit)->enabled);
  d.Open("pads.gbr");
  EXPECT_EQ(d.form.Control(lc::kLayers)->items, (std::vector<std::string>{"Layer 0"}));
  EXPECT_FALSE(d.form.Control(lc::kUnits)->shown);
  // A cancelled chooser changes nothing.
  ASSERT_FALSE(d.form.Press(lc::kOpen).refusal);
  EXPECT_EQ(d.form.Caption(), "Import Layer from Gerber or DXF file [pads.gbr]");
}

TEST(LayerImportForm, ImportAndExitRefusesNoThicknessAndHandsTheChosenLayersInListOrder) {
  Dialog d;
  d.Open("pads-r12.dxf");
  ASSERT_TRUE(d.form.SetText(lc::kThickness, "0"));
  PressOutcome out = d.form.Press(lc::kImportAndExit);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->message, form_messages::kGreaterThanZero);
  EXPECT_EQ(out.refusal->control, lc::kThickness);
  EXPECT_FALSE(d.form.Closed());
  ASSERT_TRUE(d.form.SetText(lc::kThickness, "0.035"));
  // Four double clicks on the indicator bring the turn back; the caret on the second layer
  // while both are chosen.
  for (int i = 0; i < 4; ++i) ASSERT_FALSE(d.form.Press(lc::kPreview).refusal);
  EXPECT_EQ(d.form.State().Orientation(), 1);
  ASSERT_FALSE(d.form.Press(lc::kPreview).refusal);
  ASSERT_FALSE(d.form.Choose(lc::kLayers, 1));
  EXPECT_EQ(d.form.State().Orientation(), 1);  // another layer starts again at 1
  ASSERT_FALSE(d.form.Press(lc::kPreview).refusal);
  d.form.SelectLayers({1, 0});
  out = d.form.Press(lc::kImportAndExit);
  ASSERT_FALSE(out.refusal) << out.refusal->text;
  EXPECT_TRUE(d.form.Closed());
  EXPECT_TRUE(d.form.Accepted());
  EXPECT_EQ(d.handed, (std::vector<std::string>{"TOP", "PADS"}));
  EXPECT_EQ(d.handedTurn, 2);
  EXPECT_NEAR(d.form.State().Thickness(), 3.5e-5, 1e-12);  // typed in the current unit, mm
}

// Several layers at once, as a script's "choose 11205 1 0" gives them: the caret on the first
// named, every named one chosen; a row outside the list or another control changes nothing.
TEST(LayerImportForm, SeveralRowsChosenAtOnceAreImportedInListOrder) {
  Dialog d;
  d.Open("pads-r12.dxf");
  EXPECT_FALSE(d.form.ChooseSeveral(lc::kLayers, {1, 2}));
  EXPECT_FALSE(d.form.ChooseSeveral(lc::kMaterial, {0, 1}));
  EXPECT_EQ(d.form.SelectedLayers(), (std::vector<std::int32_t>{0}));
  ASSERT_TRUE(d.form.ChooseSeveral(lc::kLayers, {1, 0}));
  EXPECT_EQ(d.form.State().Caret(), 1);
  EXPECT_EQ(d.form.Control(lc::kLayers)->value, 1);
  EXPECT_EQ(d.form.SelectedLayers(), (std::vector<std::int32_t>{0, 1}));
  ASSERT_FALSE(d.form.Press(lc::kImportAndExit).refusal);
  EXPECT_EQ(d.handed, (std::vector<std::string>{"TOP", "PADS"}));
}

TEST(LayerImportForm, ADrawingWithoutLayersLeavesImportOffAndOkIsRefused) {
  Dialog d;
  const std::string empty = ::testing::TempDir() + "no-layers.dxf";
  std::ofstream(empty) << "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
  d.prompt.ThenFile(empty);
  ASSERT_FALSE(d.form.Press(lc::kOpen).refusal);
  EXPECT_TRUE(d.form.Control(lc::kLayers)->items.empty());
  EXPECT_FALSE(d.form.Press(lc::kImportAndExit).known);
  const PressOutcome out = d.form.Ok();
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->text, "Please select Layer first");
  EXPECT_TRUE(d.handed.empty());
}

}  // namespace drawing_layer_import_form_test
}  // namespace modeller
