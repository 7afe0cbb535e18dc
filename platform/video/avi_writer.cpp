#include "platform/video/avi_writer.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace video {

namespace {

// RIFF 12, hdrl list 12, avih 8 + 56, strl list 12, strh 8 + 56, strf 8 + 40, then the movi
// list's own 12 bytes.
constexpr std::uint32_t kHeaderBytes = 212;
constexpr std::uint32_t kMoviListBytes = 12;
constexpr std::uint32_t kIndexEntryBytes = 16;
constexpr std::uint32_t kAvifHasIndex = 0x10;
constexpr std::uint32_t kAviifKeyFrame = 0x10;

struct Bytes {
  std::vector<std::uint8_t> v;
  void U32(std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
  }
  void U16(std::uint16_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
  }
  void Tag(const char* t) { v.insert(v.end(), t, t + 4); }
};

std::uint32_t Fourcc(const char* t) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(t[0])) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(t[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(t[2])) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(t[3])) << 24;
}

const char* ChunkTag(FrameCoding c) { return c == FrameCoding::kMotionJpeg ? "00dc" : "00db"; }

std::uint64_t Padded(std::uint64_t n) { return n + (n & 1); }

}  // namespace

FrameCoding CodingForCompression(const std::string& fourcc) {
  return fourcc == "DIB " ? FrameCoding::kUncompressed : FrameCoding::kMotionJpeg;
}

AviWriter::~AviWriter() { Cancel(); }

bool AviWriter::Open(const std::string& path, const AviStreamFormat& format, std::string& error) {
  Cancel();
  if (format.width <= 0 || format.height <= 0 || format.width > 32767 || format.height > 32767 ||
      !(format.frame_rate > 0 && format.frame_rate <= 1000) || format.size_limit < kHeaderBytes + kMoviListBytes ||
      format.size_limit > 0xFFFFFFFFu) {
    error = "Unable to write the movie: its frame size or rate is not usable";
    return false;
  }
  const std::filesystem::path target(path);
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error = "Unable to create the movie file " + path + ": " + std::strerror(errno);
    return false;
  }
  // The temporary name is made private (0600); the movie takes the mode any new file of the user
  // gets (as an exported image does), which the user's umask decides.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  file_ = fdopen(fd, "wb");
  if (!file_) {
    close(fd);
    std::remove(pattern.c_str());
    error = "Unable to create the movie file " + path;
    return false;
  }
  path_ = path;
  temp_path_ = pattern;
  format_ = format;
  index_.clear();
  movi_bytes_ = 4;  // the "movi" tag itself
  largest_frame_ = 0;
  failed_ = false;
  // The headers are written again at the end, once the counts are known.
  const std::vector<std::uint8_t> room(kHeaderBytes + kMoviListBytes, 0);
  if (!Write(room.data(), room.size())) {
    error = "Unable to write the movie file " + path;
    Cancel();
    return false;
  }
  return true;
}

bool AviWriter::Write(const void* data, std::size_t n) {
  if (failed_ || !file_) return false;
  failed_ = std::fwrite(data, 1, n, file_) != n;
  return !failed_;
}

AviWriter::Added AviWriter::AddFrame(std::span<const std::uint8_t> coded) {
  if (!file_ || failed_) return Added::kFailed;
  const std::uint64_t chunk = 8 + Padded(coded.size());
  const std::uint64_t after = kHeaderBytes + 8 + movi_bytes_ + chunk + 8 +
                              kIndexEntryBytes * (static_cast<std::uint64_t>(index_.size()) + 1);
  if (after > format_.size_limit) return Added::kLimitReached;
  Bytes head;
  head.Tag(ChunkTag(format_.coding));
  head.U32(static_cast<std::uint32_t>(coded.size()));
  const std::uint8_t pad = 0;
  if (!Write(head.v.data(), head.v.size()) || !Write(coded.data(), coded.size()) || ((coded.size() & 1) && !Write(&pad, 1)))
    return Added::kFailed;
  index_.push_back({static_cast<std::uint32_t>(movi_bytes_), static_cast<std::uint32_t>(coded.size())});
  movi_bytes_ += chunk;
  largest_frame_ = std::max(largest_frame_, static_cast<std::uint32_t>(coded.size()));
  return Added::kWritten;
}

