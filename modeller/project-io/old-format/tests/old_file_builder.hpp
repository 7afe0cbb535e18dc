// Builds files of the first program versions record by record, as those versions wrote them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace modeller::old_format_testing {

// One raw record of a fixed size; values at byte offsets.
struct RawRecord {
  std::vector<std::uint8_t> bytes;
  explicit RawRecord(std::size_t size) : bytes(size, 0) {}
  RawRecord& F(std::size_t at, float v) {
    std::memcpy(bytes.data() + at, &v, 4);
    return *this;
  }
  RawRecord& I(std::size_t at, std::int32_t v) {
    std::memcpy(bytes.data() + at, &v, 4);
    return *this;
  }
  RawRecord& B(std::size_t at, char c) {
    bytes[at] = static_cast<std::uint8_t>(c);
    return *this;
  }
  RawRecord& Text(std::size_t at, const std::string& s) {
    std::memcpy(bytes.data() + at, s.data(), s.size());
    return *this;
  }
};

// An element record: type, name, lower corner (first position), size, identity orientation.
inline RawRecord Element(std::int32_t type, const std::string& name, const float lower[3], const float size[3]) {
  RawRecord r(200);
  r.I(0, type).Text(4, name);
  for (std::size_t i = 0; i < 3; ++i) {
    r.F(104 + 4 * i, lower[i]);
    r.F(128 + 4 * i, size[i]);
    r.F(144 + 4 * i, static_cast<float>(i + 1));
    r.F(156 + 4 * i, static_cast<float>(i + 1));
  }
  return r;
}

struct OldFileBuilder {
  std::vector<std::uint8_t> out;

  void Put(const RawRecord& r) { out.insert(out.end(), r.bytes.begin(), r.bytes.end()); }
  void Put(const std::vector<std::uint8_t>& b) { out.insert(out.end(), b.begin(), b.end()); }
  void I32(std::int32_t v) { Put(RawRecord(4).I(0, v)); }
  void Zeros(std::size_t n) { out.insert(out.end(), n, 0); }
  void Header(const char* banner) {
    RawRecord h(80);
    h.Text(0, banner);
    Put(h);
  }
  void I16(std::int16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
};

}  // namespace modeller::old_format_testing
