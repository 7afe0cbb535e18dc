#include "platform/gui/dib_image.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <cstring>

namespace gui {

bool TDIBMem::Create(int width, int height, int bits, int colour_count) {
  Free();
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  std::uint64_t bytes = static_cast<std::uint64_t>(Stride(width, bits)) * static_cast<std::uint64_t>(height);
  if (bytes > kMaxBitsBytes) return false;
  int table = 0;
  if (bits <= 8) {
    int most = 1 << bits;
    if (colour_count < 0 || colour_count > most) return false;
    table = colour_count == 0 ? most : colour_count;
  }
  colours_.assign(static_cast<std::size_t>(table), RgbQuad{});
  bits_data_.assign(static_cast<std::size_t>(bytes), 0);
  width_ = width;
  height_ = height;
  bits_ = bits;
  return true;
}

bool TDIBMem::Free() {
  width_ = height_ = bits_ = 0;
  colours_.clear();
  colours_.shrink_to_fit();
  bits_data_.clear();
  bits_data_.shrink_to_fit();
  return true;
}

void TDIBMem::SetColorTable(int first, int count, const RgbQuad* colours) {
  if (first < 0 || first > ColourCount() || count <= 0) return;
  int n = std::min(count, ColourCount() - first);
  std::copy(colours, colours + n, colours_.begin() + first);
}

RgbQuad TDIBMem::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const std::uint8_t* row = bits_data_.data() + Stride() * static_cast<std::size_t>(height_ - 1 - y);
  auto indexed = [&](unsigned index) { return index < colours_.size() ? colours_[index] : RgbQuad{}; };
  switch (bits_) {
    case 1: return indexed((row[x / 8] >> (7 - x % 8)) & 1);
    case 4: return indexed((row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15);
    case 8: return indexed(row[x]);
    case 16: {
      unsigned v = row[2 * x] | row[2 * x + 1] << 8;
      auto widen = [](unsigned c) { return static_cast<std::uint8_t>(c << 3 | c >> 2); };
      return {widen(v & 31), widen(v >> 5 & 31), widen(v >> 10 & 31), 0};
    }
    case 24: return {row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
    default: return {row[4 * x], row[4 * x + 1], row[4 * x + 2], 0};
  }
}

namespace {

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

bool ReadBmp(std::span<const std::uint8_t> f, TDIBMem& dib) {
  dib.Free();
  const std::uint64_t size = f.size();
  if (size < 18 || f[0] != 'B' || f[1] != 'M') return false;
  const std::uint64_t bits_offset = U32(&f[10]);
  const std::uint64_t header_size = U32(&f[14]);
  if (header_size != 12 && header_size < 40) return false;
  if (14 + header_size > size) return false;
  const std::uint8_t* h = &f[14];
  std::int64_t width, height;
  int planes, bits;
  std::uint64_t colours_used = 0, entry_size;
  if (header_size == 12) {
    width = U16(h + 4);
    height = U16(h + 6);
    planes = U16(h + 8);
    bits = U16(h + 10);
    entry_size = 3;
  } else {
    width = static_cast<std::int32_t>(U32(h + 4));
    height = static_cast<std::int32_t>(U32(h + 8));
    planes = U16(h + 12);
    bits = U16(h + 14);
    if (U32(h + 16) != 0) return false;  // compressed
    colours_used = U32(h + 32);
    entry_size = 4;
  }
  // Bottom-up, one plane, a bit count a DIB holds, at most as many colours as it can index.
  if (width <= 0 || height <= 0 || width > TDIBMem::kMaxSide || height > TDIBMem::kMaxSide || planes != 1) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  std::uint64_t table = 0;
  if (bits <= 8) {
    if (colours_used > (1u << bits)) return false;
    table = colours_used == 0 ? (1u << bits) : colours_used;
  }
  const std::uint64_t table_end = 14 + header_size + table * entry_size;
  const std::uint64_t bits_bytes =
      static_cast<std::uint64_t>(TDIBMem::Stride(static_cast<int>(width), bits)) * static_cast<std::uint64_t>(height);
  if (bits_bytes > TDIBMem::kMaxBitsBytes || table_end > size) return false;
  if (bits_offset < 14 + header_size || bits_offset > size || bits_bytes > size - bits_offset) return false;
  if (!dib.Create(static_cast<int>(width), static_cast<int>(height), bits, static_cast<int>(table))) return false;
  std::vector<RgbQuad> colours(table);
  for (std::uint64_t i = 0; i < table; ++i) {
    const std::uint8_t* e = &f[14 + header_size + i * entry_size];
    colours[i] = {e[0], e[1], e[2], 0};
  }
  if (table > 0) dib.SetColorTable(0, static_cast<int>(table), colours.data());
  std::memcpy(dib.Bits(), &f[bits_offset], bits_bytes);
  return true;
}

bool ReadBmp(std::FILE* file, TDIBMem& dib) {
  dib.Free();
  if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0) return false;
  long size = std::ftell(file);
  // The file itself bounds what is read; a bitmap a DIB can hold is far below this.
  if (size < 0 || static_cast<std::uint64_t>(size) > TDIBMem::kMaxBitsBytes + (1u << 20)) return false;
  if (std::fseek(file, 0, SEEK_SET) != 0) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
  return ReadBmp(bytes, dib);
}

bool ReadBmpFile(const std::filesystem::path& path, TDIBMem& dib) {
  dib.Free();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  bool ok = ReadBmp(file, dib);
  std::fclose(file);
  return ok;
}

std::vector<std::uint8_t> BmpBytes(const TDIBMem& dib) {
  std::vector<std::uint8_t> out;
  if (dib.Empty()) return out;
  const std::uint32_t table = static_cast<std::uint32_t>(dib.ColourCount()) * 4;
  const std::uint32_t offset = 14 + 40 + table;
  out.reserve(offset + dib.BitsSize());
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + static_cast<std::uint32_t>(dib.BitsSize()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(dib.Width()));
  Put32(out, static_cast<std::uint32_t>(dib.Height()));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(dib.BitsPerPixel()));
  Put32(out, 0);  // no compression
  Put32(out, static_cast<std::uint32_t>(dib.BitsSize()));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(dib.ColourCount()));
  Put32(out, 0);
  for (const RgbQuad& c : dib.ColourTable()) {
    out.push_back(c.blue);
    out.push_back(c.green);
    out.push_back(c.red);
    out.push_back(0);
  }
  out.insert(out.end(), dib.Bits(), dib.Bits() + dib.BitsSize());
  return out;
}

