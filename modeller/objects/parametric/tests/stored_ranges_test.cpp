// The parametric kinds' stored sizes and values (hollow box, axial fan, radial heat sink, LED,
// blower and its housing, crossflow fan, inclined block, imported body, both arrays):
// each at the edge of its range reads, just past it the object is refused naming it and the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/inclined_block.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"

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

void SetCurve(CDependentPropImpl& value, std::initializer_list<std::pair<double, double>> points) {
  Ref<CPieceLinearFunc> table(new CPieceLinearFunc);
  for (const auto& [argument, result] : points) table->Add(argument, result);
  value.SetDependenceFunc(table.get());
}

// An objects array over a small block, changed by `change`.
common::Ref<common::CObjBase> MadeArray(void (*change)(CObjArrayLayout&)) {
  const double size[3] = {0.01, 0.01, 0.004}, at[3] = {0, 0, 0};
  Ref<CCompObj> block = MakePart(CreateModelProps(kPropsSBL), kGeomBox, "U7", size, at);
  Ref<CObjArrayObj> array(new CObjArrayObj(block.get()));
  array->SetName("Part 7");
  array->ResetLayout(nullptr);
  change(*array->Layout());
  return common::Ref<common::CObjBase>(array.get());
}

// A 1 cm imported cube, its stored layout changed by `change`.
common::Ref<common::CObjBase> MadeImport(void (*change)(CImportObjLayout&)) {
  Ref<CImportObj> body(new CImportObj);
  body->SetName("Part 7");
  ImportedMesh mesh = parametric_testing::BoxMesh(10, 10, 10);
  mesh.importMode = CImportObjLayout::kBoundsOnlyMode;
  const double none[3] = {0, 0, 0};
  body->SetImportedGeometry(mesh, none, 0 /* mm */, false);
  change(*body->Layout());
  return common::Ref<common::CObjBase>(body.get());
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
      {"LED voltage by rising current",
       [] { return Made<CLedObj, CLedLayout>([](auto& l) { SetCurve(l.voltage, {{0.05, 2.8}, {0.1, 2.9}}); }); },
       nullptr},
      {"LED voltage with the current going back",
       [] { return Made<CLedObj, CLedLayout>([](auto& l) { SetCurve(l.voltage, {{0.1, 2.9}, {0.05, 2.8}}); }); },
       "Voltage (table) argument 0.05 is below the argument 0.1 before it"},
      {"LED negative resistance", [] { return Made<CLedObj, CLedLayout>([](auto& l) { l.rJunctionCase = -5; }); },
       "Junction to case resistance -5 is outside 0 .. 1e+12"},
      {"blower 1e4 m long",
       [] { return Made<CBlowerObj, CBlowerObjLayout>([](auto& l) { l.shape.length = 1e4; }); }, nullptr},
      {"blower housing -1 cm thick",
       [] { return Made<CBlowerObj, CBlowerObjLayout>([](auto& l) { l.shape.thickness = -0.01; }); },
       "Thickness -0.01 is outside 0 .. 10000"},
      {"blower inlet 1e300",
       [] { return Made<CBlowerObj, CBlowerObjLayout>([](auto& l) { l.shape.inletDiameter = 1e300; }); },
       "Inlet diameter 1e+300 is outside 0 .. 10000"},
      {"crossflow fan 1e4 m deep",
       [] { return Made<CCrossflowFanObj, CCrossflowFanLayout>([](auto& l) { l.size[2] = 1e4; }); }, nullptr},
      {"crossflow fan -1 mm",
       [] { return Made<CCrossflowFanObj, CCrossflowFanLayout>([](auto& l) { l.size[1] = -0.001; }); },
       "Size Y -0.001 is outside 0 .. 10000"},
      {"crossflow fan front inlet 1e300",
       [] { return Made<CCrossflowFanObj, CCrossflowFanLayout>([](auto& l) { l.frontInlet = 1e300; }); },
       "Front inlet 1e+300 is outside 0 .. 10000"},
      {"inclined block 1e4 m high",
       [] { return Made<CInclinedObj, CInclinedObjLayout>([](auto& l) { l.height = 1e4; }); }, nullptr},
      {"inclined block -2 mm thick",
       [] { return Made<CInclinedObj, CInclinedObjLayout>([](auto& l) { l.thickness = -0.002; }); },
       "Thickness -0.002 is outside 0 .. 10000"},
      {"array pitch -1e4 m", [] { return MadeArray([](auto& l) { l.pitch[0] = -1e4; }); }, nullptr},
      {"array pitch 1e300", [] { return MadeArray([](auto& l) { l.pitch[2] = 1e300; }); },
       "Pitch Z 1e+300 is outside -10000 .. 10000"},
      {"array count -3", [] { return MadeArray([](auto& l) { l.counts[1] = -3; }); },
       "Count Y -3 is outside 0 .. 1e+06"},
      {"components array element 1e300",
       [] { return Made<CCompArrayObj, CCompArrayLayout>([](auto& l) { l.elementSize[0] = 1e300; }); },
       "Element size X 1e+300 is outside 0 .. 10000"},
      {"components array pitch -1e5",
       [] { return Made<CCompArrayObj, CCompArrayLayout>([](auto& l) { l.pitch[1] = -1e5; }); },
       "Pitch Y -100000 is outside -10000 .. 10000"},
      {"imported body at 1e4 m", [] { return MadeImport([](auto& l) { l.faces[0].v[0][0] = 1e4; }); }, nullptr},
      {"imported body point 1e300", [] { return MadeImport([](auto& l) { l.faces[3].v[1][2] = -1e300; }); },
       "Coordinate -1e+300 is outside -10000 .. 10000"},
      {"imported body bounds 1e300", [] { return MadeImport([](auto& l) { l.bounds.xmax = 1e300; }); },
       "Coordinate 1e+300 is outside -10000 .. 10000"},
      {"imported body step -1", [] { return MadeImport([](auto& l) { l.resolution[1] = -1; }); },
       "Resolution -1 is outside 0 .. 10000"},
      {"imported body grid line 1e300",
       [] { return MadeImport([](auto& l) { l.gridLines[0] = {0.0, 1e300}; }); },
       "Grid line 1e+300 is outside -10000 .. 10000"},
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
