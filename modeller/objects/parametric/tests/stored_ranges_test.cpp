// The parametric kinds' stored sizes and values (hollow box, axial fan, radial heat sink, LED):
// each at the edge of its range reads, just past it the object is refused naming it and the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"

namespace modeller::stored_ranges_test {

// A new object of the kind with its default layout, changed by `change`, named "Part 7".
template <class Obj, class Layout>
common::Ref<common::CObjBase> Made(void (*change)(Layout&)) {
  common::Ref<Obj> obj(new Obj);
  obj->SetName("Part 7");
  obj->ResetLayout(nullptr);
  change(*obj->Layout());
  return common::Ref<common::CObjBase>(obj.get());
}

struct Case {
  const char* what;
  std::function<common::Ref<common::CObjBase>()> make;
  const char* refused;  // null: at the edge, reads
};

TEST(ParametricStoredRanges, EachKindAtItsEdgesReadsAndPastThemIsRefusedNamingTheField) {
  const Case cases[] = {
      {"box 1e4 m", [] { return Made<CHollowBoxObj, CHollowBoxLayout>([](auto& l) { l.outerSize[0] = 1e4; }); },
       nullptr},
      {"box -1 mm", [] { return Made<CHollowBoxObj, CHollowBoxLayout>([](auto& l) { l.outerSize[1] = -0.001; }); },
       "Size Y -0.001 is outside 0 .. 10000"},
      {"box wall 1e300",
       [] {
         return Made<CHollowBoxObj, CHollowBoxLayout>([](auto& l) {
           l.sameForAllWalls = 0;
           l.wallThickness[2] = 1e300;
         });
       },
       "Wall thickness 3 1e+300 is outside 0 .. 10000"},
      {"fan tilted a turn",
       [] { return Made<CFanHubShroudObj, CFanHubShroudLayout>([](auto& l) { l.inclineAngle = -6.283185307179586; }); },
       nullptr},
      {"fan hub -2 cm",
       [] { return Made<CFanHubShroudObj, CFanHubShroudLayout>([](auto& l) { l.hubDiameter = -0.02; }); },
       "Hub diameter -0.02 is outside 0 .. 10000"},
      {"radial sink cells 1e3",
       [] { return Made<CRadialHeatSinkObj, CRadialHeatSinkLayout>([](auto& l) { l.cellsBetweenFins = 1000; }); },
       nullptr},
      {"radial sink cells -1",
       [] { return Made<CRadialHeatSinkObj, CRadialHeatSinkLayout>([](auto& l) { l.cellsAlongDiameter = -1; }); },
       "Cells along diameter -1 is outside 0 .. 1000"},
      {"radial sink fin 1e300 thick",
       [] { return Made<CRadialHeatSinkObj, CRadialHeatSinkLayout>([](auto& l) { l.finThickness = 1e300; }); },
       "Fin thickness 1e+300 is outside 0 .. 10000"},
      {"LED at full efficiency", [] { return Made<CLedObj, CLedLayout>([](auto& l) { l.efficiency = 100; }); }, nullptr},
      {"LED past full efficiency", [] { return Made<CLedObj, CLedLayout>([](auto& l) { l.efficiency = 100.5; }); },
       "Efficiency 100.5 is outside 0 .. 100"},
      {"LED negative resistance", [] { return Made<CLedObj, CLedLayout>([](auto& l) { l.rJunctionCase = -5; }); },
       "Junction to case resistance -5 is outside 0 .. 1e+12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const common::Ref<common::CObjBase> obj = c.make();
    const std::vector<std::uint8_t> stored = modeller::testing::Store(obj.get());
    if (c.refused == nullptr) {
      EXPECT_NE(modeller::testing::LoadAny(stored).get(), nullptr);
      continue;
    }
    try {
      modeller::testing::LoadAny(stored);
      ADD_FAILURE() << "read";
    } catch (const common::ArchiveError& e) {
      EXPECT_EQ(common::RefusalText(e), std::string("Object \"Part 7\": ") + c.refused);
    }
  }
}

}  // namespace modeller::stored_ranges_test
