// Times the STL <-> STEP conversion on a generated sphere (99,224 triangles unless told), beside a
// plain read and write of files of the same sizes, and the geometry library's road (its transfer,
// writer and reader, which the faceted writer and reader replace) on a smaller sphere: on the large
// one it takes minutes and gigabytes. Each stage runs in a child process so that its peak memory
// is its own. Run by hand on an optimised build:
//   meshford_stl_step_bench [folder] [bands] [bands for the library's road]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include <BRep_Builder.hxx>
#include <Interface_Static.hxx>
#include <TopoDS_Compound.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>

#include "convert/binary_stl_writer.hpp"
#include "convert/facet_shell.hpp"
#include "convert/faceted_step_reader.hpp"
#include "convert/faceted_step_writer.hpp"
#include "convert/step_to_stl.hpp"
#include "core/stl_output.hpp"
#include "shapes/planar_faces.hpp"
#include "convert/stl_reader.hpp"
#include "convert/stl_to_step.hpp"
#include "testing/stl_file.hpp"

namespace stl_step_bench {

using meshford::testing::Corners;
using meshford::testing::Point;

// A sphere of radius 50 in `bands` bands of latitude and twice as many segments of longitude,
// the triangles ordered outwards; 4 * bands * (bands - 1) triangles.
std::vector<Corners> sphere(int bands) {
  const int segments = 2 * bands;
  const double r = 50.0;
  const auto at = [&](int band, int segment) {
    const double theta = std::numbers::pi * band / bands;
    const double phi = 2.0 * std::numbers::pi * (segment % segments) / segments;  // closed at the seam
    return Point{r * std::sin(theta) * std::cos(phi), r * std::sin(theta) * std::sin(phi), r * std::cos(theta)};
  };
  std::vector<Corners> triangles;
  for (int b = 0; b < bands; ++b) {
    for (int s = 0; s < segments; ++s) {
      const Point a = at(b, s), c = at(b + 1, s), d = at(b + 1, s + 1), e = at(b, s + 1);
      if (b > 0) triangles.push_back({a, c, e});
      if (b < bands - 1) triangles.push_back({e, c, d});
    }
  }
  return triangles;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Figures {
  double seconds = 0.0;
  long peak_kib = 0;
  int result = 0;
};

// Runs `stage` in a child; its result is the child's exit status.
Figures in_child(const std::function<int()>& stage) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int result = stage();
    std::fflush(stdout);
    _exit(result);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Figures f;
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.peak_kib = usage.ru_maxrss;
  f.result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return f;
}

void report(const char* what, const Figures& f) {
  std::printf("%-34s %9.3f s %9.1f MB peak  result %d\n", what, f.seconds, f.peak_kib / 1024.0, f.result);
}

// Milliseconds since `start`, printed under the stage.
void lap(const char* what, std::chrono::steady_clock::time_point& start) {
  const auto now = std::chrono::steady_clock::now();
  std::printf("  %-32s %9.3f s\n", what, std::chrono::duration<double>(now - start).count());
  start = now;
}

// The STL to STEP conversion's steps timed one by one.
int stl_to_step_steps(const std::string& stl, const std::string& step) {
  auto t = std::chrono::steady_clock::now();
  const auto facets = meshford::ReadStlFile(stl);
  lap("read", t);
  const auto faces = meshford::BuildFacetShell(facets);
  lap("faces built", t);
  STEPControl_Writer writer;
  Interface_Static::SetIVal("write.surfacecurve.mode", 0);
  writer.Transfer(faces.shell, STEPControl_AsIs, true);
  lap("library's transfer", t);
  const bool written = writer.Write(step.c_str()) == IFSelect_RetDone;
  lap("library's write", t);
  return written ? 0 : 1;
}

// The STEP to STL conversion's steps timed one by one.
int step_to_stl_steps(const std::string& step, const std::string& stl) {
  auto t = std::chrono::steady_clock::now();
  STEPControl_Reader reader;
  if (reader.ReadFile(step.c_str()) != IFSelect_RetDone) return 1;
  lap("library's read", t);
  std::printf("  %d roots\n", reader.NbRootsForTransfer());
  reader.TransferRoots();
  lap("library's transfer", t);
  const bool written = meshford::MeshAndWriteStl(reader.OneShape(), stl);
  lap("mesh and STL write", t);
  return written ? 0 : 1;
}

// A STEP file of one unconnected face a triangle, as other programs write them: each face is a
// part of its own on the way back.
int write_separate_faces(const std::vector<Corners>& triangles, const std::string& step) {
  TopoDS_Compound faces;
  BRep_Builder builder;
  builder.MakeCompound(faces);
  const auto point = [](const Point& p) { return gp_Pnt(p[0], p[1], p[2]); };
  for (const auto& t : triangles) builder.Add(faces, meshford::PolygonFace({point(t[0]), point(t[1]), point(t[2])}));
  STEPControl_Writer writer;
  Interface_Static::SetIVal("write.surfacecurve.mode", 0);
  writer.Transfer(faces, STEPControl_AsIs, true);
  return writer.Write(step.c_str()) == IFSelect_RetDone ? 0 : 1;
}

// Times every 2000th part of the STEP to STL conversion.
std::chrono::steady_clock::time_point part_clock;
void on_timed_part(void*) {
  static int parts = 0;
  if (++parts % 2000 == 0) {
    const auto now = std::chrono::steady_clock::now();
    std::printf("  parts %5d: %.3f ms a part\n", parts, std::chrono::duration<double, std::milli>(now - part_clock).count() / 2000);
    part_clock = now;
  }
}

int parts_written = 0;
void on_part(void*) { ++parts_written; }


// The faceted writer's and reader's steps timed one by one.
int faceted_steps(const std::string& stl, const std::string& step, const std::string& back) {
  auto t = std::chrono::steady_clock::now();
  const auto facets = meshford::ReadStlFile(stl);
  lap("STL read", t);
  const auto text = meshford::FacetedStepText(facets, "sphere");
  lap("faceted STEP text", t);
  std::ofstream(step, std::ios::binary) << text.text;
  lap("STEP write", t);
  const auto parts = meshford::ReadFacetedStepFile(step);
  lap("faceted STEP read", t);
  if (!parts || parts->shells.size() != 1) return 1;
  const bool written = meshford::WriteBinaryStl(parts->shells[0], back);
  lap("STL write", t);
  return written ? 0 : 1;
}

// The conversion both ways and the plain reads and writes they are measured against.
void conversions(const std::string& folder, const std::vector<Corners>& triangles) {
  const std::string stl = folder + "/sphere.stl", step = folder + "/sphere.step", back = folder + "/part.stl";
  meshford::testing::write_binary_stl(stl, triangles);
  std::printf("sphere of %zu triangles, STL %ju bytes\n", triangles.size(),
              static_cast<std::uintmax_t>(std::filesystem::file_size(stl)));
  report("STL read (bytes only)", in_child([&] { return slurp(stl).empty() ? 1 : 0; }));
  report("STL read into triangles", in_child([&] { return meshford::ReadStlFile(stl).size() == triangles.size() ? 0 : 1; }));
  report("STL to STEP", in_child([&] { return meshford::ConvertStlToStep(stl, step); }));
  const auto step_size = std::filesystem::file_size(step);
  std::printf("STEP %ju bytes\n", static_cast<std::uintmax_t>(step_size));
  report("STEP-sized read (bytes only)", in_child([&] { return slurp(step).size() == step_size ? 0 : 1; }));
  report("STEP-sized write (bytes only)", in_child([&] {
           const std::string bytes = slurp(step);
           std::ofstream(folder + "/copy.step", std::ios::binary) << bytes;
           return 0;
         }));
  report("STEP to STL", in_child([&] {
           std::int32_t parts = 0;
           parts_written = 0;
           const int result = meshford::ConvertStepToStl(step, back, on_part, nullptr, nullptr, &parts);
           std::printf("  %d parts counted, %d written\n", parts, parts_written);
           return result == meshford::kStepPartsWritten ? 0 : 1;
         }));
  report("faceted road, step by step", in_child([&] { return faceted_steps(stl, folder + "/steps.step", folder + "/steps.stl"); }));
}

// The geometry library's road, which the faceted writer and reader replace.
void library_road(const std::string& folder, const std::vector<Corners>& triangles) {
  const std::string stl = folder + "/small.stl", step = folder + "/library.step", back = folder + "/part.stl";
  meshford::testing::write_binary_stl(stl, triangles);
  std::printf("the library's road, sphere of %zu triangles\n", triangles.size());
  report("STL to STEP through the library", in_child([&] { return stl_to_step_steps(stl, step); }));
  std::printf("STEP %ju bytes\n", static_cast<std::uintmax_t>(std::filesystem::file_size(step)));
  report("STEP to STL through the library", in_child([&] { return step_to_stl_steps(step, folder + "/steps.stl"); }));
  report("the library's STEP file to STL", in_child([&] {
           return meshford::ConvertStepToStl(step, back, nullptr, nullptr, nullptr, nullptr) == meshford::kStepPartsWritten ? 0 : 1;
         }));
  report("separate faces written as STEP", in_child([&] { return write_separate_faces(triangles, folder + "/faces.step"); }));
  report("STEP of separate faces to STL", in_child([&] {
           part_clock = std::chrono::steady_clock::now();
           return meshford::ConvertStepToStl(folder + "/faces.step", back, on_timed_part, nullptr, nullptr, nullptr);
         }));
  report("STEP of separate faces, step by step", in_child([&] { return step_to_stl_steps(folder + "/faces.step", folder + "/steps.stl"); }));
}

}  // namespace stl_step_bench

int main(int argc, char** argv) {
  using namespace stl_step_bench;
  constexpr const char* kUsage =
      "usage: meshford_stl_step_bench [folder] [bands of latitude, 158: 99,224 triangles] [bands for the library's road, 35]\n";
  if (argc > 1 && std::string(argv[1]) == "-h") {
    std::printf("%s", kUsage);
    return 0;
  }
  const std::string folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path() / "stl_step_bench";
  const int bands = argc > 2 ? std::atoi(argv[2]) : 158;
  const int library_bands = argc > 3 ? std::atoi(argv[3]) : 35;
  if (argc > 4 || bands < 2 || bands > 2000 || library_bands < 2 || library_bands > 2000) {
    std::fprintf(stderr, "unknown word \"%s\"\n%s", argv[argc > 4 ? 4 : argc - 1], kUsage);
    return 2;
  }
  std::filesystem::create_directories(folder);
  conversions(folder, sphere(bands));
  library_road(folder, sphere(library_bands));
  if (!std::getenv("STL_STEP_BENCH_KEEP")) std::filesystem::remove_all(folder);
  return 0;
}
