// JPEG pictures through libjpeg(-turbo). The library reports errors by calling back; ours jumps
// out of the decoding, so no C++ object may live between the jump's two ends.
#include <csetjmp>
#include <cstdio>  // before the library's headers, which use FILE

#include <jpeglib.h>
#include <jerror.h>

#include "common/appearance/image_formats.hpp"

namespace common::images {

namespace {

// A file with more scans or warnings than this is damaged or built to make the decoder work
// without end (each progressive scan goes over the whole picture again).
constexpr int kMostScans = 400;
constexpr long kMostWarnings = 100;
constexpr long kMostMemory = 512L << 20;

struct ErrorJump {
  jpeg_error_mgr manager;  // first, so the library's pointer to it is a pointer to this
  std::jmp_buf jump;
};

extern "C" void ExitOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }

// Warnings are not printed; a file cut short, or one with very many warnings, fails.
extern "C" void CountWarning(j_common_ptr info, int level) {
  if (level >= 0) return;  // trace messages
  jpeg_error_mgr* err = info->err;
  ++err->num_warnings;
  if (err->msg_code == JWRN_JPEG_EOF || err->num_warnings > kMostWarnings) ExitOnError(info);
}

extern "C" void BoundScans(j_common_ptr info) {
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMostScans) {
    ExitOnError(info);
  }
}

// The decoding, between the jump's two ends: only plain data here. Rows go into `pixels`, which
// the caller has sized once the header was checked (through `accept`).
bool DecodeJpegRows(jpeg_decompress_struct& info, std::span<const std::uint8_t> bytes, RgbImage& image) {
  jpeg_create_decompress(&info);
  // A progressive file keeps all its coefficients: bounded, so that a small file declaring a
  // large picture fails instead of taking the memory.
  info.mem->max_memory_to_use = kMostMemory;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (!SizeAcceptable(info.image_width, info.image_height)) return false;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 || info.output_width != info.image_width ||
      info.output_height != info.image_height) {
    return false;
  }
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &image.pixels[static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(image.width) * 3];
    if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<RgbImage> DecodeJpeg(std::span<const std::uint8_t> bytes) {
  if (!LooksLikeJpeg(bytes) || bytes.size() > 0xFFFFFFFFu) return std::nullopt;
  jpeg_decompress_struct info{};
  ErrorJump err{};
  info.err = jpeg_std_error(&err.manager);
  err.manager.error_exit = ExitOnError;
  err.manager.emit_message = CountWarning;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = BoundScans;
  info.progress = &progress;
  // The image is made before the jump point and only resized after it: its memory is freed by
  // its destructor on either path.
  RgbImage image;
  bool decoded = false;
  if (setjmp(err.jump) == 0) decoded = DecodeJpegRows(info, bytes, image);
  jpeg_destroy_decompress(&info);
  if (!decoded) return std::nullopt;
  return image;
}

}  // namespace common::images
