#include <gtest/gtest.h>
#include <fstream>
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"
#include "modeller/objects/parametric/inclined_block.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/objects/parametric/led.hpp"
namespace modeller {
namespace {
void Write(const char* name, common::Persistent* object) {
  const auto bytes = modeller::testing::Store(object);
  std::ofstream out(std::string("/work/wt-64-param/fuzz/parametric-archive/seeds/") + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
TEST(ZzSeeds, Write) {
  const double size[3] = {0.01, 0.01, 0.004}, at[3] = {0, 0, 0};
  Ref<CGroupObj> group = MakeGroup("Pair", at);
  group->AddChild(MakePart(CreateModelProps(kPropsSBL), kGeomBox, "A", size, at).get());
  Ref<CLedObj> led(new CLedObj);
  led->ResetLayout(nullptr);
  group->AddChild(led.get());
  Ref<CObjArrayObj> array(new CObjArrayObj(group.get()));
  array->ResetLayout(nullptr);
  array->SetParam(59, 0.03);
  Write("objects-array-of-a-group.bin", array.get());
  Ref<CInclinedObj> ramp(new CInclinedObj);
  ramp->ResetLayout(nullptr);
  ramp->Layout()->height = 0.105;
  ramp->ReleaseChildren();
  ramp->Rebuild();
  Write("inclined-block-overshooting.bin", ramp.get());
  Ref<CCrossflowFanObj> fan(new CCrossflowFanObj);
  fan->ResetLayout(nullptr);
  fan->Layout()->topInlet = 0.04;
  fan->Layout()->backInlet = 0.02;
  fan->ReleaseChildren();
  fan->Rebuild();
  Write("crossflow-fan-with-top.bin", fan.get());
}
}  // namespace
}  // namespace modeller
