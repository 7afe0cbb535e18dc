// The studies' sizes: parametric case maps of 10, 1,000 and 100,000 combinations (build time
// and the memory they take), FindIdenticalCase over 10,000 cases, and 1,000 case projects
// written with their batch file and page. Run by hand on an optimised build, machine idle;
// not a test.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/studies/study_hooks.hpp"

namespace fs = std::filesystem;
using namespace modeller;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct BenchDoc : doc_testing::DocFixture {
  BenchDoc() {
    doc.InitNewDocument();
    const double size[3] = {0.2, 0.1, 0.05};
    doc.ResizeModel(size, nullptr, false);
    block = grid_testing::AddBlock(doc.GetRoot()->GetInterior(), {0.05, 0.02, 0.01, 0.08, 0.05, 0.02}, "Chip");
  }
  CCompObj* block = nullptr;
};

// Rows of `per_row` values each, as many as make `combinations` (10 = 10; 1,000 = 10 x 100;
// 100,000 = 100 x 1,000).
void MapOf(CParametrizationCenter& center, CCompObj* block, int first, int second) {
  center.Clear();
  COptCaseInstance& power = center.InsertRow(-1, nullptr);
  power.object.reset(block);
  power.property = param_ids::kPower;
  for (int i = 0; i < first; ++i) power.parameter->AddValue(1.0 + i);
  if (second <= 1) return;
  COptCaseInstance& size = center.InsertRow(-1, nullptr);
  size.object.reset(block);
  size.property = param_ids::kSizeX;
  for (int i = 0; i < second; ++i) size.parameter->AddValue(0.01 + 1e-5 * i);
}

}  // namespace

int main() {
  RegisterStudyKinds();
  BenchDoc f;
  CParametrizationCenter& center = GetParametrizationCenter(f.doc);
  const int shapes[][2] = {{10, 1}, {10, 100}, {100, 1000}};
  for (const auto& shape : shapes) {
    MapOf(center, f.block, shape[0], shape[1]);
    const long before = PeakKb();
    const auto t0 = Clock::now();
    const CaseMapResult r = center.BuildCaseMap("Board");
    const auto t1 = Clock::now();
    std::printf("case map of %7d combinations: %s %d cases, %.2f ms, peak memory +%ld kB\n", shape[0] * shape[1],
                r.ok ? "built" : "refused", center.CaseCount(), Ms(t0, t1), PeakKb() - before);
  }

  COptCenter opt;
  for (int k = 0; k < 10000; ++k) {
    auto c = std::make_unique<COptCenterCase>();
    for (int p = 0; p < 3; ++p) {
      auto part = std::make_unique<COptCenterCasePart>();
      part->property = p;
      part->value = k * 3 + p;
      c->params.push_back(std::move(part));
    }
    opt.AddCase(std::move(c));
  }
  auto t0 = Clock::now();
  int found = 0;
  for (int k = 0; k < opt.CaseCount(); ++k) found += opt.FindIdenticalCase(k) >= 0 ? 1 : 0;
  auto t1 = Clock::now();
  std::printf("FindIdenticalCase over 10000 cases (every case against those before): %.1f ms, %d found\n",
              Ms(t0, t1), found);

  const fs::path folder = fs::temp_directory_path() / ("studies-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  f.doc.SetPathName((folder / "Board.hcb").string());
  MapOf(center, f.block, 10, 100);
  center.BuildCaseMap("Board");
  t0 = Clock::now();
  const CaseFilesResult written =
      center.SaveFiles(f.doc, (folder / "Board-batch.bqf").string(), f.app.Units(),
                       [](const std::vector<std::string>& projects, const std::string& path) {
                         std::ofstream out(path);
                         for (const std::string& p : projects) out << p << "\n";
                         return static_cast<bool>(out);
                       });
  t1 = Clock::now();
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(folder)) bytes += entry.file_size();
  std::printf("%d case projects written with batch file and page: %.0f ms, %.1f MB\n", written.written, Ms(t0, t1),
              static_cast<double>(bytes) / 1e6);
  fs::remove_all(folder);
  return 0;
}
