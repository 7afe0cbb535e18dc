#include <gtest/gtest.h>

#include <memory>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/materials/materials_container.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/testing/old_record_writer.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::Store;

// A solid block record of an older schema (no base record before schema 2).
testing::OldRecordWriter OldBlockWriter(std::uint32_t schema) { return {"CProps_SBL", schema, schema >= 2}; }

TEST(SolidBlock, DefaultsAndRoundTrips) {
  Ref<CProps_SBL> block(new CProps_SBL);
  EXPECT_EQ(block->blockType, 1);
  EXPECT_EQ(block->conductivity[2], 167.473);
  EXPECT_EQ(block->density.GetIndependentValue(), 2702.31);
  EXPECT_EQ(block->heatCapacity.GetIndependentValue(), 879.265);
  EXPECT_EQ(block->maxTemperature, 573.15);
  auto bytes = Store(block.get());
  Ref<CProps_SBL> back = Load<CProps_SBL>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*block));
  EXPECT_EQ(Store(back.get()), bytes);

  // Populated: every member away from its default; the first trailing member loads as 0.
  block->blockType = 2;
  block->conductivity[1] = 3;
  auto* curve = new CPieceLinearFunc;
  curve->Add(300, 150);
  curve->Add(400, 140);
  block->conductivityCurve.SetDependenceFunc(curve);
  block->density = CDependentPropImpl(1000);
  block->inletTemperature = 300;
  block->resistorType = 2;
  block->junctionSide = 4;
  block->maxTemperature = 400;
  block->heatSource->SetPower(12);
  block->extraSwitch = 7;
  block->extraValue = 100;
  bytes = Store(block.get());
  back = Load<CProps_SBL>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->extraSwitch, 0);
  EXPECT_EQ(back->extraValue, 100);
  EXPECT_FALSE(back->IsEqual(*block));
  block->extraSwitch = 0;
  EXPECT_TRUE(back->IsEqual(*block));
  EXPECT_EQ(Store(back.get()), Store(block.get()));
}

TEST(SolidBlock, OlderSchemas) {
  // Schema 1: no class record, one-double forms, no initial temperature.
  auto s1 = OldBlockWriter(1).I32(1).F64(300).F64(5).F64(6).F64(7).F64(2.5).F64(1500).F64(800).F64(0.7).I32(0).Bytes();
  Ref<CProps_SBL> b1 = Load<CProps_SBL>(s1);
  ASSERT_TRUE(b1);
  EXPECT_EQ(b1->specifiedTemperature.GetIndependentValue(), 300);
  EXPECT_EQ(b1->conductivity[2], 7);
  EXPECT_EQ(b1->heatSource->timePower.GetIndependentValue(), 2.5);
  EXPECT_EQ(b1->heatSource->tempPower.GetIndependentValue(), 2.5);
  EXPECT_EQ(b1->heatSource->powerMode, CProps_HSx::kConstant);
  EXPECT_EQ(b1->initialTemperature, 293.15);
  EXPECT_EQ(b1->density.GetIndependentValue(), 1500);
  EXPECT_EQ(b1->emissivity, 0.7);
  EXPECT_EQ(b1->radiationEnabled, 0);
  EXPECT_EQ(b1->inletTemperature, 293.15);
  EXPECT_EQ(b1->conductivityCurve.GetIndependentValue(), 5);

  // Schema 3: inlet temperature and resistance; curve = conductivity x, resistor -1,
  // absorptivity 0.9, maximum 573.15.
  auto s3 = OldBlockWriter(3).I32(1).Dep(293).F64(9).F64(9).F64(9).Dep(1).F64(310).F64(2000).F64(900)
                .F64(305).F64(0.2).F64(0.8).I32(1).Bytes();
  Ref<CProps_SBL> b3 = Load<CProps_SBL>(s3);
  ASSERT_TRUE(b3);
  EXPECT_EQ(b3->initialTemperature, 310);
  EXPECT_EQ(b3->inletTemperature, 305);
  EXPECT_EQ(b3->thermalResistance, 0.2);
  EXPECT_EQ(b3->liquidFlowRate, 1e-4);
  EXPECT_EQ(b3->conductivityCurve.GetIndependentValue(), 9);
  EXPECT_EQ(b3->resistorType, -1);
  EXPECT_EQ(b3->solarAbsorptivity, 0.9);
  EXPECT_EQ(b3->maxTemperature, 573.15);

  // Schema 10: the temperature power and a mode byte follow the junction-side resistance.
  CDependentPropObjImpl temp_power;
  temp_power.SetValue(6);
  auto s10 = OldBlockWriter(10).I32(1).Dep(293).F64(1).F64(2).F64(3).Dep(4).F64(300).F64(2000).F64(900)
                 .F64(305).F64(0.2).F64(2e-4).F64(0.8).I32(1).Dep(1).I32(3).I32(1).F64(0.1).F64(0.2).F64(0.5)
                 .F64(0.3).DepObj(temp_power).U8(0).Bytes();
  Ref<CProps_SBL> b10 = Load<CProps_SBL>(s10);
  ASSERT_TRUE(b10);
  EXPECT_EQ(b10->heatSource->timePower.GetIndependentValue(), 4);
  EXPECT_EQ(b10->heatSource->tempPower.GetIndependentValue(), 6);
  EXPECT_EQ(b10->heatSource->powerMode, CProps_HSx::kConstant);  // byte 0, constant temperature power
  EXPECT_EQ(b10->liquidFlowRate, 2e-4);
  EXPECT_EQ(b10->resistorType, 3);
  EXPECT_EQ(b10->junctionSide, 0.3);
  EXPECT_EQ(b10->maxTemperature, 573.15);
  // The same with the mode byte set: time dependent.
  auto s10t = OldBlockWriter(10).I32(1).Dep(293).F64(1).F64(2).F64(3).Dep(4).F64(300).F64(2000).F64(900)
                  .F64(305).F64(0.2).F64(2e-4).F64(0.8).I32(1).Dep(1).I32(3).I32(1).F64(0.1).F64(0.2).F64(0.5)
                  .F64(0.3).DepObj(temp_power).U8(1).Bytes();
  EXPECT_EQ(Load<CProps_SBL>(s10t)->heatSource->powerMode, CProps_HSx::kTime);

  // Schema 13: the whole inner set and the trailing members (7, 100), which load as (0, 100).
  Ref<CProps_HS3> inner(new CProps_HS3);
  inner->SetPower(11);
  auto s13 = OldBlockWriter(13).I32(1).Dep(293).F64(1).F64(2).F64(3).F64(300).F64(2000).F64(900)
                 .F64(305).F64(0.2).F64(2e-4).F64(0.8).I32(1).Dep(1).I32(3).I32(1).F64(0.1).F64(0.2).F64(0.5)
                 .F64(0.3).F64(450).Object(inner.get()).I32(7).I32(100).Bytes();
  Ref<CProps_SBL> b13 = Load<CProps_SBL>(s13);
  ASSERT_TRUE(b13);
  EXPECT_EQ(b13->extraSwitch, 0);
  EXPECT_EQ(b13->extraValue, 100);
  EXPECT_EQ(b13->maxTemperature, 450);
  EXPECT_EQ(b13->density.GetIndependentValue(), 2000);
  EXPECT_FALSE(b13->density.IsDependent());
  EXPECT_TRUE(b13->heatSource->IsEqual(*inner));
  // Every cut of it fails cleanly.
  for (std::size_t n = 0; n < s13.size(); ++n)
    EXPECT_THROW(Load<CProps_SBL>(std::span<const std::uint8_t>(s13.data(), n)), common::ArchiveError) << n;
  // A newer schema is refused.
  EXPECT_THROW(Load<CProps_SBL>(OldBlockWriter(15).I32(1).Bytes()), common::ArchiveError);
}

