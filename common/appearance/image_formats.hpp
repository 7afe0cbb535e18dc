// The decoders behind DecodeImage, one per kind of file, each refusing a picture over the size
// limits before it allocates for its pixels. Used only inside the appearance area.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "common/appearance/texture_images.hpp"

namespace common::images {

// Both sides positive, neither above kMaxImageSide, at most kMaxImagePixels in all, and a
// buffer of `bytes_per_pixel` for them within kMaxImageBuffer.
bool SizeAcceptable(std::int64_t width, std::int64_t height, unsigned bytes_per_pixel = 3);

bool LooksLikeBmp(std::span<const std::uint8_t> bytes);
bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);
bool LooksLikePng(std::span<const std::uint8_t> bytes);

std::optional<RgbImage> DecodeBmp(std::span<const std::uint8_t> bytes);
std::optional<RgbImage> DecodeJpeg(std::span<const std::uint8_t> bytes);
std::optional<RgbImage> DecodePng(std::span<const std::uint8_t> bytes);
// GIF, TGA and PNM pictures.
std::optional<RgbImage> DecodeOtherImage(std::span<const std::uint8_t> bytes);

}  // namespace common::images
