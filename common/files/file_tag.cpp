#include "common/files/file_tag.hpp"

#include <array>
#include <cstdio>

#include "common/archive/archive.hpp"

namespace common {

namespace {
constexpr std::size_t kBannerBytes = 20;
constexpr std::size_t kVersionBytes = 12;
constexpr std::size_t kVersionChars = 10;

std::string PaddedVersion(std::uint32_t word) {
  char text[32];
  std::snprintf(text, sizeof text, "%02u.%02u.%04u", word >> 24, (word >> 16) & 0xFF, word & 0xFFFF);
  return text;
}

// "%2d.%2d.%4d" without locale: up to `width` digits after optional blanks.
bool ReadNumber(const char*& p, const char* end, int width, std::uint32_t& value) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  int digits = 0;
  value = 0;
  while (p < end && digits < width && *p >= '0' && *p <= '9') {
    value = value * 10 + static_cast<std::uint32_t>(*p - '0');
    ++p;
    ++digits;
  }
  return digits > 0;
}
}  // namespace

std::string FormatVersionText(std::uint32_t word) {
  std::string s = PaddedVersion(word);
  if (s[0] == '0') s[0] = ' ';
  return s;
}

std::string SiblingVersionText(std::uint32_t word) {
  std::string s = FormatVersionText(word);
  return s[0] == ' ' ? s.substr(1) : s;
}

void WriteFileTag(Archive& ar, std::string_view banner, std::string_view version_text,
                  const SiblingVersions& siblings) {
  std::array<char, kBannerBytes> b{};
  banner.copy(b.data(), kBannerBytes);
  ar.writeBytes(b.data(), b.size());
  std::array<char, kVersionBytes> v{};
  version_text.substr(0, kVersionChars).copy(v.data(), kVersionChars);
  ar.writeBytes(v.data(), v.size());

  std::uint32_t word = 0;
  const char* p = v.data();
  std::uint32_t major = 0, minor = 0, build = 0;
  const char* end = v.data() + kVersionChars;
  if (ReadNumber(p, end, 2, major) && p < end && *p++ == '.' && ReadNumber(p, end, 2, minor) && p < end &&
      *p++ == '.' && ReadNumber(p, end, 4, build))
    word = VersionWord(major, minor, build);
  if (word < kFirstVersionWithSiblings) return;
  const std::string trailer = "(" + siblings.viewer_name + " " + siblings.viewer_version + ", " +
                              siblings.solver_name + " " + siblings.solver_version + ")";
  ar.writeBytes(trailer.data(), trailer.size());
}

bool ReadFileTag(Archive& ar, std::string_view banner, std::uint32_t* version_word) {
  std::array<char, kBannerBytes> b{};
  ar.readBytes(b.data(), b.size());
  for (std::size_t i = 0; i < kBannerBytes; ++i) {
    const char expected = i < banner.size() ? banner[i] : '\0';
    if (b[i] != expected) return false;
    if (expected == '\0') break;
  }
  std::array<char, kVersionBytes> v{};
  ar.readBytes(v.data(), v.size());
  const char* p = v.data();
  const char* end = v.data() + kVersionBytes;
  std::uint32_t major = 0, minor = 0, build = 0;
  if (!ReadNumber(p, end, 2, major) || p >= end || *p++ != '.' || !ReadNumber(p, end, 2, minor) || p >= end ||
      *p++ != '.' || !ReadNumber(p, end, 4, build))
    return false;
  const std::uint32_t word = VersionWord(major, minor, build);
  if (version_word) *version_word = word;
  if (word >= kFirstVersionWithSiblings)
    while (ar.readU8() != ')') {
    }
  return true;
}

}  // namespace common
