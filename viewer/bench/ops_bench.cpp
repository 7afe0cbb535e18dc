// Benchmark of the document's plotting operations (not a test): on a block of 200 x 200 x 250
// cells (10M) built in memory, the milliseconds to build the boundary detector, to sample a
// section onto 1000 x 1000 and to rasterize it, and the steps per second of 1,000 streamlines of
// up to 10,000 steps traced in parallel.
//   viewer_ops_bench [ni nj nk]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "components/plot_component.hpp"
#include "sections/plot_section.hpp"
#include "tracing/streamtrace.hpp"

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
  const int ni = argc > 3 ? std::atoi(argv[1]) : 200, nj = argc > 3 ? std::atoi(argv[2]) : 200,
            nk = argc > 3 ? std::atoi(argv[3]) : 250;
  CGrid grid;
  grid.SetAxis(0, Axis(1.0, ni));
  grid.SetAxis(1, Axis(1.0, nj));
  grid.SetAxis(2, Axis(1.25, nk));
  std::array<CSVarDescriptor, 4> vars;
  CScalarFieldContainer fields(&grid);
  std::array<CScalarFieldBlock*, 4> b{};
  for (int v = 0; v < 4; ++v) b[static_cast<std::size_t>(v)] = fields.AddField(&vars[static_cast<std::size_t>(v)])->AddBlock(grid);
  for (int k = 0; k <= nk; ++k)
    for (int j = 0; j <= nj; ++j)
      for (int i = 0; i <= ni; ++i) {
        const Point3 p = grid.GetNodePoint(i, j, k);
        const std::size_t n = b[0]->Index(i, j, k);
        b[0]->values[n] = static_cast<float>(-(p.y - 0.5));  // a swirl about the middle, rising
        b[1]->values[n] = static_cast<float>(p.x - 0.5);
        b[2]->values[n] = 0.05f;
        b[3]->values[n] = static_cast<float>(p.x + p.y * p.z);
      }
  fields.Finish();
  // A few hundred solid blocks and plates.
  std::vector<std::unique_ptr<CPlotComponent>> parts;
  for (int q = 0; q < 300; ++q) {
    auto c = std::make_unique<CPlotComponent>();
    const int i = 10 + (q * 37) % (ni - 30), j = 10 + (q * 53) % (nj - 30), k = 10 + (q * 71) % (nk - 30);
    if (c->Init(q % 3 ? kSolidBlock : kPlate, 0, "c", {i, i + (q % 3 ? 6 : 0), j, j + 8, k, k + 10}, &grid)) parts.push_back(std::move(c));
  }
  auto t0 = Clock::now();
  CBoundaryDetector walls;
  walls.Build(grid);
  for (const auto& c : parts) walls.MarkComponent(*c);
  std::printf("boundary detector: %.1f ms (%zu components)\n", Ms(t0), parts.size());

  CPlotSection section;
  section.SetScalarVariable(&vars[3], false);
  section.SetPosition(0.6, false);
  t0 = Clock::now();
  section.UpdateFields(&fields);
  std::printf("section cut: %.1f ms\n", Ms(t0));
  std::vector<float> samples;
  t0 = Clock::now();
  section.Sample(0, 1, 0, 1, 1000, 1000, samples);
  std::printf("section sampled onto 1000 x 1000: %.1f ms\n", Ms(t0));
  std::vector<std::uint8_t> raster(1000 * 1000);
  t0 = Clock::now();
  section.Rasterize(0, 1, 0, 1, 1000, 1000, 0, 2, 0, raster.data());
  std::printf("section rasterized onto 1000 x 1000: %.1f ms\n", Ms(t0));

  CVelocityInterpolator velocity;
  velocity.Init(&grid, &walls, &walls, {fields.FindField(&vars[0]), fields.FindField(&vars[1]), fields.FindField(&vars[2])});
  std::vector<CPlotStreamtrace> lines(1000);
  std::vector<CPlotStreamtrace*> ptrs;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    lines[n].AttachVelocity(&velocity);
    lines[n].SetStartPoint({0.5 + 0.4 * std::cos(0.01 * n), 0.5 + 0.4 * std::sin(0.013 * n), 0.01 + 0.001 * n});
    ptrs.push_back(&lines[n]);
  }
  t0 = Clock::now();
  RetraceAll(ptrs, nullptr);
  const double ms = Ms(t0);
  std::size_t steps = 0;
  for (const auto& l : lines) steps += l.points().size();
  std::printf("streamlines: %zu steps in %.1f ms = %.2f M steps/s\n", steps, ms, steps / ms / 1000.0);
  return 0;
}
