#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/text/rich_text.hpp"
#include "modeller/objects/boards/classic_board_model.hpp"
#include "modeller/objects/boards/classic_components.hpp"
#include "modeller/reports/board_report_rtf.hpp"

namespace modeller {
namespace board_report_rtf_test {

// A 100 x 80 mm board 1.6 mm thick of 1.5 W, conductivities entered.
struct Board {
  Board() {
    units.SetDefaults();
    board.geometry = std::make_unique<CPcbBoardGeom>();
    board.geometry->outline = std::make_unique<CPcbBoardOutline_Rect>();
    board.geometry->outline->rect = {0.0, 0.0, 0.1, 0.08};
    board.geometry->thickness = 0.0016;
    board.material = std::make_unique<CPcbBoardProps>();
    board.material->power = 1.5;
    board.material->inPlaneConductivity = 12.25;
    board.material->throughConductivity = 0.35;
  }
  CPcbCompInstance& Add(const char* name, std::int32_t type, double power) {
    auto c = std::make_unique<CPcbCompInstance>();
    c->name = name;
    c->SetComponent(new CPcbComp_Box);
    c->component->name = std::string("Type ") + name;
    c->component->type = type;
    c->component->power = power;
    c->gap = std::make_unique<CPcbCompInterface>();
    instances.push_back(std::move(c));
    return *instances.back();
  }
  std::string Text(const std::string& name = "Board") const { return BuildBoardReportRtf(name, board, instances, units); }

  common::CUnitsTable units;
  CPcbBoard board;
  std::vector<std::unique_ptr<CPcbCompInstance>> instances;
};

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(BoardReportRtf, ABareBoardHasItsSummaryGeometryAndMaterialOnly) {
  Board b;
  b.board.material->layers.push_back(std::make_unique<CPcbBoardLayer>());  // entered: no layers shown
  const std::string text = b.Text();
  EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n"
                       "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
                       "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue128;}\r\n\\viewkind4\\uc1\r\n"
                       "\\pard\\ul\\b\\f0\\cf0\\fs20\r\nSummary\r\n\\ulnone\\b0\\par\r\n\\pard\\li144\\tx3960\r\n",
                       0),
            0u)
      << text;
  for (const char* row : {"\\cf0The number of components:\\tab\\cf1 0\\par\r\n",
                          "\\cf0Total power (\\cf2W\\cf0):\\tab\\cf1 2    \\par\r\n",  // 1.5 W in whole watts
                          "\\cf0Total components power (\\cf2W\\cf0):\\tab\\cf1 0    \\par\r\n",
                          // 1.6 mm in whole millimetres
                          "\\cf0Thickness (\\cf2mm\\cf0):\\tab\\cf1 2    \\par\r\n",
                          "\\cf0Max x (\\cf2mm\\cf0):\\tab\\cf1 100  \\par\r\n",
                          "\\cf0k, in plane (\\cf2W/m*K\\cf0):\\tab\\cf1 12.2 \\par\r\n",
                          "\\cf0Thermal conductivity calculation method:\\tab\\cf1Enter manually\\par\r\n",
                          "\\cf0Emissivity:\\tab\\cf1 0.900\\par\r\n"})
    EXPECT_EQ(Count(text, row), 1u) << row << text;
  for (const char* absent : {"Cutouts", "Layers", "Components"}) EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  EXPECT_EQ(text.substr(text.size() - 9), "\\par\r\n}\r\n");
}

TEST(BoardReportRtf, LayersAndCutoutsAreNumberedFromZero) {
  Board b;
  b.board.material->mode = 1;
  for (double fraction : {0.35, 0.0}) {
    auto layer = std::make_unique<CPcbBoardLayer>();
    layer->mode = fraction > 0 ? 1 : 0;
    layer->thickness = 0.000035;
    layer->metalFraction = fraction;
    b.board.material->layers.push_back(std::move(layer));
  }
  auto cutout = std::make_unique<CPcbBoardCutout_Rect>();
  cutout->name = "Slot";
  b.board.geometry->cutouts.push_back(std::move(cutout));
  const std::string text = b.Text();
  EXPECT_NE(text.find("\\cf0Layer No.:\\tab\\cf1 0\\par\r\n"), std::string::npos);
  EXPECT_NE(text.find("\\cf0Layer No.:\\tab\\cf1 1\\par\r\n"), std::string::npos);
  EXPECT_NE(text.find("\\cf0Cutout No.:\\tab\\cf1 0\\par\r\n\\cf0Cutout Name:\\tab\\cf1 Slot\\par\r\n"), std::string::npos);
  EXPECT_EQ(Count(text, "\\cf0% of metal:\\tab\\cf1 35   \\par\r\n"), 1u) << text;  // the layer of mode 1 only
  EXPECT_EQ(Count(text, "Using % of metal"), 1u);
  EXPECT_EQ(Count(text, "k, layer"), 2u);
}

