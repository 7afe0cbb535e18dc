#pragma once
// Device-independent bitmaps in ordinary memory (bottom-up rows, each padded to 4 bytes), read
// from and written to ".bmp" files, and saved as PNG or JPEG through wxImage.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

namespace gui {

struct RgbQuad {
  std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
  bool operator==(const RgbQuad&) const = default;
};

class TDIBMem {
 public:
  // Largest side and largest pixel block a DIB takes (a bitmap file may claim any size).
  static constexpr int kMaxSide = 1 << 15;
  static constexpr std::uint64_t kMaxBitsBytes = 256u << 20;

  TDIBMem() = default;
  virtual ~TDIBMem() = default;
  // Frees what it held, then holds a zeroed bitmap; a colour count of 0 with 8 or fewer bits a
  // pixel means 2^bits colours; above 8 bits there is no colour table. False (and empty) for
  // sizes out of range, a bit count other than 1, 4, 8, 16, 24 or 32, or more colours than
  // the bit count can index.
  virtual bool Create(int width, int height, int bits_per_pixel, int colour_count);
  virtual bool Free();

  bool Empty() const { return width_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bits_; }
  int ColourCount() const { return static_cast<int>(colours_.size()); }
  std::size_t Stride() const { return Stride(width_, bits_); }
  static std::size_t Stride(int width, int bits) { return ((static_cast<std::size_t>(bits) * width + 31) / 32) * 4; }
  std::uint8_t* Bits() { return bits_data_.data(); }
  const std::uint8_t* Bits() const { return bits_data_.data(); }
  std::size_t BitsSize() const { return bits_data_.size(); }
  const std::vector<RgbQuad>& ColourTable() const { return colours_; }
  // Copies min(count, colour count - first) entries from `first` on; nothing when first is past
  // the table.
  void SetColorTable(int first, int count, const RgbQuad* colours);
  // The colour of a pixel (x from the left, y from the top), whatever the bit count (16 bits
  // as 5-5-5).
  RgbQuad Pixel(int x, int y) const;

 private:
  int width_ = 0, height_ = 0, bits_ = 0;
  std::vector<RgbQuad> colours_;
  std::vector<std::uint8_t> bits_data_;
};

// Reads a ".bmp" file: uncompressed, bottom-up, the headers and every byte they point to
// checked against the file before anything is allocated. False (the DIB empty) otherwise.
bool ReadBmp(std::span<const std::uint8_t> file, TDIBMem& dib);
bool ReadBmp(std::FILE* file, TDIBMem& dib);
bool ReadBmpFile(const std::filesystem::path& path, TDIBMem& dib);
// The ".bmp" form of a DIB (file header, 40-byte info header, colour table, bits).
std::vector<std::uint8_t> BmpBytes(const TDIBMem& dib);
bool WriteBmp(std::FILE* file, const TDIBMem& dib);
// A path ending in ".bmp" gets a bitmap file, one ending in ".png" a PNG, any other a JPEG
// (the endings exact, in lower case). False when nothing or not all was written.
bool SaveImageFile(const std::filesystem::path& path, const TDIBMem& dib);

// Ordered dithering of a one-byte-a-pixel DIB to the levels a display of 8 or 16 bits a pixel
// shows (16 or 128 grey levels a channel, the 8 x 8 Bayer pattern choosing between the two
// nearest); any other depth or DIB is left as it is. The bytes that pad a row are not touched.
void DitherDIB(TDIBMem& dib, int display_depth);

}  // namespace gui
