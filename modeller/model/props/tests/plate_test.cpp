#include <gtest/gtest.h>

#include <memory>

#include "modeller/model/materials/materials_container.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/old_record_writer.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::Store;

testing::OldRecordWriter OldPlateWriter(std::uint32_t schema) { return {"CProps_PLT", schema, schema >= 2}; }

TEST(Plate, RoundTripsDefaultsAndPopulated) {
  Ref<CProps_PLT> plate(new CProps_PLT);
  for (int pass = 0; pass < 2; ++pass) {
    const auto bytes = Store(plate.get());
    Ref<CProps_PLT> back = Load<CProps_PLT>(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsEqual(*plate));
    EXPECT_EQ(Store(back.get()), bytes);
    plate->thermalModel = CProps_PLT::kColdPlate;
    plate->thickness = 0.002;
    plate->conductivity[2] = 0.5;
    plate->flowRate = 1e-5;
    plate->roughnessMinus = 0.003;
    plate->emissivityPlus = 0.2;
    plate->radiationEnabled = 0;
    plate->heatSource->SetPower(4);
  }
}

TEST(Plate, InPlaneConductivityStaysOneValue) {
  // Stored (1, 5, 2) by a file of the current schema loads as (1, 1, 2).
  Ref<CProps_PLT> plate(new CProps_PLT);
  plate->conductivity[0] = 1;
  plate->conductivity[1] = 5;
  plate->conductivity[2] = 2;
  Ref<CProps_PLT> back = Load<CProps_PLT>(Store(plate.get()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->conductivity[0], 1);
  EXPECT_EQ(back->conductivity[1], 1);
  EXPECT_EQ(back->conductivity[2], 2);
  // Parameters move x and y together, so nothing is lost on the next save.
  const struct {
    double k[3];
    std::int32_t id;
    double value;
    std::int32_t answer;
    double expected[3];
  } cases[] = {
      {{2, 2, 2}, 10, 3, 1, {3, 3, 3}},   {{2, 2, 0.5}, 10, 3, 1, {3, 3, 0.5}}, {{2, 2, 0.5}, 11, 4, 1, {4, 4, 0.5}},
      {{2, 2, 0.5}, 12, 1, 1, {2, 2, 1}}, {{2, 2, 0.5}, 11, -1, 0, {2, 2, 0.5}}, {{2, 2, 0.5}, 13, 1, 0, {2, 2, 0.5}},
  };
  for (const auto& c : cases) {
    CProps_PLT p;
    for (int i = 0; i < 3; ++i) p.conductivity[i] = c.k[i];
    EXPECT_EQ(p.SetParam(c.id, c.value), c.answer) << c.id;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.conductivity[i], c.expected[i]) << c.id << " axis " << i;
    Ref<CProps_PLT> reloaded = Load<CProps_PLT>(Store(&p));
    EXPECT_TRUE(reloaded->IsEqual(p));
  }
  CProps_PLT iso;
  EXPECT_FALSE(iso.IsParamSupported(11));
  EXPECT_TRUE(iso.IsParamSupported(10));
}

