#include <gtest/gtest.h>

#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::Store;

// All 29 kinds, on every geometry the kind table allows: created, archived in a
// container, reloaded and equal in set, geometry, name, flags, placement and id.
TEST(KindTable, EveryKindOnEveryAllowedGeometryReloadsEqual) {
  int pairs = 0;
  EXPECT_EQ(CreateModelProps(-1), nullptr);
  EXPECT_EQ(CreateModelProps(kPropsKindCount), nullptr);
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    Ref<CModelProps> probe(CreateModelProps(kind));
    ASSERT_TRUE(probe) << "kind " << kind;
    EXPECT_EQ(probe->GetKind(), kind);
    int allowed = 0;
    for (std::int32_t geom = 0; geom <= 12; ++geom) {
      if (GetCompKindGeomImage(kind, geom) < 0) continue;
      ++allowed;
      Ref<CContainerObj> box(new CContainerObj);
      Ref<CCompObj> comp(CreateCompObj(kind, geom));
      ASSERT_TRUE(comp) << kind << "/" << geom;
      comp->Release();
      comp->SetName("Part " + std::to_string(kind) + "-" + std::to_string(geom));
      comp->SetFlags(0x2 | 0x20, 0);
      comp->Transform().Trans = {0.1, 0.2, 0.3};
      box->AddChild(comp.get());
      const auto bytes = Store(box.get());
      Ref<CContainerObj> back = Load<CContainerObj>(bytes);
      ASSERT_TRUE(back) << kind << "/" << geom;
      ASSERT_EQ(back->GetChildCount(), 1);
      CCompObj* loaded = back->GetChildAt(0)->AsCompObj();
      ASSERT_NE(loaded, nullptr);
      EXPECT_TRUE(loaded->GetProps()->IsEqual(*comp->GetProps())) << kind << "/" << geom;
      EXPECT_EQ(loaded->GetGeometry()->GetGeomKind(), geom);
      EXPECT_EQ(loaded->GetName(), comp->GetName());
      EXPECT_EQ(loaded->GetFlags(), comp->GetFlags());
      EXPECT_EQ(loaded->Transform().Trans, comp->Transform().Trans);
      EXPECT_EQ(loaded->GetId(), comp->GetId());
      EXPECT_EQ(Store(back.get()), bytes) << kind << "/" << geom;
      ++pairs;
    }
    EXPECT_GT(allowed, 0) << "kind " << kind << " has no geometry";
  }
  EXPECT_GE(pairs, kPropsKindCount);
}

}  // namespace
}  // namespace modeller
