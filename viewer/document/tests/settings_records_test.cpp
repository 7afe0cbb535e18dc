// The streamline and report records as the profile and the plotting states store them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/archive/archive_helpers.hpp"
#include "document/plot_state.hpp"
#include "document/report_settings.hpp"
#include "document/streamtrace_settings.hpp"
#include "document/tests/doc_fixture.hpp"

namespace viewer {
namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) out += digits[b >> 4], out += digits[b & 15];
  return out;
}

std::vector<std::uint8_t> Bytes(const std::string& hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// "CStreamtraceSettings" with its schema (two hex digits).
std::string StreamtraceTag(const std::string& schema) { return "ffff" + schema + "001400" "4353747265616d747261636553657474696e6773"; }

// The body up to the rod diameter: a rod of 6 edges coloured by "Q", particles not unlimited.
const std::string kBodyToRods =
    "000000000000f03f"                      // maximum tracing time 1
    "00000000" "0c000000" "04000000"        // not unlimited, 12 particles, size 4
    "000000000000f03f" "0000000000000040"   // animation speed 1, particles every 2 s
    "9a9999999999c93f"                      // trace length 0.2
    "0151"                                  // "Q"
    "c0c0c000" "80000000" "02000000"        // solid colour, opacity 128, rods
    "01000000" "01000000"                   // line diameter, arrowheads shown
    "9a9999999999c93f" "000000000000f03f"   // arrowhead size and spacing
    "00ffff00" "01000000"                   // arrowhead colour, the line's colour
    "9a9999999999c93f" "06000000"           // ribbon width, rod edges
    "9a9999999999c93f";                     // rod diameter

TEST(StreamtraceSettings, TheBodyMatchesTheHandMadeBytesAndOlderSchemasTakeTheDefaults) {
  CStreamtraceSettings s;
  s.bUnlimitedParticles = 0, s.nParticles = 12, s.dParticleFrequency = 2.0, s.strVariable = "Q";
  s.nOpacity = 128, s.nType = 2, s.nRodEdges = 6;
  s.nInjectorType = 1, s.nLastCommand = 33046, s.nStreamlineCount = 7;
  const std::vector<std::uint8_t> blob = common::SaveObjectToBlob(s);
  // Injector sink, the pattern command, 7 streamlines.
  EXPECT_EQ(Hex(blob), StreamtraceTag("04") + kBodyToRods + "01000000" "16810000" "07000000");
  auto back = common::LoadObjectFromBlob(blob, CStreamtraceSettings::kClass);
  ASSERT_TRUE(back);
  EXPECT_EQ(common::SaveObjectToBlob(*back), blob);

  // What each older schema had: the rest comes back at its defaults.
  struct Case {
    std::string schema, tail;
    int injector, last, count;
  } cases[] = {{"01", "", 0, 33047, 5},
               {"02", "02000000", 2, 33047, 5},
               {"03", "02000000" "16810000", 2, 33046, 5},
               {"04", "02000000" "16810000" "09000000", 2, 33046, 9}};
  for (const Case& c : cases) {
    auto old = common::LoadObjectFromBlob(Bytes(StreamtraceTag(c.schema) + kBodyToRods + c.tail), CStreamtraceSettings::kClass);
    ASSERT_TRUE(old) << c.schema;
    const auto& o = static_cast<CStreamtraceSettings&>(*old);
    EXPECT_EQ(o.nInjectorType, c.injector) << c.schema;
    EXPECT_EQ(o.nLastCommand, c.last) << c.schema;
    EXPECT_EQ(o.nStreamlineCount, c.count) << c.schema;
    EXPECT_EQ(o.nRodEdges, 6);
    EXPECT_EQ(o.strVariable, "Q");
  }
  // A newer schema, a short body or a real that is no number is refused (the defaults then).
  for (const std::string& bad : {StreamtraceTag("05") + kBodyToRods + "000000001681000007000000",
                                 StreamtraceTag("04") + kBodyToRods + "01000000",
                                 StreamtraceTag("04") + "000000000000f87f" + kBodyToRods.substr(16) + "000000001681000007000000"})
    EXPECT_FALSE(common::LoadObjectFromBlob(Bytes(bad), CStreamtraceSettings::kClass));
}

TEST(ReportSettings, TheBodyMatchesTheHandMadeBytesAndTheSwitchesNameTheSections) {
  CReportSettings r;
  EXPECT_EQ(r.n3DWidth, 600);
  EXPECT_EQ(r.n2DHeight, 776);
  r.bGrid = 0;
  r.strReportFile = "/a.b/r.html";
  const std::vector<std::uint8_t> blob = common::SaveObjectToBlob(r);
  // "CReportSettings" schema 1: the four sizes, the seven switches (no grid), the file.
  EXPECT_EQ(Hex(blob), "ffff01000f00" "435265706f727453657474696e6773"
                       "58020000" "08030000" "58020000" "08030000"
                       "01000000" "01000000" "00000000" "01000000" "01000000" "01000000" "01000000"
                       "0b2f612e622f722e68746d6c");
  auto back = common::LoadObjectFromBlob(blob, CReportSettings::kClass);
  ASSERT_TRUE(back);
  EXPECT_EQ(common::SaveObjectToBlob(*back), blob);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(r.Includes(k), k == 2 ? 0 : 1) << k;
  // Any schema reads the same body.
  std::vector<std::uint8_t> other = blob;
  other[2] = 7;
  EXPECT_TRUE(common::LoadObjectFromBlob(other, CReportSettings::kClass));
}

TEST(StreamtraceSettings, PlottingStatesCarryACopyAndOlderStatesGiveTheVariableAlone) {
  CPlot3DState state;
  state.parts = kUndoStreamlines;
  state.streamline_settings.nType = 2;
  state.streamline_settings.strVariable = "Q";
  const std::vector<std::uint8_t> bytes = SaveState(state, nullptr);
  auto back = LoadState(bytes, nullptr);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->streamline_settings_whole);
  EXPECT_EQ(common::SaveObjectToBlob(back->streamline_settings), common::SaveObjectToBlob(state.streamline_settings));

  // Schema 10 kept the colouring variable's name after the streamlines group.
  const std::string name = "CPlot3DState";
  std::vector<std::uint8_t> old(bytes.begin(), bytes.begin() + 6 + static_cast<std::ptrdiff_t>(name.size()) + 4 + 2);
  old[2] = 10;
  old.push_back(1), old.push_back('R');
  back = LoadState(old, nullptr);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->streamline_settings_whole);
  EXPECT_EQ(back->streamline_settings.strVariable, "R");

  // In the document: undo brings the settings of before the change back whole; an older
  // state only the name.
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  doc.streamline_settings.nType = 1;
  doc.BeginViewChange(kUndoStreamlines);
  doc.streamline_settings.nType = 2;
  doc.streamline_settings.strVariable = "Q";
  doc.EndViewChange();
  ASSERT_TRUE(doc.UndoViewChange());
  EXPECT_EQ(doc.streamline_settings.nType, 1);
  EXPECT_EQ(doc.streamline_settings.strVariable, "T");
  ASSERT_TRUE(doc.RedoViewChange());
  EXPECT_EQ(doc.streamline_settings.nType, 2);
}

}  // namespace
}  // namespace viewer
