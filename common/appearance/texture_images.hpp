// Pictures of textures: image files decoded to RGB, shrunk to at most 400 pixels a side, kept
// in libraries as complete BMP files, and prepared as the power-of-two pixel cache that the
// views upload (24-bit blue-green-red rows from the bottom, each padded to 4 bytes).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace common {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // red, green, blue; rows from the top
};

// Images wider or taller than kMaxImageSide, or larger than kMaxImagePixels in all, are refused
// from their header, before their pixels are decoded; so are image files over kLargestImageFile.
// One rule bounds the memory: no decoder takes more than kMaxImageBuffer bytes at once for the
// pixels (the picture itself takes 3 a pixel; a decoder that works at 4 a pixel takes fewer
// pixels), and that is the allocation limit the images harness runs under.
inline constexpr std::int64_t kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxImagePixels = 50'000'000;
inline constexpr std::uint64_t kMaxImageBuffer = kMaxImagePixels * 3;
inline constexpr std::uint64_t kLargestImageFile = 512u << 20;
inline constexpr int kLargestStoredSide = 400;
// The texture cache is at most this many pixels a side (what every OpenGL view can take); a
// larger picture is shrunk into it.
inline constexpr int kLargestCacheSide = 4096;

// BMP (our own reader), JPEG (libjpeg), PNG (libpng), GIF, TGA and PNM pictures; nothing for
// a damaged file, one of another kind, or one over the limits.
std::optional<RgbImage> LoadImageFile(const std::string& path);
std::optional<RgbImage> DecodeImage(std::span<const std::uint8_t> bytes);
// Linear in the pixels read and written; nothing for a size that is not positive.
RgbImage ResizeImage(const RgbImage& image, int width, int height);
// The larger side becomes `largest` when it is above it; the other keeps the proportion
// (integer division, at least 1).
RgbImage FitWithin(const RgbImage& image, int largest = kLargestStoredSide);
// A 24-bit BMP file; nothing for an empty image.
std::vector<std::uint8_t> EncodeBmp(const RgbImage& image);

// 1 below 2, else the smallest power of two not below n.
int CacheSide(int n);

struct TextureCache {
  int image_width = 0;
  int image_height = 0;
  int cache_width = 0;
  int cache_height = 0;
  std::vector<std::uint8_t> bgr;  // cache_height rows of RowBytes(cache_width)
  static std::size_t RowBytes(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }
};
TextureCache BuildTextureCache(const RgbImage& image);

// The placeholder pictures: a checkerboard of `side` pixels.
RgbImage PlaceholderImage(int side);

}  // namespace common
