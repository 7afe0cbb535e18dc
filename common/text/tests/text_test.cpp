#include <gtest/gtest.h>

#include "common/text/text_helpers.hpp"
#include "common/text/user_prompt.hpp"

using namespace common;

TEST(TextHelpers, IntLists) {
  const int values[] = {3, -4, 500};
  EXPECT_EQ(FormatIntList(values), "3 -4 500");
  EXPECT_EQ(FormatIntList({}), "");
  struct Case {
    const char* text;
    std::size_t n;
    std::vector<int> values;
  };
  for (const Case& c : {Case{"3 4 x 5", 10, {3, 4}}, Case{"  7\t-8\n9 ", 10, {7, -8, 9}}, Case{"1 2 3", 2, {1, 2}},
                        Case{"", 10, {}}, Case{"99999999999 1", 10, {}}, Case{"1 2", 0, {}}})
    EXPECT_EQ(ParseIntList(c.text, c.n), c.values) << c.text;
  // What is formatted reads back.
  EXPECT_EQ(ParseIntList(FormatIntList(values), 3), std::vector<int>(std::begin(values), std::end(values)));
}

TEST(TextHelpers, EscapeSpecialChars) {
  EXPECT_EQ(EscapeSpecialChars("a&b"), "a&38;b");
  EXPECT_EQ(EscapeSpecialChars("<x>[!@#$]"), "&60;x&62;&91;&33;&64;&35;&36;&93;");
  EXPECT_EQ(EscapeSpecialChars("plain text 1.5%"), "plain text 1.5%");
}

TEST(TextHelpers, TrimmedCutsOnlyTheGivenBlanksAtTheEnds) {
  struct Case {
    const char* text;
    std::string_view blanks;
    const char* trimmed;
  } cases[] = {
      {" \t a b \r\n", common::kBlanks, "a b"}, {"\t\n \f\v", common::kBlanks, ""}, {"", common::kBlanks, ""},
      {"\ta\t", " ", "\ta\t"},  // a narrower set keeps the others
      {"x", common::kBlanks, "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(common::Trimmed(c.text, c.blanks), c.trimmed) << '"' << c.text << '"';
}

TEST(TextHelpers, SplitAtKeepsEmptyPiecesButNoneAfterALastSeparator) {
  using Pieces = std::vector<std::string>;
  EXPECT_EQ(common::SplitAt("a,,b", ','), (Pieces{"a", "", "b"}));
  EXPECT_EQ(common::SplitAt("G01X1*D02*", '*'), (Pieces{"G01X1", "D02"}));
  EXPECT_EQ(common::SplitAt(",x", ','), (Pieces{"", "x"}));
  EXPECT_TRUE(common::SplitAt("", ',').empty());
}

TEST(TextHelpers, LowerAsciiLowersOnlyAToZ) {
  EXPECT_EQ(common::LowerAscii("Batch NETWORK"), "batch network");
  EXPECT_EQ(common::LowerAscii("@[`{ 09_"), "@[`{ 09_");  // the neighbours of A-Z and a-z stay
  EXPECT_EQ(common::LowerAscii("\xC3\x84X"), "\xC3\x84x");  // bytes past ASCII stay
  EXPECT_EQ(common::LowerAscii(""), "");
}

TEST(UserPrompt, ScriptAndDefaults) {
  ScriptedPrompt p;
  p.Then(PromptAnswer::Yes);
  EXPECT_TRUE(AskYesNo(p, FormatMessage("Close %s anyway?", "Lib")));
  EXPECT_FALSE(AskYesNo(p, "again?")) << "an exhausted script answers No";
  EXPECT_EQ(p.Ask("save?", PromptButtons::YesNoCancel, PromptIcon::Question), PromptAnswer::Cancel);
  EXPECT_EQ(p.shown(), (std::vector<std::string>{"Close Lib anyway?", "again?", "save?"}));
  EXPECT_FALSE(p.ChooseSaveFile("*.txl").has_value());
  EXPECT_EQ(FormatMessage("no argument", "x"), "no argument");
}

TEST(UserPrompt, OpenAndSaveChoicesShareOneScriptInOrder) {
  ScriptedPrompt p;
  p.ThenFile("/p/a.ipk").ThenFile(std::nullopt).ThenFile("/p/out.csv");
  EXPECT_EQ(p.ChooseOpenFile({"Open Library", "Library (*.ipk)|*.ipk|", "ipk", "", "/p"}), "/p/a.ipk");
  EXPECT_FALSE(p.ChooseOpenFile({"Open Library", "", "", "", ""}).has_value()) << "a scripted cancel";
  EXPECT_EQ(p.ChooseSaveFile("*.csv"), "/p/out.csv");
  EXPECT_FALSE(p.ChooseOpenFile({}).has_value()) << "past the script every choice is cancelled";
  ASSERT_EQ(p.openRequests().size(), 3u);
  EXPECT_EQ(p.openRequests()[0].extension, "ipk");
  EXPECT_EQ(p.openRequests()[0].initialFolder, "/p");
  EXPECT_EQ(p.unusedAnswers(), 0u);
}
