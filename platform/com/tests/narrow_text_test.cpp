#include <gtest/gtest.h>

#include "platform/com/narrow_text.hpp"

namespace {

struct DecodeCase {
  const char* name;
  std::string narrow;
  std::u16string wide;
};

TEST(NarrowText, DecodesUtf8WhenValidElseWindows1252) {
  const DecodeCase cases[] = {
      {"ascii", "R12 0805", u"R12 0805"},
      {"utf8 two-byte", "Lötstelle \xC2\xB0", u"Lötstelle °"},
      {"utf8 beyond the BMP", "\xF0\x9F\x94\xA5", u"\U0001F525"},
      {"lone latin-1 byte", "L\xF6tstelle", u"L\u00F6tstelle"},
      {"1252 euro and quotes", "\x80 \x93x\x94", u"\u20AC \u201Cx\u201D"},
      {"1252 undefined byte", "\x81", u"\u0081"},
      {"overlong slash is not utf8", "\xC0\xAF", u"\u00C0\u00AF"},
      {"encoded surrogate is not utf8", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
      {"truncated sequence", "ab\xE2\x82", u"ab\u00E2\u201A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(com::DecodeNarrowText(c.narrow), c.wide) << c.name;
  }
}

TEST(NarrowText, BstrFromNarrowHoldsTheDecodedText) {
  com::Bstr text(com::BstrFromNarrow("C\xE9ramique"));
  ASSERT_NE(text.Get(), nullptr);
  EXPECT_EQ(text.View(), u"C\u00E9ramique");
  com::Bstr empty(com::BstrFromNarrow(""));
  ASSERT_NE(empty.Get(), nullptr);
  EXPECT_EQ(SysStringLen(empty.Get()), 0u);
}

TEST(NarrowText, Utf8FromWideText) {
  EXPECT_EQ(com::Utf8FromUtf16(u"/tmp/b\u00F6rd \U0001F525.emn"), "/tmp/b\xC3\xB6rd \xF0\x9F\x94\xA5.emn");
  const char16_t lone[] = {u'a', 0xD800, u'b'};
  EXPECT_EQ(com::Utf8FromUtf16({lone, 3}), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(com::Utf8FromBstr(nullptr), "");
  com::Bstr path(com::BstrFromUtf16(u"x\u00E9"));
  EXPECT_EQ(com::Utf8FromBstr(path.Get()), "x\xC3\xA9");
}

}  // namespace
