// A project of 20,000 components in 200 groups (the property kinds in turn): the time and rate
// of saving it, opening it again and taking one edit's undo snapshot. Run by hand on an
// optimised build; not a test.
#include <chrono>
#include <cstdio>

#include "common/files/file_ops.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace {
using Clock = std::chrono::steady_clock;
using namespace modeller;

constexpr int kGroups = 200, kPerGroup = 100;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void Report(const char* what, double ms, std::uint64_t bytes) {
  std::printf("%-14s %9.1f ms  %8.2f MB  %8.1f MB/s\n", what, ms, bytes / 1e6, bytes / 1e6 / (ms / 1e3));
}
}  // namespace

int main() {
  CAppContext app;
  CKelviaDoc doc(app);
  doc.InitNewDocument();
  std::vector<std::int32_t> kinds;
  for (std::int32_t k = 0; k < kPropsKindCount; ++k) {
    CModelProps* probe = CreateModelProps(k);
    if (probe == nullptr) continue;
    delete probe;
    kinds.push_back(k);
  }
  int n = 0;
  {
    for (int g = 0; g < kGroups; ++g) {
      Ref<CGroupObj> group(new CGroupObj);
      group->SetName("Group " + std::to_string(g));
      for (int i = 0; i < kPerGroup; ++i, ++n) {
        Ref<CCompObj> comp(CreateCompObj(kinds[static_cast<std::size_t>(n) % kinds.size()], kGeomBox));
        comp->Release();
        comp->SetName("C" + std::to_string(n));
        group->AddChild(comp.get());
      }
      doc.GetRoot()->GetInterior()->AddChild(group.get());
    }
  }
  std::printf("%d components of %zu kinds in %d groups\n", n, kinds.size(), kGroups);
  const std::string path = app.TempFolder() + "bench.hcb";
  auto t0 = Clock::now();
  if (!StoreDocumentToFile(doc, path)) return 1;
  auto t1 = Clock::now();
  const std::uint64_t size = common::GetFileSize64(path);
  Report("save", Ms(t0, t1), size);
  CKelviaDoc opened(app);
  t0 = Clock::now();
  if (!LoadDocumentFromFile(opened, path)) return 1;
  t1 = Clock::now();
  Report("load", Ms(t0, t1), size);
  t0 = Clock::now();
  opened.BeginHistoryStep(false);
  opened.GetRoot()->GetInterior()->GetChildAt(0)->SetName("Edited");
  opened.EndHistoryStep(true);
  t1 = Clock::now();
  Report("undo snapshot", Ms(t0, t1), size);
  return 0;
}
