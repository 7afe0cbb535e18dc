#include <gtest/gtest.h>

#include "common/archive/archive.hpp"
#include "common/archive/archive_string.hpp"
#include "common/testing/bytes.hpp"

using namespace common;
using namespace common::testing;

namespace {
Bytes Stored(const std::string& utf8) {
  MemorySink sink;
  Archive ar(sink);
  ar.writeString(utf8);
  return sink.take();
}

std::string ReadBack(const Bytes& bytes, std::uint64_t* consumed = nullptr) {
  MemorySource source(bytes);
  Archive ar(source);
  std::string s = ar.readString();
  if (consumed) *consumed = ar.position();
  return s;
}
}  // namespace

TEST(ArchiveString, LengthPrefixFormsAtTheirLimits) {
  struct Case {
    std::size_t length;
    const char* prefix;
  };
  for (const Case& c : {Case{0, "00"}, Case{254, "FE"}, Case{255, "FF FF 00"}, Case{65533, "FF FD FF"},
                        Case{65534, "FF FF FF FE FF 00 00"}, Case{70000, "FF FF FF 70 11 01 00"}}) {
    const std::string text(c.length, 'x');
    const Bytes stored = Stored(text);
    const Bytes prefix = Hex(c.prefix);
    ASSERT_EQ(stored.size(), prefix.size() + c.length) << c.length;
    EXPECT_EQ(ToHex(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(prefix.size()))),
              ToHex(prefix));
    std::uint64_t consumed = 0;
    EXPECT_EQ(ReadBack(stored, &consumed), text);
    EXPECT_EQ(consumed, stored.size());
  }
}

TEST(ArchiveString, EveryByteRoundTripsThroughUtf8) {
  Bytes all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  const Bytes stored = Hex("FF FF 00") + all;
  const std::string utf8 = ReadBack(stored);
  EXPECT_EQ(ToHex(Stored(utf8)), ToHex(stored));
  // 0x80 is the euro sign, 0x81 (unassigned) keeps its own code point, 0xE9 is e-acute.
  EXPECT_EQ(ReadBack(Hex("03 80 81 E9")), "\u20AC\u0081\u00E9");
}

TEST(ArchiveString, TextWithoutAnEightBitFormGoesWide) {
  const std::string text = "\u03A9=\U0001F600";  // omega, '=', an emoji (two UTF-16 units)
  const Bytes stored = Stored(text);
  EXPECT_EQ(ToHex(stored), ToHex(Hex("FF FE FF 04 A9 03 3D 00 3D D8 00 DE")));
  EXPECT_EQ(ReadBack(stored), text);
  EXPECT_EQ(ToHex(Stored("\u00E9t\u00E9")), "03 E9 74 E9") << "Latin text stays 8-bit";
  // A long wide string uses the 16-bit length inside the wide form.
  std::string omegas;
  for (int i = 0; i < 300; ++i) omegas += "\u03A9";
  const Bytes stored_long = Stored(omegas);
  EXPECT_EQ(ToHex(Bytes(stored_long.begin(), stored_long.begin() + 6)), "FF FE FF FF 2C 01");
  EXPECT_EQ(ReadBack(stored_long), omegas);
}
