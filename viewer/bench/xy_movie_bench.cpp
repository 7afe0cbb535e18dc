// Benchmark of XY plots and movies (not a test): the milliseconds to rebuild a plot of 20 user
// points with 10,000 intermediate points each on a 100 x 100 x 125 block, and the frames per
// second of movies at 1280 x 1024 (a frame drawn, coded and written), Motion JPEG and uncompressed.
//   viewer_xy_movie_bench [folder for the movie files]
#include <wx/image.h>
#include <wx/init.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/video/movie_export.hpp"
#include "xyplots/xy_plot.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

std::vector<double> Axis(double length, int cells) {
  std::vector<double> v;
  for (int i = 0; i <= cells; ++i) v.push_back(length * i / cells);
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace viewer;
  wxInitializer init;
  CGrid grid;
  grid.SetAxis(0, Axis(1.0, 100));
  grid.SetAxis(1, Axis(1.0, 100));
  grid.SetAxis(2, Axis(1.25, 125));
  CSVarDescriptor t;
  CScalarFieldContainer fields(&grid);
  CScalarFieldBlock* b = fields.AddField(&t)->AddBlock(grid);
  for (int k = 0; k <= 125; ++k)
    for (int j = 0; j <= 100; ++j)
      for (int i = 0; i <= 100; ++i) {
        const Point3 p = grid.GetNodePoint(i, j, k);
        b->values[b->Index(i, j, k)] = static_cast<float>(300 + 20 * p.x * p.y + 5 * p.z);
      }
  fields.Finish();
  std::vector<Point3> user;
  for (int n = 0; n < 20; ++n) user.push_back({0.05 + 0.045 * n, 0.5 + 0.4 * std::sin(n), 0.1 + 0.05 * n});
  CXyPlot plot;
  plot.SetVariable(&t);
  plot.SetIntermediateCount(10000);
  plot.Build(user, &fields, 0);
  const int runs = 5;
  auto t0 = Clock::now();
  for (int r = 0; r < runs; ++r) plot.Build(user, &fields, 0);
  std::printf("XY plot, 20 user points x 10,000 between: %.1f ms a rebuild (%zu samples)\n", Ms(t0) / runs,
              plot.samples().size());
  t0 = Clock::now();
  const auto curve = plot.Curve();
  std::printf("  its curve and ranges: %.1f ms\n", Ms(t0) + 0 * curve.size() + 0 * plot.Range(1).max);

  const std::string folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
  for (video::FrameCoding coding : {video::FrameCoding::kMotionJpeg, video::FrameCoding::kUncompressed}) {
    video::AviStreamFormat format{1280, 1024, 15, coding};
    const int frames = 30;
    const std::string path = folder + "/bench.avi";
    t0 = Clock::now();
    const auto result = video::ExportMovie(path, format, 75, frames, [](int n, wxImage& image) {
      unsigned char* p = image.GetData();
      for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x, p += 3) {
          p[0] = static_cast<unsigned char>(x + n);
          p[1] = static_cast<unsigned char>(y);
          p[2] = static_cast<unsigned char>((x ^ y) + 4 * n);
        }
      return true;
    }, nullptr);
    const double ms = Ms(t0);
    std::printf("movie 1280 x 1024, %s: %.1f frames a second (%d frames, %.1f MB)\n",
                coding == video::FrameCoding::kMotionJpeg ? "Motion JPEG q75" : "uncompressed", 1000.0 * result.frames_written / ms,
                result.frames_written, static_cast<double>(std::filesystem::file_size(path)) / 1e6);
    std::filesystem::remove(path);
  }
  return 0;
}
