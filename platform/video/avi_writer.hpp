// A RIFF AVI file of one video stream with an idx1 index, written frame by frame under a
// temporary name beside the target and renamed onto it only when finished: a cancelled or failed
// export leaves no file. The index form counts in 32 bits, so a movie stops at its size limit
// (1 GiB unless lowered) and keeps the frames written so far as a valid file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace video {

enum class FrameCoding { kMotionJpeg, kUncompressed };

// The coding of a stored compression code: "DIB " is uncompressed; "MJPG", the default "MSVC"
// and any code this writer lacks are written as Motion JPEG.
FrameCoding CodingForCompression(const std::string& fourcc);

struct AviStreamFormat {
  int width = 0, height = 0;
  double frame_rate = 10;  // frames per second, > 0
  FrameCoding coding = FrameCoding::kMotionJpeg;
  std::uint64_t size_limit = std::uint64_t{1} << 30;
  // The data rate asked for (0: none): Motion JPEG frames are coded at a lower quality where
  // needed to keep each to its share of a second. Every frame of both codings is a key frame.
  std::uint32_t max_bytes_per_second = 0;
};

class AviWriter {
 public:
  enum class Added { kWritten, kLimitReached, kFailed };

  AviWriter() = default;
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;
  // An open writer not finished is cancelled.
  ~AviWriter();

  // Creates the temporary file; false with a message when the format is unusable or the
  // folder cannot take the file.
  bool Open(const std::string& path, const AviStreamFormat& format, std::string& error);
  // One frame's coded bytes (a JPEG image, or bottom-up BGR rows padded to four bytes). A frame
  // that would take the file past its limit is not written: the caller finishes the movie.
  Added AddFrame(std::span<const std::uint8_t> coded);
  // Writes the index and the headers and renames the file onto the path; on failure nothing is
  // left.
  bool Finish(std::string& error);
  // Removes the temporary file.
  void Cancel();

  std::uint32_t frame_count() const { return static_cast<std::uint32_t>(index_.size()); }
  bool is_open() const { return file_ != nullptr; }
  const std::string& temporary_path() const { return temp_path_; }

 private:
  struct IndexEntry {
    std::uint32_t offset = 0, size = 0;
  };
  bool Write(const void* data, std::size_t n);
  std::vector<std::uint8_t> Headers() const;

  std::FILE* file_ = nullptr;
  std::string path_, temp_path_;
  AviStreamFormat format_;
  std::vector<IndexEntry> index_;
  std::uint64_t movi_bytes_ = 0;  // chunks written after the "movi" tag
  std::uint32_t largest_frame_ = 0;
  bool failed_ = false;
};

}  // namespace video
