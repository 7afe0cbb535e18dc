// Benchmark of reading a result file (not a test): the solver's benchmark frame (200 x 200 x 250
// cells, ten volume variables) written by its benchmark program with one and with three frames.
// Prints the seconds to open and to reread a frame, the rate against a plain read of the same
// file from the page cache, and the peak memory against the file size.
//   viewer_read_bench [ni nj nk]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "reader/plot_reader.hpp"
#include "reader/time_steps.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double PeakMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// A plain read of the whole file in 1 MiB pieces (after one read that brings it into the cache).
double PlainReadSeconds(const std::string& path) {
  std::vector<char> piece(1 << 20);
  double best = 1e30;
  for (int pass = 0; pass < 2; ++pass) {
    const auto t0 = Clock::now();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    while (std::fread(piece.data(), 1, piece.size(), f) == piece.size()) {
    }
    std::fclose(f);
    best = Since(t0);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dims = argc > 3 ? std::string(argv[1]) + " " + argv[2] + " " + argv[3] : "200 200 250";
  const auto folder = std::filesystem::temp_directory_path();
  std::printf("%-8s %10s %10s %10s %12s %12s %12s\n", "frames", "MB", "open s", "reread s", "open MB/s", "cache MB/s",
              "peak MB");
  for (int frames : {1, 3}) {
    const std::string path = (folder / ("viewer_read_bench_" + std::to_string(frames) + ".plt")).string();
    const std::string command = std::string("\"") + RESULTS_BENCH + "\" " + dims + " 10 \"" + path + "\" " +
                                std::to_string(frames) + " >/dev/null";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(path)) {
      std::fprintf(stderr, "viewer_read_bench: the solver's benchmark wrote no file\n");
      return 1;
    }
    const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    const double plain = PlainReadSeconds(path);
    viewer::CPlot3DDoc doc;
    auto t0 = Clock::now();
    const int code = viewer::LoadPlotFile(doc, path);
    const double open = Since(t0);
    if (code != 0) {
      std::fprintf(stderr, "viewer_read_bench: the file did not open (%d)\n", code);
      return 1;
    }
    t0 = Clock::now();
    viewer::LoadTimeStep(doc, doc.frame_count() - 1);
    const double reread = Since(t0);
    std::printf("%-8d %10.1f %10.2f %10.2f %12.0f %12.0f %12.0f\n", frames, mb, open, reread, mb / open, mb / plain,
                PeakMB());
    std::filesystem::remove(path);
  }
  return 0;
}
