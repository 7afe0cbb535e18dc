#include "common/text/rich_text.hpp"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(EscapeRich, SpecialAndForeignCharacters) {
  struct Case {
    const char* text;
    const char* rich;
  };
  const Case cases[] = {
      {"plain name 1", "plain name 1"},
      {"a{b\\c}", "a\\{b\\\\c\\}"},
      {"caf\xC3\xA9", "caf\\'e9"},            // é: a code-page escape
      {"\xE2\x82\xAC" "5", "\\u8364?5"},      // €: beyond the code page
      {"\xFF" "x", "\\'ffx"},                 // a stray byte stands for itself
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeRich(c.text), c.rich) << c.text;
}

TEST(RichTextToPlain, ReadsTheDescriptionsSubset) {
  // Tables, pictures and \* destinations are not text; hidden text is left out; escapes decode.
  const std::string rich =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}\n{\\colortbl\\red0\\green0\\blue0;}"
      "{\\*\\fchars }\\pard\\li300\\plain\\f2\\fs20\\par\\plain\\f2\\fs20\\cf0 Name:\\tab \\plain\\cf1 a\\{b\\\\c\\}\\'e9"
      "\\par Length (\\plain\\cf2 {\\v www.}mm\\plain\\cf0 )\\par\\plain\\f2\\fs2 {\\pict\\emfblip 0100ff}"
      "\\par\\par \\trowd\\cellx600\\intbl\\plain\\tab Object Name\\cell\\intbl\\tab 5\\cell\\row\\u8364?}";
  EXPECT_EQ(RichTextToPlain(rich), "\nName:\ta{b\\c}\xC3\xA9\nLength (mm)\n\n\n\tObject Name\t\t5\t\n\xE2\x82\xAC");
}

TEST(RichTextToPlain, SurvivesTruncatedText) {
  for (const char* rich : {"{\\rtf1 abc", "x\\", "\\'e", "}}}a", "{\\v hidden"}) EXPECT_NO_THROW(RichTextToPlain(rich));
  EXPECT_EQ(RichTextToPlain("}}}a"), "a");
}

}  // namespace
}  // namespace common

namespace common {
namespace {

TEST(RichTextToHtml, ColoursLooksRulesAndUnitLinks) {
  const std::string rich =
      "{\\rtf1{\\fonttbl{\\f0 Sans;}}{\\colortbl\\red17\\green34\\blue51;\\red128\\green0\\blue0;}"
      "\\plain\\cf0 Name:\\tab \\plain\\cf1 a<b>\\'e9\\par \\b\\ul Probe values \\plain\\cf0 Length (\\plain\\cf1 {\\v www.}mm\\plain\\cf0 )"
      "\\par\\plain\\fs2 {\\pict\\emfblip 0100}\\par T (\\plain\\cf1 {\\v www.}deg_C\\plain\\cf0 ):\\tab 5}";
  EXPECT_EQ(RichTextToHtml(rich),
            "<html><body><font color=\"#112233\">Name:</font>&nbsp;&nbsp;&nbsp;&nbsp;<font color=\"#800000\">a&lt;b&gt;\xC3\xA9</font><br>\n"
            "<u><b><font color=\"#800000\">Probe values </font></b></u><font color=\"#112233\">Length (</font>"
            "<a href=\"unit:mm\"><font color=\"#800000\">mm</font></a><font color=\"#112233\">)</font><br>\n"
            "<hr size=\"1\" width=\"300\" align=\"left\"><br>\n<font color=\"#112233\">T (</font>"
            "<a href=\"unit:deg_C\"><font color=\"#800000\">deg_C</font></a><font color=\"#112233\">):</font>&nbsp;&nbsp;&nbsp;&nbsp;"
            "<font color=\"#112233\">5</font></body></html>");
}

TEST(RichTextWithoutLinkPrefixes, LeavesOutOnlyTheHiddenPrefixes) {
  struct Case {
    const char *rich, *copied;
  } cases[] = {
      {"Length (\\plain\\cf2 {\\v www.}mm\\plain\\cf0 ) {\\v www.}W", "Length (\\plain\\cf2 mm\\plain\\cf0 ) W"},
      {"Name:\\tab www.example {\\v other}", "Name:\\tab www.example {\\v other}"},  // visible text stays
      {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(RichTextWithoutLinkPrefixes(c.rich), c.copied) << c.rich;
}

}  // namespace
}  // namespace common
