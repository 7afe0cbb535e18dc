#include "convert/stl_reader.hpp"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace meshford {

namespace {

constexpr std::uint64_t kBinaryHeader = 84;
constexpr std::uint64_t kBinaryFacet = 50;
// No word of an ASCII file is longer: a longer one is no STL, and a file without white space
// is not read into memory whole.
constexpr std::size_t kLongestWord = 256;

// A word of the file as a message may show it: printable ASCII only (anything else as '?'), cut
// to 40 characters.
std::string Shown(const std::string& word) {
  constexpr std::size_t kShown = 40;
  std::string text;
  for (std::size_t i = 0; i < word.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    text.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
  }
  if (word.size() > kShown) text += "...";
  return text;
}

// Whether the bytes could be an ASCII file: printable characters and white space only.
bool IsText(const unsigned char* bytes, std::size_t n) {
  return std::all_of(bytes, bytes + n, [](unsigned char c) { return (c >= 0x20 && c < 0x7F) || std::isspace(c); });
}

float LittleEndianFloat(const unsigned char* bytes) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[i];
  return std::bit_cast<float>(bits);
}

std::vector<StlFacet> ReadBinary(std::istream& in, std::uint64_t count) {
  std::vector<StlFacet> facets;
  facets.reserve(static_cast<std::size_t>(count));  // the count matches the bytes that are there
  unsigned char record[kBinaryFacet];
  for (std::uint64_t t = 0; t < count; ++t) {
    if (!in.read(reinterpret_cast<char*>(record), kBinaryFacet)) {
      throw StlError("the file ends inside triangle " + std::to_string(t + 1));
    }
    StlFacet facet{};
    for (int corner = 0; corner < 3; ++corner) {
      for (int axis = 0; axis < 3; ++axis) {
        // Bytes 0 to 11 are the normal, which is not used.
        const float value = LittleEndianFloat(record + 12 + 12 * corner + 4 * axis);
        if (!std::isfinite(value)) {
          throw StlError("triangle " + std::to_string(t + 1) + " has a corner that is not a finite number");
        }
        facet[corner][axis] = value;
      }
    }
    facets.push_back(facet);
  }
  return facets;
}

class AsciiWords {
 public:
  explicit AsciiWords(std::istream& in) : in_(in) {}

  // The next word, or an empty one at the end of the file.
  std::string next() {
    std::string word;
    int c = in_.get();
    while (c != EOF && std::isspace(c)) {
      if (c == '\n') ++line_;
      c = in_.get();
    }
    word_line_ = line_;
    while (c != EOF && !std::isspace(c)) {
      if (word.size() == kLongestWord) throw StlError("line " + std::to_string(line_) + ": a word is too long");
      word.push_back(static_cast<char>(c));
      c = in_.get();
    }
    ended_line_ = c == '\n';
    if (ended_line_) ++line_;
    if (in_.bad()) throw StlError("the file cannot be read");
    return word;
  }

  // Skips the rest of the line of the word read last (the name after "solid" or "endsolid").
  void skip_line() {
    if (ended_line_) return;
    int c = in_.get();
    while (c != EOF && c != '\n') c = in_.get();
    if (c == '\n') ++line_;
    ended_line_ = true;
  }

  // The line of the word read last.
  std::size_t line() const { return word_line_; }

 private:
  std::istream& in_;
  std::size_t line_ = 1;
  std::size_t word_line_ = 1;
  bool ended_line_ = false;
};

