#include "common/appearance/texture_images.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/appearance/image_formats.hpp"

namespace common {

namespace images {
bool SizeAcceptable(std::int64_t width, std::int64_t height, unsigned bytes_per_pixel) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  return pixels <= kMaxImagePixels && pixels * bytes_per_pixel <= kMaxImageBuffer;
}
}  // namespace images

std::optional<RgbImage> LoadImageFile(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > kLargestImageFile) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return std::nullopt;
  }
  return DecodeImage(bytes);
}

// The kind of picture is told by its first bytes, not by the file's name.
std::optional<RgbImage> DecodeImage(std::span<const std::uint8_t> bytes) {
  if (images::LooksLikeBmp(bytes)) return images::DecodeBmp(bytes);
  if (images::LooksLikeJpeg(bytes)) return images::DecodeJpeg(bytes);
  if (images::LooksLikePng(bytes)) return images::DecodePng(bytes);
  return images::DecodeOtherImage(bytes);
}

RgbImage FitWithin(const RgbImage& image, int largest) {
  const int big = std::max(image.width, image.height);
  if (big <= largest) return image;
  const auto scaled = [&](int side) {
    return std::max(1, static_cast<int>(static_cast<std::int64_t>(side) * largest / big));
  };
  return ResizeImage(image, scaled(image.width), scaled(image.height));
}

int CacheSide(int n) {
  int side = 1;
  while (side < n && side < (1 << 30)) side <<= 1;
  return side;
}

TextureCache BuildTextureCache(const RgbImage& image) {
  TextureCache cache;
  cache.image_width = image.width;
  cache.image_height = image.height;
  cache.cache_width = std::min(CacheSide(image.width), kLargestCacheSide);
  cache.cache_height = std::min(CacheSide(image.height), kLargestCacheSide);
  const RgbImage scaled = ResizeImage(image, cache.cache_width, cache.cache_height);
  const std::size_t row = TextureCache::RowBytes(cache.cache_width);
  cache.bgr.assign(row * static_cast<std::size_t>(cache.cache_height), 0);
  for (int y = 0; y < cache.cache_height; ++y) {
    const std::uint8_t* src = &scaled.pixels[static_cast<std::size_t>(cache.cache_height - 1 - y) *
                                             static_cast<std::size_t>(cache.cache_width) * 3];
    std::uint8_t* dst = &cache.bgr[static_cast<std::size_t>(y) * row];
    for (int x = 0; x < cache.cache_width; ++x, src += 3, dst += 3) {
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
    }
  }
  return cache;
}

RgbImage PlaceholderImage(int side) {
  RgbImage image;
  image.width = image.height = side;
  image.pixels.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 3);
  const int square = std::max(1, side / 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool dark = ((x / square) + (y / square)) % 2 == 0;
      std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) * 3];
      p[0] = dark ? 255 : 200;  // magenta and light grey: plainly not a real picture
      p[1] = dark ? 0 : 200;
      p[2] = dark ? 255 : 200;
    }
  return image;
}

}  // namespace common
