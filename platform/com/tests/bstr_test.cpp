#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/com/bstr.hpp"

namespace {

std::uint32_t StoredPrefix(BSTR text) {
  std::uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(text) - 4, 4);
  return bytes;
}

TEST(Bstr, LayoutIsByteLengthThenTextThenZero) {
  BSTR text = SysAllocString(u"Board");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(StoredPrefix(text), 10u);  // 5 characters of 2 bytes
  EXPECT_EQ(SysStringLen(text), 5u);
  EXPECT_EQ(SysStringByteLen(text), 10u);
  EXPECT_EQ(text[5], u'\0');
  EXPECT_EQ(std::u16string_view(text), u"Board");
  SysFreeString(text);
}

TEST(Bstr, LengthCountsEmbeddedZeros) {
  const char16_t source[] = {u'a', u'\0', u'b'};
  BSTR text = SysAllocStringLen(source, 3);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(text[2], u'b');
  EXPECT_EQ(text[3], u'\0');
  SysFreeString(text);
}

TEST(Bstr, NullSourceGivesZeroFilledTextOfTheLength) {
  BSTR text = SysAllocStringLen(nullptr, 4);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 4u);
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(text[i], u'\0');
  SysFreeString(text);
}

TEST(Bstr, NullIsTheEmptyText) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  SysFreeString(nullptr);  // no effect, no crash
  com::Bstr empty;
  EXPECT_TRUE(empty.View().empty());
}

TEST(Bstr, LengthWhoseByteCountOverflowsThePrefixIsRefused) {
  EXPECT_EQ(SysAllocStringLen(nullptr, std::numeric_limits<std::uint32_t>::max()), nullptr);
  EXPECT_EQ(SysAllocStringLen(nullptr, std::numeric_limits<std::uint32_t>::max() / 2), nullptr);
}

TEST(Bstr, OwnerFreesAndMoves) {
  com::Bstr owner(com::BstrFromUtf16(u"x1"));
  com::Bstr moved(std::move(owner));
  EXPECT_EQ(owner.Get(), nullptr);
  EXPECT_EQ(moved.View(), u"x1");
  BSTR raw = moved.Detach();
  EXPECT_EQ(moved.Get(), nullptr);
  SysFreeString(raw);
}

}  // namespace
