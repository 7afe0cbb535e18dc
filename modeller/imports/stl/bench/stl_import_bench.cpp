// The STL import engine on tori of about 20,000 and 200,000 facets: reading (binary, ASCII),
// the mesh with its hole closing, the facet tree, inside tests per second on 1, 4 and 12
// threads, the block approximation from 40^3 and 100^3 grids, peak memory, and a batch of 50
// bodies under one progress. Run by hand on an optimised build; not a test.
#include <omp.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "modeller/imports/stl/facet_tree.hpp"
#include "modeller/imports/stl/mesh.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/stl_object.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"

using namespace modeller;
using namespace modeller::stl_testing;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

long PeakKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

std::unique_ptr<CStlImportData> Prepared(const StlFacetArray& facets, int n) {
  CStlObject body;
  body.facets = facets;
  for (const StlFacet& f : facets)
    for (int c = 0; c < 3; ++c) body.bounds.Extend(f.Corner(c));
  for (int a = 0; a < 3; ++a) body.step[a] = body.bounds.Extent(a) / (2.0 * n);
  auto data = std::make_unique<CStlImportData>();
  data->CopyFromObject(body, 0);
  std::vector<double> lines[3];
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i <= n; ++i) lines[a].push_back(body.bounds.min[a] + body.bounds.Extent(a) * i / n);
  data->SetGridLines(lines[0], lines[1], lines[2]);
  return data;
}

void Body(int n, int m) {
  const StlFacetArray torus = Torus(1.0, 0.3, n, m);
  std::printf("torus of %zu facets\n", torus.size());
  const auto folder = std::filesystem::temp_directory_path();
  const std::string binary = (folder / "bench-torus.stl").string(), ascii = (folder / "bench-torus-ascii.stl").string();
  WriteFile(binary, BinaryStl(torus));
  WriteFile(ascii, AsciiStl(torus));
  for (const std::string& path : {binary, ascii}) {
    CStlImportData data;
    const auto t = std::chrono::steady_clock::now();
    const bool ok = data.ReadFile(path);
    std::printf("  read %-6s %s %.3f s, %zu facets\n", path == binary ? "binary" : "ascii", ok ? "ok" : "FAILED", Seconds(t),
                data.facets.size());
  }
  auto t = std::chrono::steady_clock::now();
  auto mesh = BuildMeshFromFacets(torus);
  const std::size_t added = CloseMeshHoles(*mesh);
  std::printf("  mesh and holes %.3f s (%zu vertices, %zu faces, %zu added)\n", Seconds(t), mesh->VertexCount(),
              mesh->faces().size(), added);
  t = std::chrono::steady_clock::now();
  const CFacetTree tree(*mesh);
  std::printf("  tree %.3f s\n", Seconds(t));
  std::mt19937 random(1);
  std::uniform_real_distribution<double> u(-1.4, 1.4);
  std::vector<CMeshVertex> points;
  for (int i = 0; i < 200000; ++i) points.emplace_back(u(random), u(random), u(random) * 0.3, kQueryPointKey);
  for (int threads : {1, 4, 12}) {
    t = std::chrono::steady_clock::now();
    long inside = 0;
#pragma omp parallel num_threads(threads) reduction(+ : inside)
    {
      std::vector<const CFacetBox*> scratch;
#pragma omp for schedule(dynamic, 256)
      for (std::size_t i = 0; i < points.size(); ++i) inside += IsPointInMesh(tree.root(), &points[i], false, scratch) ? 1 : 0;
    }
    std::printf("  inside tests on %2d threads: %.0f per second (%ld inside)\n", threads,
                static_cast<double>(points.size()) / Seconds(t), inside);
  }
  for (int grid : {40, 100}) {
    auto data = Prepared(torus, grid);
    double error = 0;
    std::int32_t direction = -1;
    t = std::chrono::steady_clock::now();
    const bool ok = data->BuildBlocks(error, direction, {});
    std::printf("  blocks from %d^3: %s, %d passes, %.2f s, %zu blocks, error %.4f, direction %d\n", grid,
                ok ? "ok" : "FAILED", data->lastPassCount(), Seconds(t), data->blocks.size(), error, direction);
  }
  std::printf("  peak memory %ld KiB\n", PeakKiB());
}

struct Quiet : IBatchProgress {
  void SetProgress(const std::string&, std::int32_t) override {}
  bool IsCancelled() const override { return false; }
};

}  // namespace

int main() {
  Body(100, 100);
  Body(316, 316);
  // Fifty small bodies rebuilt as one batch under one progress window.
  const StlFacetArray small = Icosphere(3, 1.0);
  Quiet shared;
  const auto t = std::chrono::steady_clock::now();
  for (int i = 0; i < 50; ++i) {
    auto data = Prepared(small, 20);
    ImportProgress progress;
    progress.ownDialog = false;
    progress.index = i;
    progress.count = 50;
    progress.shared = &shared;
    progress.format = "Updating imported geometry - %d%%";
    double error = 0;
    std::int32_t direction = -1;
    data->BuildBlocks(error, direction, progress);
  }
  std::printf("50-body batch: %.2f s\n", Seconds(t));
}
