#include <gtest/gtest.h>

#include <cstring>

#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/porous_planar.hpp"

namespace modeller {
namespace {

TEST(PropsKinds, TableFlagsAndKeywords) {
  int sides = 0, planar = 0;
  for (std::int32_t k = 0; k < kPropsKindCount; ++k) {
    sides += IsEnclosureSidePropsKind(k);
    planar += IsPlanarPropsKind(k);
    EXPECT_NE(IsEnclosureSidePropsKind(k), IsInteriorPropsKind(k)) << GetPropsKindInfo(k).code;
  }
  EXPECT_EQ(sides, 6);
  EXPECT_EQ(planar, 13);
  for (std::int32_t k : {kPropsEWP, kPropsEVT, kPropsEFN, kPropsEOP, kPropsESW, kPropsECY})
    EXPECT_TRUE(IsEnclosureSidePropsKind(k)) << k;
  EXPECT_FALSE(PropsKindHasBit6(kPropsHS3));
  EXPECT_TRUE(PropsKindHasBit6(kPropsSBL));
  EXPECT_EQ(GetPropsKindName(kPropsPPR), "Planar Porous Resistance");
  EXPECT_FALSE(IsInteriorPropsKind(29));
  Ref<CModelProps> hs2(CreateModelProps(kPropsHS2)), hs3(CreateModelProps(kPropsHS3));
  EXPECT_STREQ(GetPropsKindSolverKeyword(hs2.get()), "HSRC");
  EXPECT_STREQ(GetPropsKindSolverKeyword(hs3.get()), "HSRC");
  EXPECT_TRUE(IsHeatSourcePropsKind(hs2.get()));
  EXPECT_TRUE(IsSolverPropsKind(hs3.get()));
  EXPECT_EQ(CreateModelProps(29), nullptr);
  EXPECT_EQ(CreateModelProps(-1), nullptr);
  for (std::int32_t k : {kPropsHS3, kPropsPPR, kPropsHS2}) {
    Ref<CModelProps> set(CreateModelProps(k));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetKind(), k);
  }
}

TEST(PropsBase, CloneIsEqualCopyFromIgnoresOtherKinds) {
  Ref<CProps_PPR> ppr(new CProps_PPR);
  ppr->objectType = CProps_PPR::kGrille;
  ppr->heatSource->SetPower(3);
  Ref<CModelProps> clone(ppr->Clone());
  EXPECT_TRUE(clone->IsEqual(*ppr));
  EXPECT_NE(clone->serial(), ppr->serial());
  EXPECT_NE(static_cast<CProps_PPR*>(clone.get())->heatSource.get(), ppr->heatSource.get());
  Ref<CProps_HS2> hs(new CProps_HS2(5.0));
  const double before = ppr->thickness;
  ppr->CopyFrom(*hs);
  EXPECT_EQ(ppr->thickness, before);
  EXPECT_FALSE(hs->IsEqual(*ppr));
  EXPECT_FALSE(ppr->IsEqual(*hs));
}

TEST(PropsBase, RadiatingAndNonRadiatingSheetsDifferBothWays) {
  Ref<CProps_PPR> a(new CProps_PPR), b(new CProps_PPR);
  b->DisableRadiation();
  EXPECT_FALSE(a->IsEqual(*b));
  EXPECT_FALSE(b->IsEqual(*a));
  EXPECT_TRUE(HasSurfaceProp(a.get()));
  EXPECT_FALSE(HasSurfaceProp(b.get()));
  EXPECT_TRUE(HasPowerProp(a.get()));
  EXPECT_TRUE(HasThicknessProp(a.get()));
  EXPECT_EQ(Ref<CModelProps>(new CModelProps)->GetMaxTableSize(), 1);
}

TEST(PropViews, ArrayDrivesEveryValue) {
  double a = 1, b = 2;
  CScalarPropArrayImpl empty;
  EXPECT_EQ(empty.Get(), 0.0);
  empty.Set(5);
  Ref<common::ObjRefCounterImpl<IScalarProp>> array(new CScalarPropArrayImpl);
  auto* impl = static_cast<CScalarPropArrayImpl*>(array.get());
  impl->Add(new CScalarPropImpl(&a));
  impl->Add(new CScalarPropImpl(&b));
  impl->Add(nullptr);
  array->Set(7);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(array->Get(), 7);
}

}  // namespace
}  // namespace modeller