TEST(BoardReportRtf, ComponentsRowsFollowTheirTypeGapSideAndRotation) {
  Board b;
  struct Case {
    const char* name;
    std::int32_t type, gap, rotation, side;
    bool emissivity, height, conductivity;
    const char* gap_text;
  } cases[] = {
      {"U1", CPcbComp_Box::kSolidBlock, CPcbCompInterface::kNone, 1, 0, true, false, false, "None"},
      {"U2", CPcbComp_Box::kHeatSource, CPcbCompInterface::kAir, 2, 1, false, true, false, "Air"},
      {"U3", CPcbComp_Box::kPlate, CPcbCompInterface::kSolidBlock, 3, 0, true, true, true, "Solid block"},
      {"U4", CPcbComp_Box::kSolidBlock, CPcbCompInterface::kPlate, 7, 5, true, true, true, "Plate"},
  };
  for (const Case& c : cases) {
    CPcbCompInstance& i = b.Add(c.name, c.type, 1.0);
    i.gap->gapType = c.gap;
    i.gap->gapHeight = 0.003;
    i.rotation = c.rotation;
    i.side = c.side;
  }
  // An overridden power shows in its row and in both sums.
  b.instances[0]->powerOverride = 1;
  b.instances[0]->ownPower = 4.0;
  const std::string text = b.Text();
  EXPECT_NE(text.find("\\cf0Total components power (\\cf2W\\cf0):\\tab\\cf1 7    \\par"), std::string::npos) << text;
  EXPECT_NE(text.find("\\cf0Total power (\\cf2W\\cf0):\\tab\\cf1 8    \\par"), std::string::npos);  // 8.5 W
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    const std::size_t from = text.find("\\cf0Ref. Des.:\\tab\\cf1 " + std::string(c.name));
    ASSERT_NE(from, std::string::npos) << c.name;
    const std::size_t to = k + 1 < std::size(cases) ? text.find("Component No.", from) : text.size();
    const std::string entry = text.substr(from, to - from);
    EXPECT_EQ(entry.find("Emissivity") != std::string::npos, c.emissivity) << c.name;
    EXPECT_EQ(entry.find("Gap Height") != std::string::npos, c.height) << c.name;
    EXPECT_EQ(entry.find("k, gap") != std::string::npos, c.conductivity) << c.name;
    EXPECT_NE(entry.find(std::string("\\cf0Gap Type:\\tab\\cf1") + c.gap_text + "\\par"), std::string::npos) << c.name;
    // Codes past the known ones write no row.
    EXPECT_EQ(entry.find("Rotation") != std::string::npos, c.rotation < 4) << c.name;
    EXPECT_EQ(entry.find("Side") != std::string::npos, c.side < 2) << c.name;
  }
  EXPECT_NE(text.find("\\cf0Rotation:\\tab\\cf1 90\\'b0\\par\r\n\\cf0Side:\\tab\\cf1Top\\par"), std::string::npos);
  EXPECT_NE(text.find("\\cf0Component No.:\\tab\\cf1 0\\par"), std::string::npos);
}

TEST(BoardReportRtf, NamesWithRichTextCharactersSurvive) {
  Board b;
  b.Add("R{1}", CPcbComp_Box::kSolidBlock, 0.5);
  const std::string plain = common::RichTextToPlain(b.Text("x{y}\\z"));
  EXPECT_NE(plain.find("PCB object name:\tx{y}\\z"), std::string::npos) << plain;
  EXPECT_NE(plain.find("Ref. Des.:\tR{1}"), std::string::npos) << plain;
}

}  // namespace board_report_rtf_test
}  // namespace modeller
