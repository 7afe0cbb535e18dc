#include "common/appearance/texture_images.hpp"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace common {

namespace {
struct StbFree {
  void operator()(unsigned char* p) const { stbi_image_free(p); }
};

std::optional<RgbImage> Adopt(unsigned char* data, int w, int h) {
  std::unique_ptr<unsigned char, StbFree> owned(data);
  if (!data || w <= 0 || h <= 0) return std::nullopt;
  RgbImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  return image;
}

bool SizeAcceptable(int w, int h) {
  return w > 0 && h > 0 && static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) <= kMaxImagePixels;
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

std::optional<RgbImage> LoadImageFile(const std::string& path) {
  int w = 0, h = 0, n = 0;
  if (!stbi_info(path.c_str(), &w, &h, &n) || !SizeAcceptable(w, h)) return std::nullopt;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
  return Adopt(data, w, h);
}

std::optional<RgbImage> DecodeImage(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &n) || !SizeAcceptable(w, h)) return std::nullopt;
  unsigned char* data = stbi_load_from_memory(bytes.data(), len, &w, &h, &n, 3);
  return Adopt(data, w, h);
}

RgbImage ResizeImage(const RgbImage& image, int width, int height) {
  if (width == image.width && height == image.height) return image;
  RgbImage out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  stbir_resize_uint8_generic(image.pixels.data(), image.width, image.height, 0, out.pixels.data(), width, height,
                             0, 3, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_CATMULLROM,
                             STBIR_COLORSPACE_LINEAR, nullptr);
  return out;
}

RgbImage FitWithin(const RgbImage& image, int largest) {
  const int big = std::max(image.width, image.height);
  if (big <= largest) return image;
  const auto scaled = [&](int side) {
    return std::max(1, static_cast<int>(static_cast<std::int64_t>(side) * largest / big));
  };
  return ResizeImage(image, scaled(image.width), scaled(image.height));
}

std::vector<std::uint8_t> EncodeBmp(const RgbImage& image) {
  std::vector<std::uint8_t> out;
  stbi_write_bmp_to_func(&AppendBytes, &out, image.width, image.height, 3, image.pixels.data());
  return out;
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
  cache.cache_width = CacheSide(image.width);
  cache.cache_height = CacheSide(image.height);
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