TEST(SolidBlock, ParametersAndConductivityViews) {
  Ref<CProps_SBL> block(new CProps_SBL);
  EXPECT_FALSE(block->IsParamSupported(11));
  EXPECT_EQ(block->SetParam(10, 5), 1);
  EXPECT_EQ(block->conductivity[2], 5);
  block->conductivity[0] = 1;
  block->conductivity[1] = 2;
  block->conductivity[2] = 3;
  EXPECT_TRUE(block->IsParamSupported(12));
  EXPECT_EQ(block->SetParam(10, 5), 1);
  EXPECT_EQ(block->conductivity[1], 2);
  EXPECT_EQ(block->SetParam(11, -1), 0);
  EXPECT_EQ(block->conductivity[1], 2);

  block->conductivity[0] = 0;
  block->conductivity[1] = 4;
  block->conductivity[2] = 4;
  ScalarView view;
  EXPECT_TRUE(block->GetConductivity(view, true));
  view->Set(8);
  EXPECT_EQ(block->conductivity[2], 8);  // the later axis wins the tie
  block->conductivity[1] = block->conductivity[2] = 0;
  EXPECT_FALSE(block->GetConductivity(view, true));
  view->Set(1);
  EXPECT_EQ(block->conductivity[0], 1);

  block->blockType = CProps_SBL::kSpecifiedTemperature;
  CDependentPropImpl* power = nullptr;
  EXPECT_FALSE(block->GetPower(power));
  Ref<CModelProps> inner;
  EXPECT_FALSE(block->GetInnerProps(inner));
  EXPECT_FALSE(block->CanDisableRadiation());

  block->SetDefaultMaterial();
  EXPECT_TRUE(block->IsDefaultMaterial());
  auto* table = new CPieceLinearFunc;
  table->Add(300, 1900);
  block->density.SetDependenceFunc(table);
  EXPECT_FALSE(block->IsDefaultMaterial());
}

TEST(SolidBlock, CloneOfABlockWithA2DSourceHoldsA3DSource) {
  Ref<CProps_SBL> block(new CProps_SBL);
  Ref<CProps_HS2> flat(new CProps_HS2);
  flat->SetPower(9);
  block->heatSource.reset(flat.get());
  Ref<CModelProps> clone(block->Clone());
  auto* copy = static_cast<CProps_SBL*>(clone.get());
  EXPECT_NE(dynamic_cast<CProps_HS3*>(copy->heatSource.get()), nullptr);
  EXPECT_EQ(copy->heatSource->timePower.GetIndependentValue(), 9);
}

TEST(SolidBlock, MaterialNameFromTheCatalogue) {
  std::unique_ptr<CMaterialsContainer> catalogue(CMaterialsContainer::CreateDefault());
  SetMaterialLists(catalogue.get(), nullptr);
  CProps_SBL block;
  block.conductivity[0] = block.conductivity[1] = block.conductivity[2] = 225.94;
  block.density = CDependentPropImpl(2698);
  block.heatCapacity = CDependentPropImpl(920.5);
  EXPECT_EQ(block.GetMaterialName(), "Aluminum");
  block.heatCapacity = CDependentPropImpl(1000);
  EXPECT_EQ(block.GetMaterialName(), "Unknown");
  SetMaterialLists(nullptr, nullptr);
}

}  // namespace
}  // namespace modeller
