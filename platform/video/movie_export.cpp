#include "platform/video/movie_export.hpp"

#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>

namespace video {

bool EncodeJpegFrame(const wxImage& image, int quality, std::vector<std::uint8_t>& out) {
  if (!image.IsOk()) return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
  wxImage copy(image);
  copy.SetOption(wxIMAGE_OPTION_QUALITY, std::clamp(quality, 0, 100));
  wxMemoryOutputStream stream;
  if (!copy.SaveFile(stream, wxBITMAP_TYPE_JPEG)) return false;
  out.resize(static_cast<std::size_t>(stream.GetSize()));
  stream.CopyTo(out.data(), out.size());
  return !out.empty();
}

bool EncodeJpegWithin(const wxImage& image, int& quality, std::size_t budget, std::vector<std::uint8_t>& out) {
  quality = std::clamp(quality, 0, 100);
  if (!EncodeJpegFrame(image, quality, out)) return false;
  // Coarser steps first, as a frame over its share usually needs much less detail.
  while (budget > 0 && out.size() > budget && quality > kLowestJpegQuality) {
    quality = std::max(kLowestJpegQuality, quality - 10);
    if (!EncodeJpegFrame(image, quality, out)) return false;
  }
  return true;
}

std::vector<std::uint8_t> UncompressedFrame(const wxImage& image) {
  const int w = image.GetWidth(), h = image.GetHeight();
  const std::size_t row = (3 * static_cast<std::size_t>(w) + 3) / 4 * 4;
  std::vector<std::uint8_t> out(row * static_cast<std::size_t>(h), 0);
  const unsigned char* rgb = image.GetData();
  for (int y = 0; y < h; ++y) {
    std::uint8_t* dst = out.data() + row * static_cast<std::size_t>(h - 1 - y);
    const unsigned char* src = rgb + 3 * static_cast<std::size_t>(w) * static_cast<std::size_t>(y);
    for (int x = 0; x < w; ++x) {
      dst[3 * x] = src[3 * x + 2];
      dst[3 * x + 1] = src[3 * x + 1];
      dst[3 * x + 2] = src[3 * x];
    }
  }
  return out;
}

MovieResult ExportMovie(const std::string& path, const AviStreamFormat& format, int quality, int frame_count,
                        const FrameRenderer& render, const MovieProgress& progress) {
  MovieResult result;
  AviWriter writer;
  if (!writer.Open(path, format, result.message)) return result;
  std::vector<std::uint8_t> coded;
  const std::size_t budget =
      format.max_bytes_per_second > 0
          ? std::max<std::size_t>(1, static_cast<std::size_t>(format.max_bytes_per_second / format.frame_rate))
          : 0;
  for (int n = 0; n < frame_count; ++n) {
    if (progress && !progress(n, frame_count)) {
      writer.Cancel();
      result.outcome = MovieResult::kCancelled;
      return result;
    }
    wxImage image(format.width, format.height);
    if (!render(n, image) || image.GetWidth() != format.width || image.GetHeight() != format.height) {
      writer.Cancel();
      result.message = "Unable to make frame " + std::to_string(n + 1) + " of the movie";
      return result;
    }
    if (format.coding == FrameCoding::kMotionJpeg) {
      int used = quality;
      if (!EncodeJpegWithin(image, used, budget, coded)) {
        writer.Cancel();
        result.message = "Unable to encode frame " + std::to_string(n + 1) + " of the movie";
        return result;
      }
    } else {
      coded = UncompressedFrame(image);
    }
    const AviWriter::Added added = writer.AddFrame(coded);
    if (added == AviWriter::Added::kFailed) {
      writer.Cancel();
      result.message = "Unable to write the movie file " + path;
      return result;
    }
    if (added == AviWriter::Added::kLimitReached) {
      result.outcome = MovieResult::kStoppedAtLimit;
      result.message = "The movie reached the largest size an AVI file of this form can hold; it keeps its first " +
                       std::to_string(writer.frame_count()) + " frames";
      break;
    }
    result.frames_written = static_cast<int>(writer.frame_count());
  }
  std::string error;
  if (!writer.Finish(error)) {
    result.outcome = MovieResult::kFailed;
    result.message = error;
    return result;
  }
  if (result.outcome != MovieResult::kStoppedAtLimit) result.outcome = MovieResult::kDone;
  if (progress) progress(frame_count, frame_count);
  return result;
}

}  // namespace video
