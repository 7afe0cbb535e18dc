#include "descriptions/rich_text.hpp"

#include <gtest/gtest.h>

namespace viewer::descriptions {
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
}  // namespace viewer::descriptions
