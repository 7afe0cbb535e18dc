// A reader of AVI files for the tests, sharing nothing with the writer: it walks the RIFF
// chunks, takes avih's and strh's counts and rate, and follows idx1's offsets to the frames.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace video::testing {

struct ReadAvi {
  bool ok = false;
  std::string why;
  std::uint32_t frames = 0, width = 0, height = 0, rate = 0, scale = 0, micro_per_frame = 0;
  std::string handler, chunk_ids;
  std::vector<std::vector<std::uint8_t>> frame_bytes;  // by the index's offsets
};

inline std::uint32_t Le32(const std::vector<std::uint8_t>& f, std::size_t at) {
  return at + 4 > f.size() ? 0 : static_cast<std::uint32_t>(f[at]) | f[at + 1] << 8 | f[at + 2] << 16 | static_cast<std::uint32_t>(f[at + 3]) << 24;
}
inline std::string Tag(const std::vector<std::uint8_t>& f, std::size_t at) {
  return at + 4 > f.size() ? std::string() : std::string(reinterpret_cast<const char*>(&f[at]), 4);
}

// Walks the RIFF chunks: hdrl's avih and strh, the movi list's place, and idx1's entries.
inline ReadAvi Read(const std::string& path) {
  ReadAvi r;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (Tag(f, 0) != "RIFF" || Tag(f, 8) != "AVI ") return r.why = "no RIFF AVI", r;
  if (Le32(f, 4) + 8 != f.size()) return r.why = "RIFF size", r;
  std::size_t movi = 0, pos = 12;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> index;
  while (pos + 8 <= f.size()) {
    const std::string id = Tag(f, pos);
    const std::uint32_t size = Le32(f, pos + 4);
    if (pos + 8 + size > f.size()) return r.why = "chunk " + id + " past the end", r;
    if (id == "LIST" && Tag(f, pos + 8) == "hdrl") {
      const std::size_t avih = pos + 12;
      if (Tag(f, avih) != "avih" || Le32(f, avih + 4) != 56) return r.why = "avih", r;
      r.micro_per_frame = Le32(f, avih + 8);
      r.frames = Le32(f, avih + 8 + 16);
      r.width = Le32(f, avih + 8 + 32);
      r.height = Le32(f, avih + 8 + 36);
      const std::size_t strl = avih + 8 + 56;
      if (Tag(f, strl) != "LIST" || Tag(f, strl + 8) != "strl" || Tag(f, strl + 12) != "strh") return r.why = "strl", r;
      const std::size_t strh = strl + 20;
      if (Tag(f, strh) != "vids") return r.why = "not video", r;
      r.handler = Tag(f, strh + 4);
      r.scale = Le32(f, strh + 20);
      r.rate = Le32(f, strh + 24);
      if (Le32(f, strh + 32) != r.frames) return r.why = "stream length", r;
    } else if (id == "LIST" && Tag(f, pos + 8) == "movi") {
      movi = pos + 8;
    } else if (id == "idx1") {
      for (std::size_t e = pos + 8; e + 16 <= pos + 8 + size; e += 16) {
        r.chunk_ids += Tag(f, e);
        index.emplace_back(Le32(f, e + 8), Le32(f, e + 12));
      }
    }
    pos += 8 + size + (size & 1);
  }
  if (!movi) return r.why = "no movi", r;
  if (index.size() != r.frames) return r.why = "index count", r;
  for (const auto& [offset, size] : index) {
    const std::size_t at = movi + offset;
    if (Tag(f, at) != r.chunk_ids.substr(0, 4) || Le32(f, at + 4) != size || at + 8 + size > f.size())
      return r.why = "index entry off its frame", r;
    r.frame_bytes.emplace_back(f.begin() + static_cast<long>(at + 8), f.begin() + static_cast<long>(at + 8 + size));
  }
  r.ok = true;
  return r;
}

}  // namespace video::testing
