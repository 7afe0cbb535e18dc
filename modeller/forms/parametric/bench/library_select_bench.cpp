// Run by hand on an optimised build (not a test): "Library" of the plate-fin sink's dialog on a
// generated "Heatsinks.hdp" of 2,000 sinks: the milliseconds to read the file and to fill the
// Select Object tree's entries from it.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/select_object_form.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

using namespace modeller;

namespace {

constexpr int kObjects = 2000;
constexpr int kRounds = 10;

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  RegisterParametricKinds();
  common::testing::TempFolder temp("library-select-bench-");
  const std::string file = temp.path() + "/Heatsinks.hdp";
  {
    CObjLib lib(temp.path(), 0);
    lib.New();
    for (int i = 0; i < kObjects; ++i) {
      Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
      sink->SetName("Sink " + std::to_string(i + 1));
      sink->SetHeatSinkType(i % 2 == 0 ? CHeatSinkPinsLayout::kPlateFin : CHeatSinkPinsLayout::kPinFin);
      sink->ResetLayout(nullptr);
      lib.GetRoot()->AddChild(sink.get());
    }
    if (!lib.Save(file)) {
      std::fprintf(stderr, "could not write %s\n", file.c_str());
      return 1;
    }
  }
  std::printf("%d sinks, %.1f MB\n", kObjects, static_cast<double>(std::filesystem::file_size(file)) / 1e6);
  doc_testing::DocFixture f;
  FormHost host;
  host.units = &f.app.Units();
  double read_ms = 0, fill_ms = 0;
  for (int round = 0; round < kRounds; ++round) {
    auto t0 = std::chrono::steady_clock::now();
    CObjLib lib(temp.path(), 0);
    if (!lib.Load(file)) return 1;
    read_ms += Since(t0);
    t0 = std::chrono::steady_clock::now();
    CSelectObjectForm form(host, *lib.GetRoot(), false, nullptr, {});
    form.Open();
    fill_ms += Since(t0);
    if (form.Entries().size() != kObjects + 1u) return 1;
  }
  std::printf("read the file: %.1f ms, fill the tree's entries: %.2f ms (mean of %d)\n", read_ms / kRounds,
              fill_ms / kRounds, kRounds);
  return 0;
}
