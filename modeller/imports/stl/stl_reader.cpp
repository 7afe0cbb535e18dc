// Reading an STL file, binary or ASCII. Every coordinate is rounded to the data's significant
// digits through a 4-byte float, so that corners shared by neighbouring triangles come out equal.
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"

namespace modeller {
namespace {

constexpr std::size_t kSniffBytes = 1024;
constexpr std::uint64_t kBinaryHeader = 84, kBinaryFacet = 50;

bool Rounded(double value, int digits, double& out) {
  if (!std::isfinite(value)) return false;
  out = static_cast<double>(static_cast<float>(common::RoundToSignificant(value, digits)));
  return std::isfinite(out);
}

void AddFacet(CStlImportData& data, StlFacet facet) {
  ++data.read;
  if (ComputeFacetNormal(facet)) data.facets.push_back(facet);
}

float LittleEndianFloat(const unsigned char* p) {
  const std::uint32_t bits = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                             std::uint32_t{p[3]} << 24;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Why a read failed, for the message naming the file: what, and where.
bool Refused(CStlImportData& data, const std::string& why) {
  data.refusal = why;
  return false;
}

bool ReadBinary(std::ifstream& in, std::uint64_t fileSize, CStlImportData& data) {
  data.farthest.binary = true;
  const std::string& file = data.farthest.file;
  if (fileSize < kBinaryHeader) return Refused(data, file + ": no facet count");
  unsigned char header[kBinaryHeader];
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(header), kBinaryHeader)) return Refused(data, file + ": no facet count");
  const std::int32_t count = static_cast<std::int32_t>(std::uint32_t{header[80]} | std::uint32_t{header[81]} << 8 |
                                                       std::uint32_t{header[82]} << 16 | std::uint32_t{header[83]} << 24);
  if (count <= 0) return true;
  // A count the file cannot hold is refused before anything is reserved.
  if ((fileSize - kBinaryHeader) / kBinaryFacet < static_cast<std::uint64_t>(count))
    return Refused(data, file + ": " + std::to_string(count) + " facets counted, the file holds " +
                             std::to_string((fileSize - kBinaryHeader) / kBinaryFacet));
  data.facets.reserve(static_cast<std::size_t>(count));
  std::vector<unsigned char> chunk(kBinaryFacet * 4096);
  for (std::int32_t done = 0; done < count;) {
    const std::int32_t batch = std::min<std::int32_t>(count - done, 4096);
    if (!in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(batch * kBinaryFacet)))
      return Refused(data, file + ": the file ends before facet " + std::to_string(done + 1));
    for (std::int32_t f = 0; f < batch; ++f) {
      const std::int64_t number = std::int64_t{done} + f + 1;
      const unsigned char* p = chunk.data() + f * kBinaryFacet + 12;  // the stored normal is ignored
      StlFacet facet;
      StlPoint* corners[3] = {&facet.a, &facet.b, &facet.c};
      for (StlPoint* corner : corners) {
        double xyz[3];
        for (double& v : xyz) {
          if (!Rounded(LittleEndianFloat(p), data.significantDigits, v))
            return Refused(data, data.farthest.file + ", facet " + std::to_string(number) +
                                     ": a coordinate is not a finite number");
          data.farthest.Take(v, number);
          p += 4;
        }
        *corner = {xyz[0], xyz[1], xyz[2]};
        data.bounds.Extend(*corner);
      }
      AddFacet(data, facet);
    }
    done += batch;
  }
  return true;
}

// The words of one line, as the fixed formats read them: whitespace-separated.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A number as "%g" reads it into a 4-byte float: a leading number, the rest of the word ignored.
bool FloatWord(std::string_view word, float& out) {
  const std::string text(word);
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end != text.c_str();
}

// Keywords are read in any case, as every other reader takes them ("SOLID", "Vertex").
std::string Lower(std::string_view text) {
  std::string low(text);
  for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return low;
}