bool WriteBmp(std::FILE* file, const TDIBMem& dib) {
  std::vector<std::uint8_t> bytes = BmpBytes(dib);
  return file != nullptr && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

namespace {

// Per input byte the level below it and the fraction above that level (in 256ths), and per
// level its output byte; built once for each number of levels.
struct DitherTable {
  std::array<std::uint8_t, 256> level{}, fraction{};
  std::vector<std::uint8_t> output;
  explicit DitherTable(int levels) : output(static_cast<std::size_t>(levels) + 1) {
    for (int v = 0; v < 256; ++v) {
      const double x = static_cast<double>(v) * levels / 255.0;
      level[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(std::floor(x));
      fraction[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(static_cast<long>(std::floor(256 * x)) & 0xFF);
    }
    for (int j = 0; j <= levels; ++j) output[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(j * 255 / levels);
  }
};

// The 8 x 8 Bayer matrix, each entry b stored as 4 b + 1.
std::array<std::array<int, 8>, 8> DitherMatrix() {
  std::array<std::array<int, 8>, 8> m{};
  constexpr int base[2][2] = {{0, 2}, {3, 1}};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      int b = 0;
      for (int n = 1; n <= 4; n *= 2) b = 4 * b + base[(r / n) % 2][(c / n) % 2];
      m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 4 * b + 1;
    }
  return m;
}

}  // namespace

void DitherDIB(TDIBMem& dib, int display_depth) {
  if ((display_depth != 8 && display_depth != 16) || dib.BitsPerPixel() != 8) return;
  static const DitherTable fifteen(15), one_two_seven(127);
  static const std::array<std::array<int, 8>, 8> matrix = DitherMatrix();
  const DitherTable& table = display_depth == 8 ? fifteen : one_two_seven;
  for (int r = 0; r < dib.Height(); ++r) {
    std::uint8_t* row = dib.Bits() + dib.Stride() * static_cast<std::size_t>(r);
    for (int c = 0; c < dib.Width(); ++c) {
      const std::uint8_t v = row[c];
      const int up = table.fraction[v] > matrix[static_cast<std::size_t>(r % 8)][static_cast<std::size_t>(c % 8)] ? 1 : 0;
      row[c] = table.output[static_cast<std::size_t>(table.level[v] + up)];
    }
  }
}

}  // namespace gui
