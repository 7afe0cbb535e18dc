// GIF, TGA and PNM pictures through stb_image, compiled here with the rest of our code (so the
// sanitizer builds check it too) and with its other decoders left out: JPEG, PNG and BMP have
// decoders of their own.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_GIF
#define STBI_ONLY_TGA
#define STBI_ONLY_PNM
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

#include <memory>
#include <optional>

#include "common/appearance/image_formats.hpp"

namespace common::images {

static_assert(STBI_MAX_DIMENSIONS == kMaxImageSide);

namespace {

// stb works on 4 bytes a pixel (GIF: the picture and its background at once; TGA with alpha).
constexpr unsigned kStbBytesPerPixel = 4;

std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

// A PNM header's number: digits after blanks and "#" comments, read without overflow (stb's own
// reading overflows an int on a long number).
std::optional<std::int64_t> PnmNumber(std::span<const std::uint8_t> b, std::size_t& at) {
  while (at < b.size()) {
    if (b[at] == '#') {
      while (at < b.size() && b[at] != '\n' && b[at] != '\r') ++at;
    } else if (b[at] == ' ' || (b[at] >= '\t' && b[at] <= '\r')) {
      ++at;
    } else {
      break;
    }
  }
  if (at >= b.size() || b[at] < '0' || b[at] > '9') return std::nullopt;
  std::int64_t value = 0;
  for (; at < b.size() && b[at] >= '0' && b[at] <= '9'; ++at) {
    value = value * 10 + (b[at] - '0');
    if (value > kMaxImageSide) return std::nullopt;  // no side or sample maximum we take
  }
  return value;
}

// Whether a TGA file holds the least bytes its picture takes: its pixels one after the other, or
// packets of run-length pixels each covering at most 128 of them. stb reads past the end as zeros,
// so a few bytes would otherwise make a picture of up to 65535 x 65535 pixels, decoded and scaled
// for seconds.
bool TgaDataFits(std::span<const std::uint8_t> b) {
  const std::uint32_t type = b[2] & ~8u;  // 8: run-length
  if (type < 1 || type > 3) return true;   // not a TGA stb reads: it refuses it itself
  const std::uint64_t pixel_bytes = (b[16] + 7u) / 8u;
  const std::uint64_t map_bytes = b[1] == 1 ? Le16(b, 5) * ((b[7] + 7u) / 8u) : 0;
  const std::uint64_t start = 18u + b[0] + map_bytes;
  const std::uint64_t pixels = static_cast<std::uint64_t>(Le16(b, 12)) * Le16(b, 14);
  const std::uint64_t least = (b[2] & 8u) != 0 ? (pixels + 127) / 128 * (1 + pixel_bytes) : pixels * pixel_bytes;
  return start <= b.size() && least <= b.size() - start;
}

// The picture's size from our own reading of the header, before stb sees the file: nothing
// for a file that is neither GIF nor binary PNM nor within the limits (TGA's sides are 16-bit
// words stb reads safely).
bool HeaderAcceptable(std::span<const std::uint8_t> b) {
  if (b.size() >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F')
    return SizeAcceptable(Le16(b, 6), Le16(b, 8), kStbBytesPerPixel);
  if (b.size() >= 2 && b[0] == 'P' && (b[1] == '5' || b[1] == '6')) {
    std::size_t at = 2;
    const auto w = PnmNumber(b, at), h = PnmNumber(b, at), max = PnmNumber(b, at);
    // 8-bit samples only: stb's conversion of 16-bit samples reads past its own buffer.
    return w && h && max && *max > 0 && *max <= 255 && SizeAcceptable(*w, *h, kStbBytesPerPixel);
  }
  if (b.size() >= 18) return SizeAcceptable(Le16(b, 12), Le16(b, 14), kStbBytesPerPixel) && TgaDataFits(b);
  return false;
}

}  // namespace

std::optional<RgbImage> DecodeOtherImage(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  if (!HeaderAcceptable(bytes)) return std::nullopt;
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &n) || !SizeAcceptable(w, h, kStbBytesPerPixel))
    return std::nullopt;
  const std::unique_ptr<unsigned char, void (*)(void*)> data(
      stbi_load_from_memory(bytes.data(), length, &w, &h, &n, 3), stbi_image_free);
  if (!data || !SizeAcceptable(w, h)) return std::nullopt;
  RgbImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data.get(), data.get() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  return image;
}

}  // namespace common::images
