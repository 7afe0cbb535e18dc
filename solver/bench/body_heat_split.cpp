// Where each solid's heat goes (a benchmark-side tool, not a test): restarts a kept run folder
// from its field file for a few passes in this process and sums, for every solid of block 1, the
// heat leaving through its faces by what lies across them: the air on each of its six sides
// (with the share of that area whose air cell is on the wall law's logarithmic branch, where the
// thermal wall function applies; elsewhere the half cell conducts), another solid, or the
// boundary. The heat flows are the heat step's own face fluxes.
//
//   body_heat_split <run folder> [passes (1)]
//
// With SPLIT_SECTION=<x (m)> it also prints the air's volume flow along x through the grid face
// nearest x, layer by layer, with the upwind cells' mean temperature (SPLIT_ROWS=1: and each
// row's face velocity), to set beside another program's flow on the same faces.
//
// The folder is one that a run left whole (fan_box_peer with PEER_KEEP, say): batch.dat,
// task.dat, grid.dat, elements.dat and task.fld. Its batch and task files are copied with the
// paths and the field restart changed; the originals stay as they were.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_usage.hpp"
#include "codes/code_word.hpp"
#include "elements/solids.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/program_run.hpp"

namespace {

namespace fs = std::filesystem;
using namespace solver;

constexpr const char* kUsage = "body_heat_split <run folder> [passes]";

std::vector<std::string> read_lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

bool write_lines(const fs::path& p, const std::vector<std::string>& lines) {
  std::ofstream out(p);
  for (const std::string& l : lines) out << l << '\n';
  return static_cast<bool>(out);
}

// The batch file's 16 paths moved into `folder` (same file names); the task file named by the
// second line becomes split-task.dat with the fields read and `passes` passes.
bool prepare(const fs::path& folder, int passes, fs::path& batch) {
  std::vector<std::string> lines = read_lines(folder / "batch.dat");
  if (lines.size() < 16) {
    std::fprintf(stderr, "%s: no batch.dat of 16 lines\n", folder.c_str());
    return false;
  }
  for (std::string& l : lines) l = (folder / fs::path(l).filename()).string();
  const fs::path task = folder / "split-task.dat";
  std::vector<std::string> items = read_lines(folder / fs::path(lines[1]).filename());
  for (std::string& l : items) {
    if (l.find("ReadFields") != std::string::npos) l = "       T               ReadFields";
    if (l.find(" MIter") != std::string::npos) l = "  " + std::to_string(passes) + "               MIter";
  }
  lines[1] = task.string();
  batch = folder / "split-batch.dat";
  return write_lines(task, items) && write_lines(batch, lines);
}

struct Side {
  double to_air = 0.0, air_area = 0.0, log_area = 0.0, to_boundary = 0.0;
};

struct BodySplit {
  Side sides[6];                     // -x +x -y +y -z +z
  std::map<std::int32_t, double> to_solid;  // by the other solid's index
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
    std::printf("usage: %s\n", kUsage);
    return 0;
  }
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s\n", kUsage);
    return 2;
  }
  // The first word names a folder; one that is none is an unknown word, as in the other benches.
  if (!fs::is_directory(argv[1])) {
    std::fprintf(stderr, "unknown word \"%s\"\nusage: %s\n", argv[1], kUsage);
    return 2;
  }
  solver::bench::Check_BenchArgs(argc - 1, argv + 1, kUsage);
  const fs::path folder = fs::absolute(argv[1]);
  const int passes = argc == 3 ? std::atoi(argv[2]) : 1;
  if (passes < 1 || passes > 100000) {
    std::fprintf(stderr, "passes must be 1 to 100000\n");
    return 2;
  }
  fs::path batch;
  if (!prepare(folder, passes, batch)) return 1;
  const solver::testing::ProgramRun run = solver::testing::run_program({"-inp:" + batch.string()});
  if (run.status != 0 || grid().NBlocks < 1 || pools().reals.empty()) {
    std::fprintf(stderr, "the run stopped (%d):\n%s\n", run.status, solver::testing::console_tail(run.out).c_str());
    return 1;
  }
  Select_Block(1);
  const GridBlock& g = grid();
  const int n[3] = {g.Ni[1], g.Nj[1], g.Nk[1]};
  const BlockMetrics& m = g.metrics[1];
  const OffsetVector<double>* w[3] = {&m.dx, &m.dy, &m.dz};
  const auto cell = IntField(IntArray::idCell, 1);
  const auto flags = IntField(IntArray::Flags, 1);
  const ConstPoolView flux[3] = {Field(DoubleArray::cond_X, 1), Field(DoubleArray::cond_Y, 1), Field(DoubleArray::cond_Z, 1)};
  std::map<std::int32_t, BodySplit> bodies;
  for (int k = 1; k <= n[2]; ++k)
    for (int j = 1; j <= n[1]; ++j)
      for (int i = 1; i <= n[0]; ++i) {
        const CodeWord c = cell(i, j, k);
        if (Code_Kind(c) != kCellSolid) continue;
        BodySplit& b = bodies[Code_Index(c)];
        for (int d = 0; d < 3; ++d)
          for (int s : {-1, 1}) {
            int at[3] = {i, j, k};
            at[d] += s;
            const CodeWord across = cell(at[0], at[1], at[2]);
            if (across == c) continue;
            // The face's flux is stored at the lower cell's index, positive along +axis.
            int f[3] = {i, j, k};
            if (s < 0) f[d] -= 1;
            const int t1 = (d + 1) % 3, t2 = (d + 2) % 3, ijk[3] = {i, j, k};
            const double area = (*w[t1])[ijk[t1]] * (*w[t2])[ijk[t2]];
            const double out = s * flux[d](f[0], f[1], f[2]) * area;
            Side& side = b.sides[2 * d + (s > 0 ? 1 : 0)];
            if (across == 0) {
              side.to_air += out;
              side.air_area += area;
              if (flags(at[0], at[1], at[2]) & (1 << d)) side.log_area += area;
            } else if (Code_Kind(across) == kCellSolid) {
              b.to_solid[Code_Index(across)] += out;
            } else {
              side.to_boundary += out;
            }
          }
      }
  if (const char* section = std::getenv("SPLIT_SECTION")) {
    const double xs = std::atof(section);
    int fi = 0;
    for (int i = 0; i <= n[0]; ++i)
      if (std::fabs(m.x[i] - xs) < std::fabs(m.x[fi] - xs)) fi = i;
    const ConstPoolView u = Field(DoubleArray::u, 1), th = Field(DoubleArray::th, 1);
    for (int k = 1; k <= n[2]; ++k) {
      double q = 0, qt = 0;
      for (int j = 1; j <= n[1]; ++j) {
        const double a = m.dy[j] * m.dz[k], v = u(fi, j, k);
        q += v * a;
        qt += v * a * th(v > 0 ? fi : fi + 1, j, k);
      }
      std::printf("section x=%.4f z %.4f-%.4f: flow %.4e m3/s, mean th %.2f\n", m.x[fi], m.z[k - 1], m.z[k], q, q != 0 ? qt / q : 0.0);
      if (std::getenv("SPLIT_ROWS"))
        for (int j = 1; j <= n[1]; ++j)
          std::printf("   y %.4f-%.4f u %.4e cell %d|%d\n", m.y[j - 1], m.y[j], double(u(fi, j, k)), int(Code_Kind(cell(fi, j, k))), int(Code_Kind(cell(fi + 1, j, k))));
    }
  }
  static const char* kSides[6] = {"-x", "+x", "-y", "+y", "-z", "+z"};
  for (const auto& [index, b] : bodies) {
    double total = 0.0;
    for (const Side& s : b.sides) total += s.to_air + s.to_boundary;
    for (const auto& [other, q] : b.to_solid) total += q;
    std::printf("solid %d: %.4f W leaving\n", index, total);
    for (int s = 0; s < 6; ++s) {
      const Side& sd = b.sides[s];
      if (sd.air_area <= 0.0 && sd.to_boundary == 0.0) continue;
      std::printf("  %s: to the air %.4f W over %.1f mm2 (%.0f %% on the wall function)", kSides[s], sd.to_air,
                  sd.air_area * 1e6, sd.air_area > 0 ? 100.0 * sd.log_area / sd.air_area : 0.0);
      if (sd.to_boundary != 0.0) std::printf(", to the boundary %.4f W", sd.to_boundary);
      std::printf("\n");
    }
    for (const auto& [other, q] : b.to_solid) std::printf("  to solid %d: %.4f W\n", other, q);
  }
  return 0;
}