TEST(Plate, OlderSchemas) {
  // Schema 5: a time table of power gives mode 2; (1, 5, 2) gives (1, 1, 2).
  CDependentPropImpl table;
  auto* f = new CPieceLinearFunc;
  f->Add(0, 1);
  f->Add(10, 2);
  table.SetDependenceFunc(f);
  auto s5 = OldPlateWriter(5).F64(0.002).I32(1).Dep(300).F64(1).F64(5).F64(2).Dep(table).F64(280).F64(0.1).F64(2e-6)
                .F64(0.8).F64(0.7).F64(0.01).F64(0.02).I32(1).F64(0.6).Bytes();
  Ref<CProps_PLT> p5 = Load<CProps_PLT>(s5);
  ASSERT_TRUE(p5);
  EXPECT_EQ(p5->conductivity[1], 1);
  EXPECT_EQ(p5->conductivity[2], 2);
  EXPECT_EQ(p5->heatSource->powerMode, CProps_HSx::kTime);
  EXPECT_EQ(p5->flowRate, 2e-6);
  EXPECT_EQ(p5->emissivityMinus, 0.7);
  EXPECT_EQ(p5->solarAbsorptivity, 0.6);
  auto s5c = OldPlateWriter(5).F64(0.002).I32(1).Dep(300).F64(1).F64(1).F64(2).Dep(3).F64(280).F64(0.1).F64(2e-6)
                 .F64(0.8).F64(0.7).F64(0.01).F64(0.02).I32(1).F64(0.6).Bytes();
  Ref<CProps_PLT> p5c = Load<CProps_PLT>(s5c);
  EXPECT_EQ(p5c->heatSource->powerMode, CProps_HSx::kConstant);
  EXPECT_EQ(p5c->heatSource->tempPower.GetIndependentValue(), 3);
  // Schema 0: no base record, one-double forms, cold-plate defaults, radiation on.
  auto s0 = OldPlateWriter(0).F64(0.002).I32(0).F64(310).F64(3).F64(3).F64(1).F64(2).F64(0.8).F64(0.7).F64(0.01)
                .F64(0.02).Bytes();
  Ref<CProps_PLT> p0 = Load<CProps_PLT>(s0);
  ASSERT_TRUE(p0);
  EXPECT_EQ(p0->specifiedTemperature.GetIndependentValue(), 310);
  EXPECT_EQ(p0->flowRate, 5e-6);
  EXPECT_EQ(p0->radiationEnabled, 1);
  EXPECT_EQ(p0->solarAbsorptivity, 0.9);
  EXPECT_EQ(p0->heatSource->timePower.GetIndependentValue(), 2);
  for (std::size_t n = 0; n < s5.size(); ++n)
    EXPECT_THROW(Load<CProps_PLT>(std::span<const std::uint8_t>(s5.data(), n)), common::ArchiveError) << n;
}

TEST(Plate, UpsideDownCopySwapsSidesAndRadiationSwitch) {
  CProps_PLT plate;
  plate.roughnessPlus = 1;
  plate.roughnessMinus = 2;
  plate.emissivityPlus = 0.3;
  plate.emissivityMinus = 0.4;
  CTransform flipped;
  flipped.Rot.sign = {1, -1, -1};
  Ref<CModelProps> copy;
  ASSERT_TRUE(plate.CreateSolverCopy(nullptr, flipped, 1.0, copy));
  auto* c = static_cast<CProps_PLT*>(copy.get());
  EXPECT_EQ(c->roughnessPlus, 2);
  EXPECT_EQ(c->emissivityPlus, 0.4);
  CTransform upright;
  ASSERT_TRUE(plate.CreateSolverCopy(nullptr, upright, 1.0, copy));
  EXPECT_EQ(static_cast<CProps_PLT*>(copy.get())->roughnessPlus, 1);
  SurfaceView view;
  EXPECT_TRUE(plate.GetSurface(view));
  plate.DisableRadiation();
  EXPECT_FALSE(plate.GetSurface(view));
}

TEST(Plate, MaterialNameLeavesDensityOut) {
  std::unique_ptr<CMaterialsContainer> catalogue(CMaterialsContainer::CreateDefault());
  SetMaterialLists(catalogue.get(), nullptr);
  CProps_PLT plate;
  plate.conductivity[0] = plate.conductivity[1] = plate.conductivity[2] = 225.94;
  EXPECT_EQ(plate.GetMaterialName(), "Aluminum");
  plate.thermalModel = CProps_PLT::kSpecifiedTemperature;
  EXPECT_EQ(plate.GetMaterialName(), "");
  SetMaterialLists(nullptr, nullptr);
}

}  // namespace
}  // namespace modeller
