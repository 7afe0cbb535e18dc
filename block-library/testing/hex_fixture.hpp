// Byte fixtures written by hand as annotated hex text: pairs of hex digits, "quoted ASCII text"
// for its bytes, and '#' comments to the end of the line.
#pragma once

#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "block-library/testing/test_paths.hpp"

namespace blockbase::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ParseHexFixture(std::string_view text) {
  Bytes out;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"') {
      const std::size_t end = text.find('"', i + 1);
      if (end == std::string_view::npos) throw std::runtime_error("unterminated text in fixture");
      out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(i + 1), text.begin() + static_cast<std::ptrdiff_t>(end));
      i = end + 1;
    } else if (std::isxdigit(static_cast<unsigned char>(c))) {
      if (i + 1 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
        throw std::runtime_error("odd hex digit in fixture at " + std::to_string(i));
      out.push_back(static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
      i += 2;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else {
      throw std::runtime_error(std::string("unexpected character in fixture: ") + c);
    }
  }
  return out;
}

// A fixture file of the block library's test data folder.
inline Bytes ReadFixture(const std::string& name) {
  std::ifstream in(std::string(BLOCKBASE_TESTDATA) + "/" + name);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::stringstream text;
  text << in.rdbuf();
  return ParseHexFixture(text.str());
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The bytes with the first occurrence of `from` replaced by `to`; throws when it is absent.
inline Bytes Replace(Bytes bytes, const Bytes& from, const Bytes& to) {
  for (std::size_t i = 0; i + from.size() <= bytes.size(); ++i)
    if (std::equal(from.begin(), from.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i))) {
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.begin() + static_cast<std::ptrdiff_t>(i + from.size()));
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(i), to.begin(), to.end());
      return bytes;
    }
  throw std::runtime_error("pattern not in fixture");
}

inline std::string ToHex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) s.push_back(i % 16 ? ' ' : '\n');
    s.push_back(digits[bytes[i] >> 4]);
    s.push_back(digits[bytes[i] & 15]);
  }
  return s;
}

}  // namespace blockbase::testing