std::vector<std::uint8_t> AviWriter::Headers() const {
  const std::uint32_t frames = frame_count();
  const std::uint64_t file_bytes = kHeaderBytes + 8 + movi_bytes_ + 8 + kIndexEntryBytes * std::uint64_t{frames};
  const auto rate = static_cast<std::uint32_t>(std::lround(format_.frame_rate * 1000));
  const auto w = static_cast<std::uint32_t>(format_.width), h = static_cast<std::uint32_t>(format_.height);
  const bool jpeg = format_.coding == FrameCoding::kMotionJpeg;
  const std::uint32_t row = (3 * w + 3) / 4 * 4;
  Bytes b;
  b.Tag("RIFF");
  b.U32(static_cast<std::uint32_t>(file_bytes - 8));
  b.Tag("AVI ");
  b.Tag("LIST");
  b.U32(192);
  b.Tag("hdrl");
  b.Tag("avih");
  b.U32(56);
  b.U32(static_cast<std::uint32_t>(std::lround(1e6 / format_.frame_rate)));
  b.U32(static_cast<std::uint32_t>(std::min<double>(0xFFFFFFFFu, largest_frame_ * format_.frame_rate)));
  b.U32(0);
  b.U32(kAvifHasIndex);
  b.U32(frames);
  b.U32(0);
  b.U32(1);
  b.U32(largest_frame_);
  b.U32(w);
  b.U32(h);
  for (int i = 0; i < 4; ++i) b.U32(0);
  b.Tag("LIST");
  b.U32(116);
  b.Tag("strl");
  b.Tag("strh");
  b.U32(56);
  b.Tag("vids");
  b.Tag(jpeg ? "MJPG" : "DIB ");
  b.U32(0);  // flags
  b.U16(0);  // priority
  b.U16(0);  // language
  b.U32(0);  // initial frames
  b.U32(1000);
  b.U32(rate);
  b.U32(0);  // start
  b.U32(frames);
  b.U32(largest_frame_);
  b.U32(0xFFFFFFFFu);  // quality: the coder's own
  b.U32(0);            // sample size: frames vary
  b.U16(0);
  b.U16(0);
  b.U16(static_cast<std::uint16_t>(w));
  b.U16(static_cast<std::uint16_t>(h));
  b.Tag("strf");
  b.U32(40);
  b.U32(40);
  b.U32(w);
  b.U32(h);  // positive: uncompressed rows run bottom-up
  b.U16(1);
  b.U16(24);
  b.U32(jpeg ? Fourcc("MJPG") : 0);
  b.U32(row * h);
  for (int i = 0; i < 4; ++i) b.U32(0);
  b.Tag("LIST");
  b.U32(static_cast<std::uint32_t>(movi_bytes_));
  b.Tag("movi");
  return b.v;
}

bool AviWriter::Finish(std::string& error) {
  if (!file_) {
    error = "Unable to write the movie: no file is open";
    return false;
  }
  Bytes idx;
  idx.Tag("idx1");
  idx.U32(kIndexEntryBytes * frame_count());
  for (const IndexEntry& e : index_) {
    idx.Tag(ChunkTag(format_.coding));
    idx.U32(kAviifKeyFrame);
    idx.U32(e.offset);
    idx.U32(e.size);
  }
  Write(idx.v.data(), idx.v.size());
  const std::vector<std::uint8_t> headers = Headers();
  if (!failed_ && std::fseek(file_, 0, SEEK_SET) != 0) failed_ = true;
  if (!failed_ && std::fwrite(headers.data(), 1, headers.size(), file_) != headers.size()) failed_ = true;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  std::error_code ec;
  if (failed_ || !closed) {
    std::filesystem::remove(temp_path_, ec);
    error = "Unable to write the movie file " + path_;
    return false;
  }
  std::filesystem::rename(temp_path_, path_, ec);
  if (ec) {
    std::filesystem::remove(temp_path_, ec);
    error = "Unable to write the movie file " + path_;
    return false;
  }
  temp_path_.clear();
  return true;
}

void AviWriter::Cancel() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_path_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_path_, ec);
    temp_path_.clear();
  }
}

}  // namespace video
