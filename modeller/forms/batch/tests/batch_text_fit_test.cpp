// Fitting paths and status texts with a measure of 10 pixels a character: the head kept, the
// tail or the beginning as long as it fits, whole characters of UTF-8 texts.
#include <gtest/gtest.h>

#include <string>

#include "modeller/forms/batch/batch_text_fit.hpp"

namespace modeller {
namespace batch_text_fit_test {

int TenPerChar(std::string_view text) {
  int chars = 0;
  for (unsigned char ch : text)
    if ((ch & 0xC0) != 0x80) ++chars;
  return chars * 10;
}

// 30 characters, all told apart: "abcdefghijklmnopqrstuvwxy" then "01234".
const std::string kPath30 = "abcdefghijklmnopqrstuvwxy01234";
const std::string kHead25 = "abcdefghijklmnopqrstuvwxy";

TEST(BatchTextFit, PathsKeepTheirHeadAndAsMuchTailAsFits) {
  struct Case {
    std::string path;
    int width;
    std::string shown;
    bool whole;
  };
  const Case cases[] = {
      {kPath30, 300, kPath30, true},
      {kPath30, 299, kHead25 + "...1234", false},  // 25 + 4 characters, the "..." not measured
      {kPath30, 270, kHead25 + "...34", false},
      {kPath30, 100, kHead25 + "...4", false},  // one tail character at least
      {"short", 10, "short...", false},          // no tail to keep
  };
  for (const Case& c : cases) {
    const FittedText fitted = FitPath(c.path, c.width, TenPerChar);
    EXPECT_EQ(fitted.shown, c.shown) << c.path << " in " << c.width;
    EXPECT_EQ(fitted.whole, c.whole) << c.path << " in " << c.width;
  }
}

TEST(BatchTextFit, StatusLinesCutInTheMiddleOrAtTheEnd) {
  const std::string text40 = kHead25 + "ABCDEFGHIJKLMNO";
  struct Case {
    int head;
    FitMode mode;
    int width;
    std::string shown;
  };
  const Case cases[] = {
      {25, FitMode::kCutMiddle, 350, kHead25 + "...IJKLMNO"},  // 25 + 3 + 7
      {25, FitMode::kCutMiddle, 100, "...IJKLMNO"},            // the head alone is too wide
      {0, FitMode::kCutEnd, 200, "abcdefghijklmnopq..."},      // 17 + 3
      {0, FitMode::kCutEnd, 20, "..."},
  };
  for (const Case& c : cases) {
    const FittedText fitted = FitStatusText(text40, c.head, c.mode, c.width, TenPerChar);
    EXPECT_EQ(fitted.shown, c.shown) << c.width;
    EXPECT_FALSE(fitted.whole);
  }
  const FittedText fits = FitStatusText("Running", 0, FitMode::kCutEnd, 70, TenPerChar);
  EXPECT_EQ(fits.shown, "Running");
  EXPECT_TRUE(fits.whole);
}

TEST(BatchTextFit, MultiByteCharactersAreNeverCut) {
  // 26 two-byte characters then three of one byte: the head is 25 whole characters.
  std::string path;
  for (int i = 0; i < 26; ++i) path += "\xC3\xA9";
  path += "xyz";
  const FittedText fitted = FitPath(path, 270, TenPerChar);
  std::string head;
  for (int i = 0; i < 25; ++i) head += "\xC3\xA9";
  EXPECT_EQ(fitted.shown, head + "...yz");
  const FittedText line = FitStatusText(path, 0, FitMode::kCutEnd, 50, TenPerChar);
  EXPECT_EQ(line.shown, "\xC3\xA9\xC3\xA9...");
}

}  // namespace batch_text_fit_test
}  // namespace modeller
