// PNG pictures through libpng, turned into 8-bit RGB (palette expanded, grey made RGB, alpha
// dropped). The library reports errors by calling back; ours jumps out of the decoding, so no
// C++ object may live between the jump's two ends.
#include <png.h>

#include <cstring>

#include "common/appearance/image_formats.hpp"

namespace common::images {

namespace {

constexpr png_alloc_size_t kLargestChunk = 8u << 20;  // text and other ancillary chunks

struct MemoryInput {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

extern "C" void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (length > in->bytes.size() - in->at) png_error(png, "the file ends");
  std::memcpy(out, in->bytes.data() + in->at, length);
  in->at += length;
}

extern "C" void IgnoreWarning(png_structp, png_const_charp) {}
// Errors are not printed: the caller says the picture could not be read.
extern "C" void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Between the jump's two ends: only plain data here. `rows` is sized by the caller's function
// through `image` once the header was checked.
bool DecodePngRows(png_structp png, png_infop info, RgbImage& image, std::vector<png_bytep>& rows) {
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (!SizeAcceptable(width, height)) return false;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_channels(png, info) != 3 || png_get_bit_depth(png, info) != 8 ||
      png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 3) {
    return false;
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(width) * height * 3);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = &image.pixels[static_cast<std::size_t>(y) * width * 3];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::optional<RgbImage> DecodePng(std::span<const std::uint8_t> bytes) {
  if (!LooksLikePng(bytes)) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, kLargestChunk);
  png_set_chunk_cache_max(png, 1000);
  MemoryInput input{bytes};
  png_set_read_fn(png, &input, ReadFromMemory);
  // Made before the jump point and only resized after it: freed by their destructors on either
  // path.
  RgbImage image;
  std::vector<png_bytep> rows;
  bool decoded = false;
  if (setjmp(png_jmpbuf(png)) == 0) decoded = DecodePngRows(png, info, image, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!decoded) return std::nullopt;
  return image;
}

}  // namespace common::images
