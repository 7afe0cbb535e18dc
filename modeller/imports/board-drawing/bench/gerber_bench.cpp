// The Gerber parser on generated files of 256 KB to 2 MB (or the sizes given, in KB): rows of
// pads flashed dark with a clear relief flashed over each (as pour clearances are written), and
// a region after every few pads. Each size runs in a child process, so its peak memory is its own;
// time and memory should grow with the file, not its square. Run by hand on an optimised build;
// not a test.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "modeller/imports/board-drawing/gerber_parser.hpp"

namespace {

constexpr const char* kUsage = "usage: modeller_gerber_bench [size-in-KB ...]\n";

// About `bytes` of Gerber text: a grid of 0.8 mm pads at 1 mm pitch, each with a 0.3 mm clear
// relief; every fifth pad is followed by a dark square region of four sides beside it.
std::string Generate(std::size_t bytes) {
  std::string t = "%FSLAX35Y35*%\n%MOMM*%\n%ADD10C,0.8*%\n%ADD11C,0.3*%\n";
  for (long i = 0; t.size() < bytes; ++i) {
    const long x = (i % 400) * 100000, y = (i / 400) * 100000;
    t += "%LPD*%\nD10*\nX" + std::to_string(x) + "Y" + std::to_string(y) + "D03*\n";
    t += "%LPC*%\nD11*\nX" + std::to_string(x) + "Y" + std::to_string(y) + "D03*\n";
    if (i % 5 == 0) {
      const long a = x + 45000, b = y + 45000, s = 10000;
      t += "%LPD*%\nG36*\nX" + std::to_string(a) + "Y" + std::to_string(b) + "D02*\n";
      t += "X" + std::to_string(a + s) + "Y" + std::to_string(b) + "D01*\n";
      t += "X" + std::to_string(a + s) + "Y" + std::to_string(b + s) + "D01*\n";
      t += "X" + std::to_string(a) + "Y" + std::to_string(b + s) + "D01*\n";
      t += "X" + std::to_string(a) + "Y" + std::to_string(b) + "D01*\nG37*\n";
    }
  }
  return t + "M02*\n";
}

void RunOne(std::size_t kilobytes) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("gerber-bench-" + std::to_string(getpid()) + ".gbr")).string();
  const std::string text = Generate(kilobytes * 1024);
  std::ofstream(path) << text;
  std::streambuf* notes = std::cout.rdbuf(nullptr);  // the parser's notes
  const auto start = std::chrono::steady_clock::now();
  Gerber::Parser parser;
  const std::vector<Gerber::Polygon> polygons = parser.ParseFile(path);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout.rdbuf(notes);
  std::filesystem::remove(path);
  std::printf("%6zu KB: %7zu polygons, %7.2f s", kilobytes, polygons.size(), seconds);
  if (!parser.Failure().empty()) std::printf(" (ended: %s)", parser.Failure().c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "-h" || word == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    char* end = nullptr;
    const unsigned long kb = std::strtoul(word.c_str(), &end, 10);
    if (*end != '\0' || kb == 0 || kb > 65536) {
      std::fprintf(stderr, "unknown word \"%s\"\n%s", word.c_str(), kUsage);
      return 2;
    }
    sizes.push_back(kb);
  }
  if (sizes.empty()) sizes = {256, 512, 1024, 2048};
  for (const std::size_t kb : sizes) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      RunOne(kb);
      std::_Exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf(", peak memory %ld MB\n", usage.ru_maxrss / 1024);
  }
  return 0;
}
