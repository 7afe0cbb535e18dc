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

// Images larger than this many pixels are refused before they are decoded.
inline constexpr std::uint64_t kMaxImagePixels = 50'000'000;
inline constexpr int kLargestStoredSide = 400;

std::optional<RgbImage> LoadImageFile(const std::string& path);
std::optional<RgbImage> DecodeImage(std::span<const std::uint8_t> bytes);
RgbImage ResizeImage(const RgbImage& image, int width, int height);
// The larger side becomes `largest` when it is above it; the other keeps the proportion
// (integer division, at least 1).
RgbImage FitWithin(const RgbImage& image, int largest = kLargestStoredSide);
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
