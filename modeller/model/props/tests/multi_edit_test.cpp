#include <gtest/gtest.h>

#include <vector>

#include "modeller/model/props/multi_edit.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {
namespace multi_edit_test {

double Power(CModelProps& set) {
  CDependentPropImpl* power = nullptr;
  return set.GetPower(power) ? power->GetIndependentValue() : -1;
}

// One typed power over two components: by volume for boxes, by area for flat shapes; a total of
// 0 leaves every power as it was.
TEST(MultiEditTest, APowerIsSharedByVolumeOrByAreaAndNotAtAllWithoutEither) {
  struct Case {
    const char* name;
    std::int32_t geometry;
    double measures[2];
    double shares[2];
    int given;
  };
  const Case cases[] = {
      {"boxes of volumes 1 and 3", 1, {1, 3}, {0.25, 0.75}, 2},
      {"rectangles of areas 1 and 3", 0, {1, 3}, {0.25, 0.75}, 2},
      {"baffles of areas 2 and 2", 2, {2, 2}, {0.5, 0.5}, 2},
      {"flat boxes of area 0", 4, {0, 0}, {1, 1}, 0},
  };
  for (const Case& k : cases) {
    CProps_PLT a, b;
    a.heatSource->SetPower(1);
    b.heatSource->SetPower(1);
    const bool by_area = k.geometry != 1;
    // The other measure is a decoy: the geometry's kind says which counts.
    const PowerShareItem items[] = {
        {&a, k.geometry, by_area ? k.measures[0] : 7, by_area ? 7 : k.measures[0]},
        {&b, k.geometry, by_area ? k.measures[1] : 9, by_area ? 9 : k.measures[1]},
    };
    EXPECT_EQ(DistributePower(items), k.given) << k.name;
    EXPECT_DOUBLE_EQ(Power(a), k.shares[0]) << k.name;
    EXPECT_DOUBLE_EQ(Power(b), k.shares[1]) << k.name;
  }
}

// The multi-object dialog: a kind with its own gives back the state its user set, one without
// runs its modal dialog and keeps the state; Cancel gives 0; a kind without a dialog says no.
TEST(MultiEditTest, EditSelectedRunsTheKindsDialogForSeveral) {
  CProps_PLT plate;
  CProps_SBL block;
  CProps_NUL empty;
  EXPECT_FALSE(CanEditSelected(plate));  // nothing registered yet
  std::int32_t out = 5;
  EXPECT_FALSE(EditSelected(plate, nullptr, 1, out, nullptr));
  EXPECT_EQ(out, 0);

  bool answer = true;
  const CCompObj* seen = reinterpret_cast<const CCompObj*>(1);
  PropsKindHooks plates;
  plates.edit_selected = [&](CModelProps&, IModelDocument*, std::int32_t in, std::int32_t& result, CParentWindow*) {
    result = in == 0 ? 1 : 0;  // the user flips the switch
    return answer;
  };
  PropsKindHooks blocks;
  blocks.edit_properties = [&](CModelProps&, CCompObj* comp, IModelDocument*, CParentWindow*) {
    seen = comp;
    return answer;
  };
  RegisterPropsKindHooks(kPropsPLT, plates);
  RegisterPropsKindHooks(kPropsSBL, blocks);

  EXPECT_TRUE(CanEditSelected(plate));
  EXPECT_TRUE(EditSelected(plate, nullptr, 0, out, nullptr));
  EXPECT_EQ(out, 1);
  EXPECT_TRUE(EditSelected(block, nullptr, 1, out, nullptr));
  EXPECT_EQ(out, 1);
  EXPECT_EQ(seen, nullptr);  // no one object: the set alone
  answer = false;
  EXPECT_FALSE(EditSelected(plate, nullptr, 0, out, nullptr));
  EXPECT_EQ(out, 0);
  EXPECT_FALSE(CanEditSelected(empty));

  RegisterPropsKindHooks(kPropsPLT, {});
  RegisterPropsKindHooks(kPropsSBL, {});
}

}  // namespace multi_edit_test
}  // namespace modeller
