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

#include "common/appearance/image_formats.hpp"

namespace common::images {

static_assert(STBI_MAX_DIMENSIONS == kMaxImageSide);

std::optional<RgbImage> DecodeOtherImage(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &n) || !SizeAcceptable(w, h)) return std::nullopt;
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
