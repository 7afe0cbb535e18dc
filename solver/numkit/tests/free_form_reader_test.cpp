#include "numkit/free_form_reader.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace textio {
namespace {

TEST(FreeFormReader, FirstValueOfALineAndRestIgnored) {
  std::istringstream in("12 this is a comment\r\n3.5e2, 7\n");
  FreeFormReader reader(in);
  std::int32_t n = 0;
  double x = 0;
  EXPECT_EQ(reader.read(n), kIoOk);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(reader.read(x), kIoOk);
  EXPECT_DOUBLE_EQ(x, 350.0);
  EXPECT_EQ(reader.read(n), kIoEndOfFile);
}

TEST(FreeFormReader, ValuesContinueOverLineEnds) {
  std::istringstream in("1 2\n\n3,4 extra\n5\n");
  FreeFormReader reader(in);
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  ASSERT_EQ(reader.read_values(a, b, c, d), kIoOk);
  EXPECT_EQ(a + b * 10 + c * 100 + d * 1000, 4321);
  std::int32_t e = 0;
  EXPECT_EQ(reader.read(e), kIoOk);
  EXPECT_EQ(e, 5);
}

TEST(FreeFormReader, NullFieldKeepsValue) {
  std::istringstream in("1,,3\n");
  FreeFormReader reader(in);
  std::int32_t a = 0, b = 99, c = 0;
  ASSERT_EQ(reader.read_values(a, b, c), kIoOk);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 99);
  EXPECT_EQ(c, 3);
}

TEST(FreeFormReader, LogicalForms) {
  struct {
    const char* text;
    bool value;
    int status;
  } cases[] = {{"T", true, kIoOk},      {"F", false, kIoOk},       {".TRUE.", true, kIoOk},
               {".false.", false, kIoOk}, {"t  comment", true, kIoOk}, {"yes", false, kIoBadValue},
               {"1", false, kIoBadValue}};
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    FreeFormReader reader(in);
    bool value = !c.value;
    EXPECT_EQ(reader.read(value), c.status) << c.text;
    if (c.status == kIoOk) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(FreeFormReader, NumberForms) {
  struct {
    const char* text;
    double value;
    bool ok;
  } cases[] = {{"1.5D+03", 1500.0, true}, {"-2.5e-1", -0.25, true}, {"1.5-3", 0.0015, true},
               {"+4", 4.0, true},         {"abc", 0, false},        {"1.2.3", 0, false},
               {"nan", 0, false},         {"1D999", 0, false},      {"-1E400", 0, false}};
  for (const auto& c : cases) {
    double value = 0;
    EXPECT_EQ(FreeFormReader::parse_real(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
  std::int32_t n = 0;
  EXPECT_FALSE(FreeFormReader::parse_int("1.5", n));
  EXPECT_FALSE(FreeFormReader::parse_int("99999999999", n));
  EXPECT_TRUE(FreeFormReader::parse_int("-17", n));
  EXPECT_EQ(n, -17);
}

TEST(FreeFormReader, BadIntegerGivesPositiveStatus) {
  std::istringstream in("x1\n");
  FreeFormReader reader(in);
  std::int32_t n = 0;
  EXPECT_GT(reader.read(n), 0);
}

TEST(FreeFormReader, CommentLinesAndWholeLines) {
  std::istringstream in("# comment\r\n#another\nTitle line  \r\n# not skipped here\n");
  FreeFormReader reader(in);
  EXPECT_EQ(reader.skip_comment_lines(), kIoOk);
  std::string line;
  EXPECT_EQ(reader.read_line(line), kIoOk);
  EXPECT_EQ(line, "Title line  ");
  EXPECT_EQ(reader.line_number(), 3);
  EXPECT_EQ(reader.read_line(line), kIoOk);
  EXPECT_EQ(line, "# not skipped here");
  EXPECT_EQ(reader.read_line(line), kIoEndOfFile);
}

TEST(FreeFormReader, MissingFileReportsStatus) {
  FreeFormReader reader(std::string("/nonexistent/folder/file.dat"));
  EXPECT_FALSE(reader.is_open());
  std::int32_t n = 0;
  EXPECT_EQ(reader.read(n), kIoFileNotFound);
}

TEST(FreeFormReader, QuotedWords) {
  std::istringstream in("'a b' next\n");
  FreeFormReader reader(in);
  std::string word;
  ASSERT_EQ(reader.read(word), kIoOk);
  EXPECT_EQ(word, "a b");
}

}  // namespace
}  // namespace textio
