// The movie files read back by a reader of their own, sharing nothing with the writer.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/testing/temp_folder.hpp"
#include "platform/video/movie_export.hpp"

namespace {

struct ReadAvi {
  bool ok = false;
  std::string why;
  std::uint32_t frames = 0, width = 0, height = 0, rate = 0, scale = 0, micro_per_frame = 0;
  std::string handler, chunk_ids;
  std::vector<std::vector<std::uint8_t>> frame_bytes;  // by the index's offsets
};

std::uint32_t Le32(const std::vector<std::uint8_t>& f, std::size_t at) {
  return at + 4 > f.size() ? 0 : static_cast<std::uint32_t>(f[at]) | f[at + 1] << 8 | f[at + 2] << 16 | static_cast<std::uint32_t>(f[at + 3]) << 24;
}
std::string Tag(const std::vector<std::uint8_t>& f, std::size_t at) {
  return at + 4 > f.size() ? std::string() : std::string(reinterpret_cast<const char*>(&f[at]), 4);
}

// Walks the RIFF chunks: hdrl's avih and strh, the movi list's place, and idx1's entries.
ReadAvi Read(const std::string& path) {
  ReadAvi r;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (Tag(f, 0) != "RIFF" || Tag(f, 8) != "AVI ") return r.why = "no RIFF AVI", r;
  if (Le32(f, 4) + 8 != f.size()) return r.why = "RIFF size", r;
  std::size_t movi = 0, pos = 12;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> index;
  while (pos + 8 <= f.size()) {
    const std::string id = Tag(f, pos);
    const std::uint32_t size = Le32(f, pos + 4);
    if (pos + 8 + size > f.size()) return r.why = "chunk " + id + " past the end", r;
    if (id == "LIST" && Tag(f, pos + 8) == "hdrl") {
      const std::size_t avih = pos + 12;
      if (Tag(f, avih) != "avih" || Le32(f, avih + 4) != 56) return r.why = "avih", r;
      r.micro_per_frame = Le32(f, avih + 8);
      r.frames = Le32(f, avih + 8 + 16);
      r.width = Le32(f, avih + 8 + 32);
      r.height = Le32(f, avih + 8 + 36);
      const std::size_t strl = avih + 8 + 56;
      if (Tag(f, strl) != "LIST" || Tag(f, strl + 8) != "strl" || Tag(f, strl + 12) != "strh") return r.why = "strl", r;
      const std::size_t strh = strl + 20;
      if (Tag(f, strh) != "vids") return r.why = "not video", r;
      r.handler = Tag(f, strh + 4);
      r.scale = Le32(f, strh + 20);
      r.rate = Le32(f, strh + 24);
      if (Le32(f, strh + 32) != r.frames) return r.why = "stream length", r;
    } else if (id == "LIST" && Tag(f, pos + 8) == "movi") {
      movi = pos + 8;
    } else if (id == "idx1") {
      for (std::size_t e = pos + 8; e + 16 <= pos + 8 + size; e += 16) {
        r.chunk_ids += Tag(f, e);
        index.emplace_back(Le32(f, e + 8), Le32(f, e + 12));
      }
    }
    pos += 8 + size + (size & 1);
  }
  if (!movi) return r.why = "no movi", r;
  if (index.size() != r.frames) return r.why = "index count", r;
  for (const auto& [offset, size] : index) {
    const std::size_t at = movi + offset;
    if (Tag(f, at) != r.chunk_ids.substr(0, 4) || Le32(f, at + 4) != size || at + 8 + size > f.size())
      return r.why = "index entry off its frame", r;
    r.frame_bytes.emplace_back(f.begin() + static_cast<long>(at + 8), f.begin() + static_cast<long>(at + 8 + size));
  }
  r.ok = true;
  return r;
}

// Frame n: left half red, right half (n * 40) grey.
bool Render(int n, wxImage& image) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const unsigned char g = static_cast<unsigned char>(n * 40);
      if (x < image.GetWidth() / 2)
        image.SetRGB(x, y, 255, 0, 0);
      else
        image.SetRGB(x, y, g, g, g);
    }
  return true;
}

class Movies : public ::testing::Test {
 protected:
  wxInitializer init_;
  common::testing::TempFolder dir_;
  std::string Path() const { return dir_.path() + "/movie.avi"; }
  bool FolderHoldsOnly(std::initializer_list<std::string> names) const {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) found.push_back(e.path().filename().string());
    return found == std::vector<std::string>(names);
  }
};

