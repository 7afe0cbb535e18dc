// Benchmark of reading a result file (not a test): the solver's benchmark frame (200 x 200 x 250
// cells, ten volume variables) written by its benchmark program with one and with three frames.
// Prints the seconds of a plain read of the file from the page cache, of the reader alone, of the
// open (reader and document) and of a frame read again; the open's rate against the plain read's;
// and the peak memory against the file's size.
//   viewer_read_bench [ni nj nk] [--keep] [--one]
// With --keep the files stay in the temporary folder and kept ones are read again (writing them
// takes minutes; for profiling runs).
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

// In MB as the file's size (the kernel counts KiB).
double PeakMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) * 1024.0 / 1e6;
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
  // --one: the one-frame file only.
  const bool one = argc > 1 && std::string(argv[argc - 1]) == "--one";
  if (one) --argc;
  const bool keep = argc > 1 && std::string(argv[argc - 1]) == "--keep";
  if (keep) --argc;
  const std::string dims = argc > 3 ? std::string(argv[1]) + " " + argv[2] + " " + argv[3] : "200 200 250";
  const auto folder = std::filesystem::temp_directory_path();
  std::printf("%-8s %10s %10s %10s %10s %10s %12s %12s %10s %10s\n", "frames", "MB", "cache s", "read s", "open s",
              "reread s", "open MB/s", "cache MB/s", "peak MB", "peak/file");
  for (int frames : {1, 3}) {
    if (one && frames > 1) break;
    const std::string path = (folder / ("viewer_read_bench_" + std::to_string(frames) + ".plt")).string();
    const std::string command = std::string("\"") + RESULTS_BENCH + "\" " + dims + " 10 \"" + path + "\" " +
                                std::to_string(frames) + " >/dev/null";
    const bool reuse = keep && std::filesystem::exists(path);
    if (!reuse && std::system(command.c_str()) != 0 && !std::filesystem::exists(path)) {
      std::fprintf(stderr, "viewer_read_bench: the solver's benchmark wrote no file\n");
      return 1;
    }
    const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    const double plain = PlainReadSeconds(path);
    // The reader alone (its data dropped), then the open into a document.
    auto t0 = Clock::now();
    const double read = viewer::ReadResultFile(path, {}).code == 0 ? Since(t0) : -1;
    viewer::CPlot3DDoc doc;
    t0 = Clock::now();
    const int code = viewer::LoadPlotFile(doc, path);
    const double open = Since(t0);
    if (code != 0) {
      std::fprintf(stderr, "viewer_read_bench: the file did not open (%d)\n", code);
      return 1;
    }
    t0 = Clock::now();
    viewer::LoadTimeStep(doc, doc.frame_count() - 1);
    const double reread = Since(t0);
    std::printf("%-8d %10.1f %10.3f %10.3f %10.3f %10.3f %12.0f %12.0f %10.0f %10.2f\n", frames, mb, plain, read, open,
                reread, mb / open, mb / plain, PeakMB(), PeakMB() / mb);
    if (!keep) std::filesystem::remove(path);
  }
  return 0;
}
