// The report's and the exports' sizes on a project of 20,000 objects (100 boards of 149 blocks,
// 50 heat sinks, the rest loose blocks): milliseconds and bytes of the complete HTML and XML
// report, the STL export binary and ASCII, single and per part, and the STEP export's sending
// time apart from the module's (a module that only counts). Run by hand on an optimised build,
// machine idle; not a test.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "modeller/exports/step_export.hpp"
#include "modeller/exports/stl_export.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/reports/project_report.hpp"

namespace fs = std::filesystem;
using namespace modeller;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

std::uintmax_t Bytes(const fs::path& folder) {
  std::uintmax_t total = 0;
  for (const auto& e : fs::directory_iterator(folder)) total += e.file_size();
  return total;
}

long g_records = 0;
int Count0(const char*) { return 0; }
int Count1() { return 0; }
int Record(std::uint32_t, std::int32_t, std::uint32_t, const char*, std::uint32_t, double, double, double, double,
           double, double, double, double, double, double, double, double, double, double, double, double,
           std::int32_t) {
  ++g_records;
  return 0;
}
int PartEnd(std::uint32_t, const char*, std::uint32_t) { return 0; }
int ParamEnd(const char*, std::uint32_t) { return 0; }
int End(const char* path, const char*, const char*, const char*) {
  std::FILE* f = std::fopen(path, "w");
  if (f) std::fclose(f);
  return 0;
}

}  // namespace

int main() {
  RegisterParametricKinds();
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  int objects = 0;
  for (int b = 0; b < 100; ++b) {
    Ref<CGroupObj> board(new CGroupObj);
    board->SetName("Board" + std::to_string(b));
    interior->AddChild(board.get());
    for (int k = 0; k < 149; ++k, ++objects) {
      const double x = 0.002 * k, y = 0.01 * b;
      grid_testing::AddBlock(board.get(), grid_testing::Box(x, y, 0, x + 0.001, y + 0.001, 0.001),
                             ("U" + std::to_string(k)).c_str());
    }
  }
  for (int h = 0; h < 50; ++h, ++objects) {
    Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
    sink->SetName("Sink" + std::to_string(h));
    sink->ResetLayout(&f.doc);
    sink->SetTransform(grid_testing::Translation(grid_testing::Box(0.05 * h, 1.2, 0, 0, 0, 0)));
    interior->AddChild(sink.get());
  }
  for (; objects < 20000; ++objects) {
    const double x = 0.002 * (objects % 500), y = 1.5 + 0.002 * (objects / 500);
    grid_testing::AddBlock(interior, grid_testing::Box(x, y, 0, x + 0.001, y + 0.001, 0.001), "Loose");
  }
  f.doc.GetProjectSettings()->ReportFile().sections = 0x37;
  CDocGrid grid(f.doc);
  common::CUnitsTable units;
  units.SetDefaults();
  const fs::path folder = fs::temp_directory_path() / ("reports-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  auto t0 = Clock::now();
  CPreprocModelData* data = grid.GetModelData();
  std::printf("model data of %d objects (%zu preprocessed): %.0f ms\n", objects, data->Objects().size(), Ms(t0, Clock::now()));
  const ProjectReportSources sources{units, [&grid] { return grid.GetModelData(); }, {}, "bench", "", "", {}, "", {}};
  for (int format : {kReportHtml, kReportXml}) {
    const fs::path path = folder / (format == kReportHtml ? "r.htm" : "r.xml");
    t0 = Clock::now();
    const bool ok = WriteProjectReport(f.doc, path.string(), format, sources, {true});
    std::printf("complete %s report: %.0f ms, %.1f MB%s\n", format == kReportHtml ? "HTML" : "XML", Ms(t0, Clock::now()),
                static_cast<double>(fs::file_size(path)) / 1e6, ok ? "" : " (failed)");
  }
  const common::CUnitDef& mm = units.Category(9).CurrentUnit();
  for (bool single : {true, false})
    for (bool binary : {true, false}) {
      const fs::path out = folder / (std::string(single ? "single-" : "parts-") + (binary ? "bin" : "ascii"));
      fs::create_directories(out);
      t0 = Clock::now();
      const StlExportResult r = ExportStl(*data, (out / "m.stl").string(), mm, {binary, single});
      std::printf("STL %s %s: %.0f ms, %zu files, %zu facets, %.1f MB\n", binary ? "binary" : "ASCII",
                  single ? "single" : "per part", Ms(t0, Clock::now()), r.files.size(), r.facets,
                  static_cast<double>(Bytes(out)) / 1e6);
    }
  const MeshfordStepExports counting{Count0, Count1, Count1, Record, PartEnd, ParamEnd, End};
  t0 = Clock::now();
  const StepExportOutcome outcome = ExportStep(*data, {(folder / "m.step").string(), "", "", "bench"}, mm, counting);
  std::printf("STEP sending (module not counted): %.0f ms, %ld records%s\n", Ms(t0, Clock::now()), g_records,
              outcome == StepExportOutcome::kWritten ? "" : " (failed)");
  fs::remove_all(folder);
  return 0;
}