TEST_F(Movies, MotionJpegFramesReadBackAtTheirRateCountAndColours) {
  video::AviStreamFormat format{64, 48, 12.5, video::FrameCoding::kMotionJpeg};
  const auto result = video::ExportMovie(Path(), format, 90, 5, Render, nullptr);
  ASSERT_EQ(result.outcome, video::MovieResult::kDone) << result.message;
  const ReadAvi avi = Read(Path());
  ASSERT_TRUE(avi.ok) << avi.why;
  EXPECT_EQ(avi.frames, 5u);
  EXPECT_EQ(avi.width, 64u);
  EXPECT_EQ(avi.height, 48u);
  EXPECT_EQ(avi.handler, "MJPG");
  EXPECT_DOUBLE_EQ(static_cast<double>(avi.rate) / avi.scale, 12.5);
  EXPECT_EQ(avi.micro_per_frame, 80000u);
  EXPECT_EQ(avi.chunk_ids, "00dc00dc00dc00dc00dc");
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    wxMemoryInputStream stream(avi.frame_bytes[static_cast<std::size_t>(n)].data(), avi.frame_bytes[static_cast<std::size_t>(n)].size());
    wxImage frame;
    ASSERT_TRUE(frame.LoadFile(stream, wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(frame.GetWidth(), 64);
    EXPECT_EQ(frame.GetHeight(), 48);
    EXPECT_NEAR(frame.GetRed(10, 24), 255, 6);
    EXPECT_NEAR(frame.GetGreen(10, 24), 0, 6);
    EXPECT_NEAR(frame.GetRed(50, 24), n * 40, 6);
  }
  EXPECT_TRUE(FolderHoldsOnly({"movie.avi"}));
}

TEST_F(Movies, UncompressedFramesHoldTheImageBottomUpInBgr) {
  video::AviStreamFormat format{5, 3, 25, video::CodingForCompression("DIB ")};
  const auto result = video::ExportMovie(Path(), format, 75, 2, [](int n, wxImage& image) {
    image.SetRGB(wxRect(0, 0, 5, 3), 0, 0, 0);
    image.SetRGB(1, 0, 10, 20, static_cast<unsigned char>(30 + n));  // top row
    return true;
  }, nullptr);
  ASSERT_EQ(result.outcome, video::MovieResult::kDone) << result.message;
  const ReadAvi avi = Read(Path());
  ASSERT_TRUE(avi.ok) << avi.why;
  EXPECT_EQ(avi.chunk_ids, "00db00db");
  ASSERT_EQ(avi.frame_bytes[1].size(), 3u * 16);  // 15 bytes a row, padded to 16
  // The top row is the last one stored; B, G, R.
  EXPECT_EQ(avi.frame_bytes[1][32 + 3], 31);
  EXPECT_EQ(avi.frame_bytes[1][32 + 4], 20);
  EXPECT_EQ(avi.frame_bytes[1][32 + 5], 10);
  EXPECT_EQ(avi.frame_bytes[1][3], 0);
}

TEST_F(Movies, CancelledOrFailedExportsLeaveNoFile) {
  video::AviStreamFormat format{16, 16, 10, video::CodingForCompression("MSVC")};
  EXPECT_EQ(format.coding, video::FrameCoding::kMotionJpeg);
  auto cancel_at_3 = [](int done, int) { return done < 3; };
  EXPECT_EQ(video::ExportMovie(Path(), format, 75, 10, Render, cancel_at_3).outcome, video::MovieResult::kCancelled);
  EXPECT_TRUE(FolderHoldsOnly({}));
  auto fail_at_2 = [](int n, wxImage& image) { return n < 2 && Render(n, image); };
  const auto failed = video::ExportMovie(Path(), format, 75, 10, fail_at_2, nullptr);
  EXPECT_EQ(failed.outcome, video::MovieResult::kFailed);
  EXPECT_FALSE(failed.message.empty());
  EXPECT_TRUE(FolderHoldsOnly({}));
  // A movie that fails keeps an earlier file of the same name as it was.
  { std::ofstream(Path()) << "before"; }
  video::ExportMovie(Path(), format, 75, 10, fail_at_2, nullptr);
  std::ifstream in(Path());
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "before");
  EXPECT_TRUE(FolderHoldsOnly({"movie.avi"}));
  // A folder that cannot take the file: a message, no file.
  const auto missing = video::ExportMovie(dir_.path() + "/none/movie.avi", format, 75, 1, Render, nullptr);
  EXPECT_EQ(missing.outcome, video::MovieResult::kFailed);
  EXPECT_NE(missing.message.find("movie.avi"), std::string::npos);
}

TEST_F(Movies, AMovieStopsAtItsSizeLimitAsAValidFile) {
  video::AviStreamFormat format{8, 8, 10, video::FrameCoding::kUncompressed};
  // Each frame takes 8 + 192 bytes and 16 of index; the headers 224 and the index's own 8.
  format.size_limit = 224 + 8 + 3 * (200 + 16) + 100;
  const auto result = video::ExportMovie(Path(), format, 75, 10, Render, nullptr);
  EXPECT_EQ(result.outcome, video::MovieResult::kStoppedAtLimit);
  EXPECT_EQ(result.frames_written, 3);
  EXPECT_FALSE(result.message.empty());
  const ReadAvi avi = Read(Path());
  ASSERT_TRUE(avi.ok) << avi.why;
  EXPECT_EQ(avi.frames, 3u);
  EXPECT_LE(std::filesystem::file_size(Path()), format.size_limit);
}

}  // namespace
