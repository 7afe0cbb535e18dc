// BMP files, read with every header field, the palette and the pixel rows checked against the
// bytes that are there, and written as 24-bit pictures (the form texture libraries keep).
#include <bit>
#include <cstring>

#include "common/appearance/image_formats.hpp"

namespace common {

namespace images {

namespace {

constexpr std::size_t kFileHeader = 14;

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// One channel of a packed pixel by its mask, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t top = 0;  // the largest value under the mask
  explicit Channel(std::uint32_t m) : mask(m) {
    if (m != 0) {
      shift = std::countr_zero(m);
      top = m >> shift;
    }
  }
  std::uint8_t Of(std::uint32_t pixel) const {
    if (top == 0) return 0;
    return static_cast<std::uint8_t>((static_cast<std::uint64_t>((pixel & mask) >> shift) * 255 + top / 2) / top);
  }
};

enum Compression : std::uint32_t { kRgb = 0, kBitfields = 3 };

}  // namespace

bool LooksLikeBmp(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

std::optional<RgbImage> DecodeBmp(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeader + 12 || !LooksLikeBmp(bytes)) return std::nullopt;
  const std::uint32_t pixel_offset = U32(bytes, 10);
  const std::uint32_t info_size = U32(bytes, 14);
  if (info_size != 12 && info_size < 40) return std::nullopt;
  if (kFileHeader + static_cast<std::uint64_t>(info_size) > bytes.size()) return std::nullopt;

  std::int64_t width = 0, height = 0;
  std::uint16_t planes = 0, bits = 0;
  std::uint32_t compression = kRgb, colours_used = 0;
  std::size_t palette_at = kFileHeader + info_size, palette_entry = 4;
  std::uint32_t masks[3] = {0, 0, 0};
  if (info_size == 12) {  // the OS/2 form: 16-bit sides, three-byte palette entries
    width = U16(bytes, 18);
    height = static_cast<std::int16_t>(U16(bytes, 20));
    planes = U16(bytes, 22);
    bits = U16(bytes, 24);
    palette_entry = 3;
  } else {
    width = static_cast<std::int32_t>(U32(bytes, 18));
    height = static_cast<std::int32_t>(U32(bytes, 22));
    planes = U16(bytes, 26);
    bits = U16(bytes, 28);
    compression = U32(bytes, 30);
    colours_used = U32(bytes, 46);
    if (compression == kBitfields) {
      // The masks follow a 40-byte header, and are inside the longer ones.
      const std::size_t at = kFileHeader + 40;
      if (at + 12 > bytes.size()) return std::nullopt;
      for (int i = 0; i < 3; ++i) masks[i] = U32(bytes, at + 4 * static_cast<std::size_t>(i));
      if (info_size == 40) palette_at += 12;
    }
  }
  // A negative height stores the rows from the top.
  const bool top_down = height < 0;
  if (top_down) height = -height;
  if (planes != 1 || !SizeAcceptable(width, height)) return std::nullopt;

  if (compression == kRgb) {
    if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
  } else if (compression == kBitfields) {
    if (bits != 16 && bits != 32) return std::nullopt;
  } else {
    return std::nullopt;  // run-length and embedded JPEG or PNG pictures are not read
  }

  // The palette: as many entries as the header says (all the bit depth allows when it says 0).
  std::vector<std::uint8_t> palette;  // red, green, blue
  if (bits <= 8) {
    const std::uint32_t most = 1u << bits;
    const std::uint32_t count = colours_used == 0 ? most : colours_used;
    if (count > most) return std::nullopt;
    if (palette_at + static_cast<std::uint64_t>(count) * palette_entry > bytes.size()) return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t at = palette_at + i * palette_entry;
      palette.insert(palette.end(), {bytes[at + 2], bytes[at + 1], bytes[at]});
    }
  }

  const std::uint64_t row_bytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  if (pixel_offset < palette_at || pixel_offset + row_bytes * static_cast<std::uint64_t>(height) > bytes.size()) {
    return std::nullopt;
  }

  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  RgbImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (std::int64_t y = 0; y < height; ++y) {
    const std::size_t stored_row = static_cast<std::size_t>(top_down ? y : height - 1 - y);
    const std::uint8_t* row = bytes.data() + pixel_offset + stored_row * row_bytes;
    std::uint8_t* out = &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3];
    for (std::int64_t x = 0; x < width; ++x, out += 3) {
      if (bits <= 8) {
        const std::uint64_t bit = static_cast<std::uint64_t>(x) * bits;
        const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (index * 3 >= palette.size()) return std::nullopt;  // a colour the palette does not hold
        std::memcpy(out, &palette[index * 3], 3);
      } else if (bits == 24) {
        const std::uint8_t* p = row + x * 3;
        out[0] = p[2], out[1] = p[1], out[2] = p[0];
      } else {
        const std::uint8_t* p = row + x * (bits / 8);
        const std::uint32_t pixel = bits == 16 ? U16({p, 2}, 0) : U32({p, 4}, 0);
        out[0] = red.Of(pixel), out[1] = green.Of(pixel), out[2] = blue.Of(pixel);
      }
    }
  }
  return image;
}

}  // namespace images

std::vector<std::uint8_t> EncodeBmp(const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
    return {};
  }
  const std::size_t row = TextureCache::RowBytes(image.width);
  const std::size_t data = row * static_cast<std::size_t>(image.height);
  if (54 + data > 0xFFFFFFFFu) return {};
  std::vector<std::uint8_t> out(54 + data, 0);
  const auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  out[0] = 'B', out[1] = 'M';
  put32(2, static_cast<std::uint32_t>(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(image.width));
  put32(22, static_cast<std::uint32_t>(image.height));
  out[26] = 1;   // planes
  out[28] = 24;  // bits per pixel, no compression
  for (int y = 0; y < image.height; ++y) {  // rows from the bottom, blue-green-red
    const std::uint8_t* src =
        &image.pixels[static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) * 3];
    std::uint8_t* dst = &out[54 + static_cast<std::size_t>(y) * row];
    for (int x = 0; x < image.width; ++x, src += 3, dst += 3) dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
  }
  return out;
}

}  // namespace common
