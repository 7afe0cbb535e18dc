// The movie files read back by a reader of their own, sharing nothing with the writer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/testing/temp_folder.hpp"
#include "platform/video/movie_export.hpp"
#include "platform/video/tests/avi_test_reader.hpp"

namespace {

using video::testing::Read;
using video::testing::ReadAvi;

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

// Fine detail that JPEG cannot code small at a high quality: a hashed grey per pixel, the left
// quarter red.
bool RenderDetail(int n, wxImage& image) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const auto g = static_cast<unsigned char>((x * 7919u + y * 104729u + n * 31u) * 2654435761u >> 24);
      if (x < image.GetWidth() / 4)
        image.SetRGB(x, y, 255, 0, 0);
      else
        image.SetRGB(x, y, g, g, g);
    }
  return true;
}

TEST_F(Movies, ADataRateHoldsEachMotionJpegFrameToItsShareOfASecond) {
  video::AviStreamFormat format{96, 64, 4, video::FrameCoding::kMotionJpeg};
  ASSERT_EQ(video::ExportMovie(Path(), format, 95, 3, RenderDetail, nullptr).outcome, video::MovieResult::kDone);
  const ReadAvi free = Read(Path());
  ASSERT_TRUE(free.ok) << free.why;
  const std::size_t full = free.frame_bytes[0].size();
  // A third of that a frame at 4 frames a second; then a rate no quality reaches.
  for (const std::uint32_t rate : {static_cast<std::uint32_t>(full / 3 * 4), 4u}) {
    SCOPED_TRACE(rate);
    format.max_bytes_per_second = rate;
    const auto result = video::ExportMovie(Path(), format, 95, 3, RenderDetail, nullptr);
    ASSERT_EQ(result.outcome, video::MovieResult::kDone) << result.message;
    const ReadAvi avi = Read(Path());
    ASSERT_TRUE(avi.ok) << avi.why;
    ASSERT_EQ(avi.frames, 3u);
    for (const auto& bytes : avi.frame_bytes) {
      if (rate > 4) {
        EXPECT_LE(bytes.size(), rate / 4);
      }
      EXPECT_LT(bytes.size(), full);
      // Still the picture: it decodes at its size with its red quarter.
      wxMemoryInputStream stream(bytes.data(), bytes.size());
      wxImage frame;
      ASSERT_TRUE(frame.LoadFile(stream, wxBITMAP_TYPE_JPEG));
      EXPECT_EQ(frame.GetWidth(), 96);
      EXPECT_NEAR(frame.GetRed(8, 32), 255, 24);
      EXPECT_NEAR(frame.GetGreen(8, 32), 0, 24);
    }
  }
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

// A movie is a file of the user's like an exported image: its mode is what the umask leaves.
TEST_F(Movies, AMovieTakesTheFileModeTheUsersUmaskGives) {
  const mode_t kept = ::umask(0);
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    ::umask(mask);
    video::AviStreamFormat format{8, 8, 10, video::FrameCoding::kMotionJpeg};
    const auto result = video::ExportMovie(Path(), format, 75, 1, Render, nullptr);
    ASSERT_EQ(result.outcome, video::MovieResult::kDone) << result.message;
    struct stat st {};
    ASSERT_EQ(::stat(Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    std::filesystem::remove(Path());
  }
  ::umask(kept);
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
