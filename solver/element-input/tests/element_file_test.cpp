#include "element-input/element_file.hpp"

#include <gtest/gtest.h>

#include "element-input/element_kinds.hpp"
#include "element-input/reader_context.hpp"
#include "reader_fixture.hpp"

namespace solver::element_input {
namespace {

using testing::run_captured;
using testing::TextFile;

class ElementFileTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_error_context(); }
};

TEST_F(ElementFileTest, FixedColumnPairsFollowTheI8Rules) {
  struct Case {
    std::string line;
    int status;
    std::int32_t first, second;
  } cases[] = {
      {"       3      12 label text", 0, 3, 12},
      // Two values in one field are another record's free-form layout, not one number.
      {"3 12", textio::kIoBadValue, 0, 0},
      {"  1    5       9", textio::kIoBadValue, 0, 0},
      {"      -4", 0, -4, 0},  // the line ends after column 8
      {"", 0, 0, 0},  // a blank field reads 0
      {"  15           9", 0, 15, 9},
      {"     abc       1", textio::kIoBadValue, 0, 0},
  };
  for (const auto& c : cases) {
    std::int32_t a = 0, b = 0;
    EXPECT_EQ(parse_2i8(c.line, a, b), c.status) << c.line;
    if (c.status == 0) {
      EXPECT_EQ(a, c.first) << c.line;
      EXPECT_EQ(b, c.second) << c.line;
    }
  }
}

// A wall's free-form bounds copied into a fixed-column record stop at that line, saying what the
// columns must hold and quoting it, instead of reading "1 5" as 15 and going on misaligned.
TEST_F(ElementFileTest, BoxFormsDifferForFreeColumnLines) {
  const std::string lines = "1 5   <bound indexes>\n  2   6         <label>\n       3       7\n";
  TextFile free(lines);
  EXPECT_EQ(free.file().read_box_free("<bound indexes>"), (IndexBox{1, 5, 2, 6, 3, 7}));
  begin_reader("get_OPEN", " OPEN #");
  set_element_id(3);
  set_element_name("Inlet");
  TextFile fixed(lines);
  const auto outcome = run_captured([&] { fixed.file().read_box("<bound indexes>"); });
  EXPECT_EQ(outcome.console,
            " ERR 0001 (Sbr get_OPEN):\n"
            " OPEN #       3  Inlet\n"
            "  Input error on item: <bound indexes>\n"
            "  Expected two integers in columns 1-8 and 9-16 on each of three lines; line 1 reads: "
            "\"1 5   <bound indexes>\"\n"
            " >>>>> Internal solver error #  38\n");
  EXPECT_EQ(outcome.status, 38);
}

TEST_F(ElementFileTest, FailedItemReadStopsWithTheItemName) {
  begin_reader("get_FAN", " FAN #");
  set_element_id(12);
  set_element_name("Fan A   ");
  TextFile file("       1       0\n       x       4\n");
  const auto outcome = run_captured([&] { file.file().read_box("<bound indexes>"); });
  EXPECT_EQ(outcome.console,
            " ERR 0001 (Sbr get_FAN):\n"
            " FAN #      12  Fan A\n"
            "  Input error on item: <bound indexes>\n"
            "  Expected two integers in columns 1-8 and 9-16 on each of three lines; line 2 reads: "
            "\"       x       4\"\n"
            " >>>>> Internal solver error #  38\n");
  EXPECT_EQ(outcome.status, 38);
}

TEST_F(ElementFileTest, EndOfFileInsideAnItemIsAFailedRead) {
  begin_reader("get_WALL", " WALL #");
  TextFile file("0.9\n");
  file.file().read_real("emiss_WALL");
  const auto outcome = run_captured([&] { file.file().read_real("emiss_WALL"); });
  EXPECT_NE(outcome.console.find("  Input error on item: emiss_WALL\n"
                                 "  Expected a number; the file ends after line 1\n"),
            std::string::npos)
      << outcome.console;
  EXPECT_EQ(outcome.status, 38);
}

TEST_F(ElementFileTest, TextsArePaddedOrCutAndTheGaugeFormSkipsOneColumn) {
  TextFile file(std::string(200, 'n') + "\nshort\n G1\nG1\n");
  EXPECT_EQ(file.file().read_text("<Name>", 180), std::string(180, 'n'));
  EXPECT_EQ(file.file().read_text("<Name>", 10), "short     ");
  EXPECT_EQ(file.file().read_text_after_first("gauges_FAN", 4), "G1  ");
  EXPECT_EQ(file.file().read_text_after_first("gauges_FAN", 4), "1   ");
}

TEST_F(ElementFileTest, ListDirectedItemsIgnoreTheRestOfTheLine) {
  TextFile file("  42   <ID Fan>\n1.5e-3 h_PERF\nT radToAmb\n");
  EXPECT_EQ(file.file().read_int("<ID Fan>"), 42);
  EXPECT_DOUBLE_EQ(file.file().read_real("h_PERF"), 1.5e-3);
  EXPECT_TRUE(file.file().read_logical("radToAmb_WALL"));
  EXPECT_EQ(file.next_line(), "<eof>");
}

TEST_F(ElementFileTest, LeadingIntegerOfASecondName) {
  std::int32_t value = 0;
  EXPECT_TRUE(leading_integer("17 part of board", value));
  EXPECT_EQ(value, 17);
  EXPECT_TRUE(leading_integer("  -3,x", value));
  EXPECT_EQ(value, -3);
  EXPECT_FALSE(leading_integer("U17 chip", value));
  EXPECT_FALSE(leading_integer("   ", value));
}

TEST(SectionKeywords, MatchAsTheReaderFormsThem) {
  struct Case {
    std::string line;
    std::optional<Kind> kind;
  } cases[] = {
      {"fan", Kind::FAN},         {"Wall", Kind::WALL},        {"SOLIDX", Kind::SOLID},
      {"VSOLID", Kind::VSOLID},   {"STUBBLK", Kind::STUBBLK},  {"SBDOUT", Kind::SBDOUT},
      {"SURFACEX", Kind::SURFACE}, {"  PCM  label", Kind::PCM}, {"ENDGB", Kind::ENDGB},
      {"FAN,", Kind::FAN},        {"#", std::nullopt},         {"FA", std::nullopt},
      {"BLOCK", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(match_keyword(section_keyword(c.line)), c.kind) << c.line;
  EXPECT_EQ(section_keyword("surfacex"), "SURFACE");
  EXPECT_EQ(section_keyword("fan"), "FAN    ");
}

}  // namespace
}  // namespace solver::element_input
