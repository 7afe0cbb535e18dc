// The library synchronisation and the power distribution at size: a model of 20,000 blocks made
// from a 500-entry objects library (half of each entry's copies resized), the entries collected and one
// entry's copies listed again; and one power shared out over 5,000 selected plates by their
// areas. The dialog's list controls are not timed here: they need a display.
// Run by hand on an optimised build: modeller_sync_and_share_bench.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/library-sync/library_sync_form.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/multi_edit.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "common/testing/bench_timing.hpp"

namespace {
using Clock = std::chrono::steady_clock;
using namespace modeller;

constexpr int kEntries = 500, kObjects = 20000, kPlates = 5000, kRepeats = 20;

using common::testing::Ms;

template <class Step>
double MeanMs(Step step) {
  return common::testing::MeanMs(kRepeats, step);
}

CCompObj* AddBlock(CGroupObj& parent, const std::string& name, std::uint32_t id, double size_x) {
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  block->SetName(name);
  GUID g{};
  g.Data1 = id;
  block->SetId(g);
  const double size[3] = {size_x, 0.01, 0.01};
  block->SetSize(size);
  parent.AddChild(block.get());
  return block.get();
}

void Synchronisation() {
  CAppContext app;
  CObjLib library{app.TempFolder(), 10};
  app.objectsLibrary = [&library]() -> CObjLib* { return &library; };
  library.New();
  for (int e = 0; e < kEntries; ++e) AddBlock(*library.GetRoot(), "Entry" + std::to_string(e), 1 + e, 0.01);
  CKelviaDoc doc{app};
  doc.InitNewDocument();
  CGroupObj& interior = *doc.GetRoot()->GetInterior();
  for (int i = 0; i < kObjects; ++i)
    AddBlock(interior, "B" + std::to_string(i), 1 + i % kEntries, (i / kEntries) % 2 == 0 ? 0.01 : 0.02);
  if (!doc.BeginLibraryEdit()) {
    std::puts("the library could not be edited");
    return;
  }
  std::size_t listed = 0;
  const double collect = MeanMs([&](int) {
    CChangeObjectsPropertiesDlgForm form(doc, sync_follow_ups::kNone);
    form.Collect();
    listed = form.Entries().size();
    form.Close();
  });
  CChangeObjectsPropertiesDlgForm form(doc, sync_follow_ups::kNone);
  form.Collect();
  std::size_t rows = 0;
  const double refill = MeanMs([&](int i) {
    form.ShowEntry(i % static_cast<int>(form.Entries().size()));
    rows = form.ModelTexts().size();
  });
  form.Close();
  std::printf("synchronisation, %d objects, %d entries: collect %.3f ms (%zu entries listed), "
              "model list refilled %.3f ms (%zu rows)\n",
              kObjects, kEntries, collect, listed, refill, rows);
}

void Distribution() {
  std::vector<Ref<CCompObj>> plates;
  std::vector<PowerShareItem> items;
  for (int i = 0; i < kPlates; ++i) {
    Ref<CCompObj> plate(CreateCompObj(kPropsPLT, kGeomRect));
    plate->Release();
    const double size[3] = {0.01 * (1 + i % 7), 0.01, 0};
    plate->SetSize(size);
    plates.push_back(plate);
  }
  const double share = MeanMs([&](int) {
    items.clear();
    for (const Ref<CCompObj>& plate : plates) {
      static_cast<CProps_PLT*>(plate->GetProps())->heatSource->SetPower(10);
      const CCompGeom* g = plate->GetGeometry();
      items.push_back({plate->GetProps(), g->GetGeomKind(), g->GetSurfaceArea(), g->GetVolume()});
    }
    DistributePower(items);
  });
  std::printf("power distribution over %d plates: %.3f ms\n", kPlates, share);
}

}  // namespace

int main() {
  Synchronisation();
  Distribution();
  return 0;
}