bool Is(const std::string& word, const char* keyword) {
  const std::size_t n = std::strlen(keyword);
  return word.size() == n && std::equal(word.begin(), word.end(), keyword, [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

bool OpensWithSolid(std::istream& in) {
  int c = in.get();
  while (c != EOF && std::isspace(c)) c = in.get();
  std::string word;
  while (c != EOF && !std::isspace(c) && word.size() < 6) {
    word.push_back(static_cast<char>(c));
    c = in.get();
  }
  return Is(word, "solid") && (c == EOF || std::isspace(c));
}

class AsciiReader {
 public:
  explicit AsciiReader(std::istream& in) : words_(in) {}

  std::vector<StlFacet> read() {
    std::vector<StlFacet> facets;
    if (!Is(words_.next(), "solid")) throw StlError("the file is neither binary STL nor opens with \"solid\"");
    words_.skip_line();
    for (;;) {
      const std::string word = words_.next();
      if (word.empty()) return facets;  // a file that ends without "endsolid" keeps its facets
      if (Is(word, "endsolid")) {
        words_.skip_line();
        const std::string after = words_.next();
        if (after.empty()) return facets;
        if (!Is(after, "solid")) fail("\"solid\" or the end of the file", after);
        words_.skip_line();
        continue;
      }
      if (!Is(word, "facet")) fail("\"facet\" or \"endsolid\"", word);
      expect("normal");
      for (int i = 0; i < 3; ++i) number();
      expect("outer");
      expect("loop");
      StlFacet facet{};
      for (auto& corner : facet) {
        expect("vertex");
        for (double& value : corner) value = number();
      }
      expect("endloop");
      expect("endfacet");
      facets.push_back(facet);
    }
  }

 private:
  [[noreturn]] void fail(const std::string& wanted, const std::string& found) {
    throw StlError("line " + std::to_string(words_.line()) + ": " + wanted + " expected, " +
                   (found.empty() ? std::string("the file ends") : "\"" + Shown(found) + "\" found"));
  }

  void expect(const char* keyword) {
    const std::string word = words_.next();
    if (!Is(word, keyword)) fail(std::string("\"") + keyword + "\"", word);
  }

  double number() {
    const std::string word = words_.next();
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (word.empty() || error != std::errc() || end != last || !std::isfinite(value)) {
      fail("a finite number", word);
    }
    return value;
  }

  AsciiWords words_;
};

}  // namespace

std::vector<StlFacet> ReadStl(std::istream& in, std::uint64_t size, std::string* note) {
  if (size >= kBinaryHeader) {
    // The header and as much of the first triangles as a look at the bytes needs.
    constexpr std::size_t kLook = kBinaryHeader + 20 * kBinaryFacet;
    unsigned char head[kLook];
    const std::size_t looked = static_cast<std::size_t>(std::min<std::uint64_t>(size, kLook));
    if (!in.read(reinterpret_cast<char*>(head), static_cast<std::streamsize>(looked)))
      throw StlError("the file cannot be read");
    const std::uint64_t count = std::uint64_t{head[80]} | std::uint64_t{head[81]} << 8 |
                                std::uint64_t{head[82]} << 16 | std::uint64_t{head[83]} << 24;
    const std::uint64_t binary_size = kBinaryHeader + kBinaryFacet * count;
    // A binary file's count decides: bytes after its last triangle (a line end or a NUL that
    // other programs add) are passed over with a note. A file of text only is ASCII.
    const bool binary = binary_size == size || (count > 0 && binary_size < size && !IsText(head, looked));
    if (binary) {
      in.clear();
      in.seekg(static_cast<std::streamoff>(kBinaryHeader));
      if (!in) throw StlError("the file cannot be read");
      std::vector<StlFacet> facets = ReadBinary(in, count);
      if (note != nullptr && binary_size < size)
        *note = std::to_string(size - binary_size) + " bytes after the last of the " + std::to_string(count) +
                " triangles are ignored";
      return facets;
    }
    in.clear();
    in.seekg(0);
    if (!in) throw StlError("the file cannot be read");
  }
  // Not binary by its size: ASCII when it opens with "solid". A binary file's header may open
  // with "solid" too; one that does not is named for its count.
  if (size >= kBinaryHeader) {
    const bool opens_with_solid = OpensWithSolid(in);
    in.clear();
    in.seekg(0);
    if (!in) throw StlError("the file cannot be read");
    if (!opens_with_solid) {
      throw StlError("binary STL whose triangle count does not match its size of " + std::to_string(size) +
                     " bytes");
    }
  }
  return AsciiReader(in).read();
}

std::vector<StlFacet> ReadStlFile(const std::string& path, std::string* note) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw StlError("cannot open " + path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StlError("cannot open " + path);
  return ReadStl(in, size, note);
}

}  // namespace meshford
