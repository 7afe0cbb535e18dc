// Pictures from outside: every kind the textures take is decoded to the same pixels, and damaged
// or oversized files are refused from their header, before any pixel is decoded.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "common/appearance/texture_images.hpp"
#include "texture_fixtures.hpp"
#include "common/appearance/tests/test_paths.hpp"

namespace common {
namespace {

using testing::Picture;
using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP with a 40-byte header; `palette` (blue, green, red, 0 per entry) and `masks` follow it,
// then the rows as given.
Bytes MakeBmp(std::int32_t w, std::int32_t h, int bits, std::uint32_t compression, const Bytes& palette,
              const Bytes& rows, std::uint32_t colours_used = 0, const Bytes& masks = {}) {
  Bytes b(54, 0);
  b[0] = 'B', b[1] = 'M';
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(w));
  Put32(b, 22, static_cast<std::uint32_t>(h));
  b[26] = 1;
  b[28] = static_cast<std::uint8_t>(bits);
  Put32(b, 30, compression);
  Put32(b, 46, colours_used);
  b.insert(b.end(), masks.begin(), masks.end());
  b.insert(b.end(), palette.begin(), palette.end());
  Put32(b, 10, static_cast<std::uint32_t>(b.size()));
  b.insert(b.end(), rows.begin(), rows.end());
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  return b;
}

const Bytes kPalette = {0, 0, 255, 0, /* red */ 0, 255, 0, 0, /* green */ 255, 0, 0, 0 /* blue */};
constexpr std::uint8_t R[3] = {255, 0, 0}, G[3] = {0, 255, 0}, B[3] = {0, 0, 255};

Bytes Pixels(std::initializer_list<const std::uint8_t*> colours) {
  Bytes out;
  for (const auto* c : colours) out.insert(out.end(), c, c + 3);
  return out;
}

Bytes EncodeJpeg(const RgbImage& image) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&image.pixels[info.next_scanline * static_cast<std::size_t>(image.width) * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

Bytes EncodePng(const RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr));
  Bytes bytes(size);
  EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr));
  bytes.resize(size);
  return bytes;
}

