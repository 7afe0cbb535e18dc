// A movie from rendered frames: each frame coded (Motion JPEG through wxImage's encoder, or
// uncompressed) and added to an AVI file; the progress callback can cancel. A cancelled or
// failed export leaves no file; one that reaches the size limit keeps the frames written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/video/avi_writer.hpp"

class wxImage;

namespace video {

// The JPEG bytes of an image at quality 0..100; false when the encoder fails.
bool EncodeJpegFrame(const wxImage& image, int quality, std::vector<std::uint8_t>& out);
// Bottom-up BGR rows, each padded to four bytes.
std::vector<std::uint8_t> UncompressedFrame(const wxImage& image);

// The JPEG bytes of an image at quality 0..100, at most `budget` bytes where a quality down to
// kLowestJpegQuality reaches it (0: no budget); else those of the lowest quality. `quality` is
// what the frame was coded at.
inline constexpr int kLowestJpegQuality = 5;
bool EncodeJpegWithin(const wxImage& image, int& quality, std::size_t budget, std::vector<std::uint8_t>& out);

struct MovieResult {
  enum Outcome { kDone, kStoppedAtLimit, kCancelled, kFailed } outcome = kFailed;
  int frames_written = 0;
  std::string message;  // for the user, empty when done
};

// Renders frame n into the image (false: the frame could not be made, the export fails).
using FrameRenderer = std::function<bool(int frame, wxImage& image)>;
// Told the frames done so far; false cancels.
using MovieProgress = std::function<bool(int done, int total)>;

MovieResult ExportMovie(const std::string& path, const AviStreamFormat& format, int quality, int frame_count,
                        const FrameRenderer& render, const MovieProgress& progress);

}  // namespace video