bool ReadAscii(std::ifstream& in, CStlImportData& data) {
  in.clear();
  in.seekg(0);
  std::string line;
  std::int64_t number = 0;
  const auto next = [&] {
    ++number;
    if (!std::getline(in, line)) return false;
    line = Lower(line);
    return true;
  };
  const auto refused = [&](const std::string& why) {
    return Refused(data, data.farthest.file + ", line " + std::to_string(number) + ": " + why);
  };
  if (!next()) return refused("no line");  // "solid" and a name, not examined
  if (!next()) return refused("the file ends without \"endsolid\"");
  for (;;) {
    if (line.find("endsolid") != std::string::npos) {
      // Files of several solids: each is read, into the one body; what follows the last
      // "endsolid" and is no "solid" is not examined.
      bool more = false;
      while (next()) {
        const auto words = Words(line);
        if (words.empty()) continue;
        more = words[0] == "solid";
        break;
      }
      if (!more) return true;
      ++data.solids;
      if (!next()) return refused("the file ends without \"endsolid\"");
      continue;
    }
    if (line.find("facet") == std::string::npos) return refused("\"facet\" or \"endsolid\" expected");
    if (!next()) return refused("the file ends within a facet");
    const auto loop = Words(line);
    if (loop.size() < 2 || loop[0] != "outer" || loop[1] != "loop") return refused("\"outer loop\" expected");
    StlFacet facet;
    StlPoint* corners[3] = {&facet.a, &facet.b, &facet.c};
    for (StlPoint* corner : corners) {
      if (!next()) return refused("the file ends within a facet");
      const auto words = Words(line);
      if (words.size() < 4 || words[0] != "vertex") return refused("\"vertex\" and three numbers expected");
      double xyz[3];
      for (int k = 0; k < 3; ++k) {
        const std::string_view word = words[static_cast<std::size_t>(k) + 1];
        float f;
        if (!FloatWord(word, f) || !Rounded(f, data.significantDigits, xyz[k]))
          return refused("the coordinate " + std::string(word) + " is not a finite number");
        data.farthest.Take(xyz[k], number);
      }
      *corner = {xyz[0], xyz[1], xyz[2]};
      data.bounds.Extend(*corner);
    }
    for (const char* keyword : {"endloop", "endfacet"}) {
      if (!next()) return refused("the file ends within a facet");
      const auto words = Words(line);
      if (words.empty() || words[0] != keyword) return refused("\"" + std::string(keyword) + "\" expected");
    }
    AddFacet(data, facet);
    if (!next()) return refused("the file ends without \"endsolid\"");
  }
}

}  // namespace

bool CStlImportData::ReadFile(const std::string& path) {
  const std::string file = std::filesystem::path(path).filename().string();
  refusal = file + ": the file cannot be opened";
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  const std::uint64_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) return false;
  refusal.clear();
  name = std::filesystem::path(path).stem().string();
  if (legend) legend->SetObjectName(name);
  Reset();
  farthest.file = file;

  char sniff[kSniffBytes];
  in.read(sniff, kSniffBytes);
  const std::size_t got = static_cast<std::size_t>(in.gcount());
  const std::string head = Lower(std::string_view(sniff, strnlen(sniff, got)));
  // A file too short for a binary facet count can only be text: "solid" and "endsolid" alone.
  const bool ascii = (head.find("facet") != std::string_view::npos && head.find("endfacet") != std::string_view::npos) ||
                     (fileSize < kBinaryHeader && head.starts_with("solid"));
  in.clear();
  read = 0;
  solids = 1;
  if (!(ascii ? ReadAscii(in, *this) : ReadBinary(in, fileSize, *this))) return false;
  // A file of no facet imports nothing: said, never an empty part.
  if (facets.empty()) {
    refusal = file + (read == 0 ? ": no facet"
                                : ": no facet of any area (" + std::to_string(read) +
                                      " read, each of "
                                      "zero area)");
    return false;
  }
  TurnOutward(facets);
  return true;
}

}  // namespace modeller
