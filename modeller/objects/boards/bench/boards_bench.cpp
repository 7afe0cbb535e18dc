// Run by hand on an optimised build (not a test): the coverage of a drawn layer of 10,000 tracks
// and 1,000 copper areas with holes on a 0.2 x 0.4 m board, queried over 100 x 200 cells as the
// board-cell preparation does, at 1, 2 and 6 threads; the board's recompute; and the IDF files
// of 5,000 resistor models.
#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/objects/boards/idf_writer.hpp"
#include "modeller/objects/boards/layered_board.hpp"

using namespace modeller;

namespace {
double Seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

int main() {
  std::mt19937 rng(65);
  std::uniform_real_distribution<double> x(0.0, 0.2), y(0.0, 0.4), len(0.002, 0.02);
  CNewPcbLayer layer("Drawn", 0, 3.5e-5, 0.0);
  layer.drawn = 1;
  for (int i = 0; i < 10000; ++i) {
    auto* t = new CNewPcbLayerEntity_Line;
    t->x1 = static_cast<float>(x(rng)), t->y1 = static_cast<float>(y(rng));
    t->x2 = t->x1 + static_cast<float>(len(rng)), t->y2 = t->y1;
    t->area = 2e-4f * (t->x2 - t->x1);
    layer.AddEntity(t);
  }
  for (int i = 0; i < 1000; ++i) {
    const double x0 = x(rng) * 0.9, y0 = y(rng) * 0.9, s = 0.004;
    TDXFPolygon p;
    p.x = {x0, x0 + s, x0 + s, x0, x0 + s / 4, x0 + s / 4, x0 + 3 * s / 4, x0 + 3 * s / 4};
    p.y = {y0, y0, y0 + s, y0 + s, y0 + s / 4, y0 + 3 * s / 4, y0 + 3 * s / 4, y0 + s / 4};
    p.contours = {4, 4};
    p.area = s * s * 0.75;
    layer.AddEntity(new CNewPcbLayerEntity_Polygon(p, 1.0, DrawingPlacement{}));
  }
  std::printf("| threads | coverage of 100 x 200 cells |\n|---|---|\n");
  for (int threads : {1, 2, 6}) {
    omp_set_num_threads(threads);
    double sum = 0.0;
    const double s = Seconds([&] {
      for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 200; ++j) sum += layer.GetCoverage({0.002 * i, 0.002 * j, 0.002 * (i + 1), 0.002 * (j + 1)});
    });
    std::printf("| %d | %.2f s (mean coverage %.3f %%) |\n", threads, s, sum / 20000);
  }
  // The same without the bounds check: every area's bounds widened to the board, so every query
  // clips (tracks keep their inline check). Timed over every tenth cell each way (200 of the
  // 20,000) and scaled, as the whole would take minutes.
  CNewPcbLayer unchecked("Unchecked", 0, 3.5e-5, 0.0);
  unchecked.drawn = 1;
  for (const auto& e : layer.entities) {
    CNewPcbLayerEntity* copy = e->Clone();
    if (auto* p = dynamic_cast<CNewPcbLayerEntity_Polygon*>(copy)) p->bounds = {0.0, 0.0, 0.2, 0.4};
    unchecked.AddEntity(copy);
  }
  std::printf("\n| threads | with the check, 200 cells | without, 200 cells | without, scaled to 20,000 |\n|---|---|---|---|\n");
  for (int threads : {1, 2, 6}) {
    omp_set_num_threads(threads);
    double with_sum = 0.0, without_sum = 0.0;
    auto sample = [](const CNewPcbLayer& l, double& sum) {
      return Seconds([&] {
        for (int i = 0; i < 100; i += 10)
          for (int j = 0; j < 200; j += 10) sum += l.GetCoverage({0.002 * i, 0.002 * j, 0.002 * (i + 1), 0.002 * (j + 1)});
      });
    };
    const double with = sample(layer, with_sum), without = sample(unchecked, without_sum);
    std::printf("| %d | %.4f s | %.3f s | %.0f s (sums %s) |\n", threads, with, without, without * 100,
                std::fabs(with_sum - without_sum) < 1e-9 ? "equal" : "DIFFER");
  }
  Ref<CNewPcbObj> board(new CNewPcbObj);
  board->GetBoardGroup()->mode = CNewPcbBoardGrp::kLayersAndVias;
  const double r = Seconds([&] {
    for (int i = 0; i < 10000; ++i) board->RecomputeBoard();
  });
  std::printf("board recompute: %.2f us\n", r / 10000 * 1e6);
  for (int i = 0; i < 5000; ++i) {
    Ref<CCompObj> c(CreateCompObj(kPropsRES, kGeomBox));
    c->Release();
    c->SetName("R" + std::to_string(i));
    const double size[3] = {0.002, 0.001, 0.0005};
    c->SetSize(size);
    c->Transform().Trans = {x(rng), y(rng), 0.0016};
    board->AddChild(c.get());
  }
  const std::string folder = std::filesystem::temp_directory_path().string();
  const double w = Seconds([&] { WriteIdf30Files(*board, folder + "/bench.brd", folder + "/bench.lib", IdfUnits{}); });
  std::printf("IDF files of 5,000 resistor models: %.3f s\n", w);
  return 0;
}
