#include "common/archive/archive_string.hpp"

#include <boost/locale/encoding_utf.hpp>
#include <cstdint>

#include "common/archive/archive.hpp"

namespace common {

namespace {
// Code points of the bytes 0x80..0x9F; the unassigned bytes keep their own value.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ByteToCodePoint(unsigned char b) {
  return (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : char32_t{b};
}

std::optional<unsigned char> CodePointToByte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

constexpr std::uint16_t kWideMarker = 0xFFFE;

std::uint32_t ReadLength(Archive& ar, bool* wide_marker) {
  const std::uint8_t b = ar.readU8();
  if (b < 0xFF) return b;
  const std::uint16_t w = ar.readU16();
  if (w == kWideMarker) {
    if (wide_marker == nullptr) ar.fail(ArchiveCause::Generic, "wide-string marker repeated");
    *wide_marker = true;
    return 0;
  }
  if (w < 0xFFFF) return w;
  return ar.readU32();
}

void WriteLength(Archive& ar, std::uint64_t n) {
  if (n < 0xFF) {
    ar.writeU8(static_cast<std::uint8_t>(n));
  } else if (n < 0xFFFE) {
    ar.writeU8(0xFF);
    ar.writeU16(static_cast<std::uint16_t>(n));
  } else {
    if (n > 0xFFFFFFFEu) ar.fail(ArchiveCause::Generic, "string too long");
    ar.writeU8(0xFF);
    ar.writeU16(0xFFFF);
    ar.writeU32(static_cast<std::uint32_t>(n));
  }
}
}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::u32string points;
  points.reserve(bytes.size());
  for (char c : bytes) points.push_back(ByteToCodePoint(static_cast<unsigned char>(c)));
  return boost::locale::conv::utf_to_utf<char>(points);
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  const std::u32string points =
      boost::locale::conv::utf_to_utf<char32_t>(utf8.data(), utf8.data() + utf8.size());
  std::string out;
  out.reserve(points.size());
  for (char32_t c : points) {
    auto b = CodePointToByte(c);
    if (!b) return std::nullopt;
    out.push_back(static_cast<char>(*b));
  }
  return out;
}

std::string ReadArchiveString(Archive& ar) {
  bool wide = false;
  std::uint32_t n = ReadLength(ar, &wide);
  if (wide) {
    n = ReadLength(ar, nullptr);
    ar.checkCount(n, 2);
    std::u16string units(n, u'\0');
    for (auto& u : units) u = ar.readU16();
    return boost::locale::conv::utf_to_utf<char>(units);
  }
  ar.checkCount(n, 1);
  std::string bytes(n, '\0');
  ar.readBytes(bytes.data(), n);
  return Cp1252ToUtf8(bytes);
}

void WriteArchiveString(Archive& ar, std::string_view utf8) {
  if (auto bytes = Utf8ToCp1252(utf8)) {
    WriteLength(ar, bytes->size());
    ar.writeBytes(bytes->data(), bytes->size());
    return;
  }
  const std::u16string units =
      boost::locale::conv::utf_to_utf<char16_t>(utf8.data(), utf8.data() + utf8.size());
  ar.writeU8(0xFF);
  ar.writeU16(kWideMarker);
  WriteLength(ar, units.size());
  for (char16_t u : units) ar.writeU16(static_cast<std::uint16_t>(u));
}

}  // namespace common