// The PNG with its IHDR width replaced (and the chunk's check sum made right again).
Bytes WithPngWidth(Bytes png, std::uint32_t width) {
  for (int i = 0; i < 4; ++i) png[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
  const auto crc = crc32(0, png.data() + 12, 17);
  for (int i = 0; i < 4; ++i) png[29 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  return png;
}

// The JPEG with the sides of its frame header replaced.
Bytes WithJpegSides(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8), jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8), jpeg[i + 8] = static_cast<std::uint8_t>(width);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

// A 24-bit TGA, rows from the top: uncompressed, or (run_length) one packet repeating `pixels`'
// first pixel over the whole picture.
Bytes MakeTga(std::uint16_t width, std::uint16_t height, bool run_length, const Bytes& bgr) {
  Bytes b = {0, 0, static_cast<std::uint8_t>(run_length ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0,
             static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
             static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8), 24, 0x20};
  if (run_length) b.push_back(static_cast<std::uint8_t>(0x80 | (width * height - 1)));
  b.insert(b.end(), bgr.begin(), bgr.end());
  return b;
}

Bytes Finding(const char* name) {
  std::ifstream in(std::string(FUZZ_FINDINGS) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TextureImages, EveryKindDecodesToItsPixels) {
  const RgbImage picture = Picture(7, 5, 3);  // odd width: padded BMP rows
  const struct {
    const char* name;
    Bytes bytes;
    int width, height;
    Bytes pixels;
    int tolerance;
  } cases[] = {
      {"24-bit BMP as written", EncodeBmp(picture), 7, 5, picture.pixels, 0},
      {"8-bit BMP from the top", MakeBmp(2, -2, 8, 0, kPalette, {0, 1, 0, 0, 2, 2, 0, 0}, 3), 2, 2,
       Pixels({R, G, B, B}), 0},
      {"1-bit BMP across a byte", MakeBmp(9, 1, 1, 0, Bytes(kPalette.begin(), kPalette.begin() + 8), {0xAA, 0x80, 0, 0}),
       9, 1, Pixels({G, R, G, R, G, R, G, R, G}), 0},
      {"4-bit BMP", MakeBmp(3, 1, 4, 0, kPalette, {0x21, 0x00, 0, 0}, 3), 3, 1, Pixels({B, G, R}), 0},
      {"16-bit BMP, five bits a colour", MakeBmp(2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}), 2, 1, Pixels({R, B}), 0},
      {"32-bit BMP with masks", MakeBmp(1, 1, 32, 3, {}, {0x00, 0xFF, 0x00, 0x00}, 0,
                                        {0x00, 0xFF, 0, 0, /* red */ 0, 0, 0xFF, 0, /* green */ 0, 0, 0, 0xFF}),
       1, 1, Pixels({R}), 0},
      {"PNG", EncodePng(picture), 7, 5, picture.pixels, 0},
      {"JPEG", EncodeJpeg(Picture(16, 8)), 16, 8, Picture(16, 8).pixels, 12},
      {"PNM", [] {
         const std::string text = "P6 2 1 255\n";
         Bytes b(text.begin(), text.end());
         b.insert(b.end(), {255, 0, 0, 0, 0, 255});
         return b;
       }(),
       2, 1, Pixels({R, B}), 0},
      {"TGA", MakeTga(2, 1, false, {0, 0, 255, 255, 0, 0}), 2, 1, Pixels({R, B}), 0},
      {"TGA run-length coded", MakeTga(3, 1, true, {255, 0, 0}), 3, 1, Pixels({B, B, B}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = DecodeImage(c.bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    ASSERT_EQ(image->pixels.size(), c.pixels.size());
    int worst = 0;
    for (std::size_t i = 0; i < c.pixels.size(); ++i) worst = std::max(worst, std::abs(image->pixels[i] - c.pixels[i]));
    EXPECT_LE(worst, c.tolerance);
  }
}

TEST(TextureImages, DamagedAndOversizedFilesAreRefused) {
  const Bytes png = EncodePng(Picture(4, 4));
  const Bytes jpeg = EncodeJpeg(Picture(16, 16));
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"BMP 4,633,873 pixels wide (the resize that ran for minutes)", Finding("image-hang-1.img")},
      {"BMP over the limit in all", MakeBmp(10000, 10000, 24, 0, {}, {})},
      {"BMP wider than the limit, one row", MakeBmp(16385, 1, 8, 0, kPalette, Bytes(16388, 0), 3)},
      {"BMP rows cut short", [] { Bytes b = EncodeBmp(Picture(7, 5)); b.resize(b.size() - 1); return b; }()},
      {"BMP colour beyond its palette", MakeBmp(1, 1, 8, 0, kPalette, {3, 0, 0, 0}, 3)},
      {"BMP palette larger than its bit depth", MakeBmp(1, 1, 1, 0, kPalette, {0, 0, 0, 0}, 3)},
      {"BMP run-length coded", MakeBmp(1, 1, 8, 1, kPalette, {1, 0, 0, 1}, 3)},
      {"BMP no rows", MakeBmp(1, 0, 24, 0, {}, {})},
      {"JPEG with a damaged Huffman table (wrote out of bounds)", Finding("image-ubsan-2.img")},
      {"JPEG with a damaged Huffman table, second form", Finding("image-ubsan-3.img")},
      {"JPEG cut short", Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2))},
      {"JPEG 16,385 pixels wide", WithJpegSides(jpeg, 16385, 16)},
      {"JPEG over the limit in all", WithJpegSides(jpeg, 10000, 10000)},
      {"PNG 16,385 pixels wide", WithPngWidth(png, 16385)},
      {"PNG cut short", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))},
      {"PGM 3,000,000,000 pixels wide (overflowed stb's header reading)", Finding("pnm-ubsan-overflow.pgm")},
      {"PGM side over the limit after a comment",
       [] {
         const std::string header = "P5 #c\n16385 1 255\n";
         Bytes b(header.begin(), header.end());
         b.resize(b.size() + 16385);
         return b;
       }()},
      {"GIF 6534 x 7355: within the pixels, but 192 MB at stb's 4 bytes a pixel", Finding("gif-alloc-1.gif")},
      {"PGM of 16-bit samples (stb's conversion read past its buffer)", Finding("pnm-16-bit-samples-asan.pgm")},
      {"TGA 8319 x 2609 from 23 bytes (decoded and scaled for seconds)", Finding("tga-short-data-slow.tga")},
      {"TGA pixels cut short", [] { Bytes b = MakeTga(2, 1, false, {0, 0, 255, 255, 0, 0}); b.pop_back(); return b; }()},
      {"TGA run-length packets too few for its picture", MakeTga(200, 1, true, {255, 0, 0})},
      {"neither kind", {'G', 'I', 'F', '8', '9', 'a'}},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodeImage(c.bytes)) << c.name;
  }
}

TEST(TextureImages, ResizingKeepsFlatColoursAndAveragesDetail) {
  RgbImage flat{3, 2, Bytes(18, 77)};
  const RgbImage grown = ResizeImage(flat, 8, 5);
  EXPECT_EQ(grown.pixels, Bytes(8 * 5 * 3, 77));
  // Black and white columns shrunk to half: every pixel the mean grey.
  RgbImage stripes{8, 2, {}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) stripes.pixels.insert(stripes.pixels.end(), 3, x % 2 ? 255 : 0);
  const RgbImage half = ResizeImage(stripes, 4, 1);
  for (std::uint8_t v : half.pixels) EXPECT_NEAR(v, 127.5, 1.0);
  // A ramp enlarged stays a ramp between its ends.
  RgbImage ramp{4, 1, {0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255}};
  const RgbImage longer = ResizeImage(ramp, 16, 1);
  for (int x = 1; x < 16; ++x) EXPECT_GE(longer.pixels[x * 3], longer.pixels[(x - 1) * 3]);
  EXPECT_EQ(longer.pixels.front(), 0);
  EXPECT_EQ(longer.pixels.back(), 255);
}

// A picture as wide as allowed makes a cache at most kLargestCacheSide wide, at once (the resize
// is linear in the pixels: a quadratic one took minutes here).
TEST(TextureImages, TheWidestPictureCachesWithinTheLargestSide) {
  const RgbImage wide = Picture(static_cast<int>(kMaxImageSide), 3);
  const TextureCache cache = BuildTextureCache(wide);
  EXPECT_EQ(cache.image_width, kMaxImageSide);
  EXPECT_EQ(cache.cache_width, kLargestCacheSide);
  EXPECT_EQ(cache.cache_height, 4);
  EXPECT_EQ(cache.bgr.size(), TextureCache::RowBytes(kLargestCacheSide) * 4);
}

}  // namespace
}  // namespace common
