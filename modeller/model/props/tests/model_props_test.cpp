#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/props/porous_planar.hpp"

namespace modeller {
namespace {

// The kinds that let air in answer for their inflow's turbulence and their gauge pressure with
// their own values; a fan answers whether it works and whether its flow follows a table; every
// other kind answers none.
TEST(PropsKinds, EachKindAnswersTheFlowQuestionsWithItsOwnValues) {
  const std::vector<std::int32_t> inflow{kPropsEOP, kPropsEVT, kPropsFAN, kPropsEFN, kPropsFSR};
  const std::vector<std::int32_t> gauged{kPropsEOP, kPropsEVT, kPropsEFN};
  const std::vector<std::int32_t> arrows{kPropsFAN, kPropsEFN, kPropsFSR};
  const auto in = [](const std::vector<std::int32_t>& kinds, std::int32_t k) {
    return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
  };
  for (std::int32_t k = 0; k < kPropsKindCount; ++k) {
    Ref<CModelProps> set(CreateModelProps(k));
    if (!set) continue;
    SCOPED_TRACE(GetPropsKindInfo(k).code);
    double viscosity = -1, intensity = -1;
    EXPECT_EQ(set->GetInflowTurbulence(viscosity, intensity), in(inflow, k));
    EXPECT_EQ(set->GetGaugePressure() != nullptr, in(gauged, k));
    const auto* fan = dynamic_cast<const CProps_FANx*>(set.get());
    EXPECT_EQ(set->IsWorkingFan(), fan != nullptr && fan->IsWorking());
    EXPECT_FALSE(set->HasDependentFlowRate());
    EXPECT_EQ(set->GetFlowArrow() != nullptr, in(arrows, k));
    if (k != kPropsFSR) EXPECT_EQ(set->GetSpecifiedFlow(), 0.0);
    if (k != kPropsEWP) EXPECT_EQ(set->GetHeatFlux(), nullptr);
  }
  // A flow source gives the flow of its own type; a wall patch its flux only when it holds one.
  CProps_FSR by_volume, by_mass;
  by_volume.flowType = 0, by_volume.volumeFlowRate = 0.5, by_volume.massFlowRate = 2;
  by_mass.flowType = 1, by_mass.volumeFlowRate = 0.5, by_mass.massFlowRate = 2;
  EXPECT_EQ(by_volume.GetSpecifiedFlow(), 0.5);
  EXPECT_EQ(by_mass.GetSpecifiedFlow(), 2.0);
  EXPECT_EQ(by_mass.GetFlowArrow(), by_mass.direction);
  CProps_EWP patch;
  for (std::int32_t type : {CProps_EWP::kTemperature, CProps_EWP::kHtc, CProps_EWP::kPower}) {
    patch.wallType = type;
    EXPECT_EQ(patch.GetHeatFlux(), nullptr) << type;
  }
  patch.wallType = CProps_EWP::kHeatFlux;
  EXPECT_EQ(patch.GetHeatFlux(), &patch.heatFlux);
  // Each answer is the set's own field, not a copy of a default.
  CProps_FSR source;
  source.turbulentViscosity = 0.25, source.turbulenceIntensity = 0.125;
  double viscosity = 0, intensity = 0;
  ASSERT_TRUE(source.GetInflowTurbulence(viscosity, intensity));
  EXPECT_EQ(viscosity, 0.25);
  EXPECT_EQ(intensity, 0.125);
  CProps_EVT vent;
  vent.turbulentViscosity = 0.5, vent.turbulenceLevel = 0.0625;
  ASSERT_TRUE(vent.GetInflowTurbulence(viscosity, intensity));
  EXPECT_EQ(viscosity, 0.5);
  EXPECT_EQ(intensity, 0.0625);
  EXPECT_EQ(vent.GetGaugePressure(), &vent.gaugePressure);
  CProps_EOP open;
  EXPECT_EQ(open.GetGaugePressure(), &open.gaugePressure);
  CProps_EFN enclosure_fan;
  EXPECT_EQ(enclosure_fan.GetGaugePressure(), &enclosure_fan.gaugePressure);
  CProps_FAN fan;
  fan.turbulentViscosity = 0.75, fan.turbulenceLevel = 0.03125;
  ASSERT_TRUE(fan.GetInflowTurbulence(viscosity, intensity));
  EXPECT_EQ(viscosity, 0.75);
  EXPECT_EQ(intensity, 0.03125);
  Ref<CPieceLinearFunc> curve(new CPieceLinearFunc);
  curve->Add(0, 0.1);
  curve->Add(10, 0.2);
  fan.flowRate.SetDependenceFunc(curve.get());
  EXPECT_TRUE(fan.HasDependentFlowRate());
  EXPECT_TRUE(fan.IsWorkingFan());  // a curve of flows blows
  fan.failedFan = 1;
  EXPECT_FALSE(fan.IsWorkingFan());
}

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

// Every parameter a set of any kind answers, in any of its choices tried here, has its row in
// the kind's table, and every row names a category of the units table by the category's name.
TEST(ParamTables, EveryAnsweredParameterHasItsRowAndUnit) {
  testing::FakeDocument doc;
  doc.has_package = true;
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    Ref<CModelProps> set(CreateModelProps(kind));
    ASSERT_TRUE(set) << kind;
    set->SetOwner(&doc);
    std::vector<Ref<CModelProps>> variants{set};
    if (auto* wall = dynamic_cast<CProps_EWP*>(set.get())) {
      for (auto type : {CProps_EWP::kTemperature, CProps_EWP::kHeatFlux, CProps_EWP::kPower}) {
        Ref<CProps_EWP> other(static_cast<CProps_EWP*>(wall->Clone()));
        other->wallType = type;
        other->SetOwner(&doc);
        variants.emplace_back(other.get());
      }
    }
    for (const Ref<CModelProps>& v : variants)
      for (std::int32_t id = 0; id <= 80; ++id) {
        double value = 0.0;
        if (v->IsParamSupported(id) || v->GetParam(id, value) != 0) {
          EXPECT_NE(FindKindParam(kind, id), nullptr) << GetPropsKindInfo(kind).code << " answers " << id;
        }
      }
  }
  const std::pair<std::int32_t, const char*> units[] = {
      {unit_categories::kAngularVelocity, "Angular Velocity"}, {unit_categories::kArea, "Area"},
      {unit_categories::kHeatFlux, "Heat Flux"}, {unit_categories::kHeatTransferCoefficient, "Heat Transfer Coefficient"},
      {unit_categories::kPower, "Power"}, {unit_categories::kPressure, "Pressure"},
      {unit_categories::kResistivity, "Resistivity"}, {unit_categories::kTemperature, "Temperature"},
      {unit_categories::kThermalConductivity, "Thermal Conductivity"},
      {unit_categories::kThermalResistance, "Thermal Resistance"}, {unit_categories::kVelocity, "Velocity"},
      {unit_categories::kVolumetricFlowRate, "Volumetric Flow Rate"}, {unit_categories::kCurrent, "Current"}};
  const std::vector<common::CUnitsCategory> table = common::BuiltInUnitCategories();
  for (const auto& [index, name] : units) {
    ASSERT_LT(static_cast<std::size_t>(index), table.size());
    EXPECT_EQ(table[static_cast<std::size_t>(index)].name, name);
  }
  EXPECT_EQ(FindKindParam(kPropsEFN, param_ids::kAmbientPressure)->unit, unit_categories::kPressure);
  EXPECT_STREQ(FindKindParam(kPropsEWP, param_ids::kHeatTransferCoefficient)->name, "Heat transfer coefficient");
  EXPECT_TRUE(GetKindParams(kPropsKindCount).empty());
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
