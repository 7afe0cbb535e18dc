#include <gtest/gtest.h>

#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/testing/old_record_writer.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::OldRecordWriter;
using testing::Store;

// The fields up to the radiation switch of an older porous volume.
OldRecordWriter& OldVolumeHead(OldRecordWriter& w, std::uint32_t schema) {
  w.I32(1);
  if (schema < 2) w.F64(300);
  else w.Dep(300);
  w.F64(1).F64(2).F64(3);
  if (schema < 2) w.F64(4);  // the power in its oldest form
  else if (schema <= 8) w.Dep(4).F64(310);
  else w.F64(310);
  w.F64(1500).F64(900);  // density and heat capacity as plain numbers
  w.F64(0.8).F64(20).F64(1e9).F64(0.3);
  if (schema >= 1) w.I32(0);
  return w;
}

TEST(PorousVolume, OlderSchemas) {
  OldRecordWriter w1("CProps_PVR", 1, false);
  auto s1 = OldVolumeHead(w1, 1).Bytes();
  Ref<CProps_PVR> p1 = Load<CProps_PVR>(s1);
  ASSERT_TRUE(p1);
  EXPECT_EQ(p1->initialTemperature, 293.15);
  EXPECT_EQ(p1->objectType, CProps_PVR::kCustom);
  EXPECT_EQ(p1->customOpenRatio, 0.3);
  EXPECT_EQ(p1->radiationEnabled, 0);
  EXPECT_EQ(p1->heatSource->timePower.GetIndependentValue(), 4);
  EXPECT_EQ(p1->density.GetIndependentValue(), 1500);

  // Schema 3: filter data; no conductivity table (x), no pin fins, absorptivity 0.9.
  OldRecordWriter w3("CProps_PVR", 3, true);
  auto s3 = OldVolumeHead(w3, 3).I32(1).F64(0.4).F64(1.5).F64(30).F64(0.2).I32(2).I32(1).F64(2).F64(1).F64(0.5).I32(2).Bytes();
  Ref<CProps_PVR> p3 = Load<CProps_PVR>(s3);
  ASSERT_TRUE(p3);
  EXPECT_EQ(p3->objectType, 1);
  EXPECT_EQ(p3->flowSpec, 1);
  EXPECT_EQ(p3->conductivityTable.GetIndependentValue(), 1);
  EXPECT_EQ(p3->pinCountW, 0);
  EXPECT_EQ(p3->solarAbsorptivity, 0.9);
  EXPECT_EQ(p3->initialTemperature, 310);
  EXPECT_EQ(p3->flowDirection, 2);

  // Schema 9: plain density and heat capacity, the inner set as an object.
  Ref<CProps_HS3> inner(new CProps_HS3);
  inner->SetPower(6);
  OldRecordWriter w9("CProps_PVR", 9, true);
  auto s9 = OldVolumeHead(w9, 9).I32(2).F64(0.4).F64(1.5).F64(30).F64(0.2).I32(2).I32(1).I32(0).Dep(0.03).F64(2).F64(1)
                .F64(0.5).I32(2).Dep(1.0).I32(1).I32(0).I32(4).I32(5).F64(1e-3).F64(2e-3).F64(3e-3).F64(4e-3).F64(0.6)
                .Object(inner.get()).Bytes();
  Ref<CProps_PVR> p9 = Load<CProps_PVR>(s9);
  ASSERT_TRUE(p9);
  EXPECT_FALSE(p9->density.IsDependent());
  EXPECT_EQ(p9->density.GetIndependentValue(), 1500);
  EXPECT_EQ(p9->heatCapacity.GetIndependentValue(), 900);
  EXPECT_EQ(p9->pinCountL, 5);
  EXPECT_EQ(p9->solarAbsorptivity, 0.6);
  EXPECT_TRUE(p9->heatSource->IsEqual(*inner));
  for (std::size_t n = 0; n < s9.size(); ++n)
    EXPECT_THROW(Load<CProps_PVR>(std::span<const std::uint8_t>(s9.data(), n)), common::ArchiveError) << n;
}

TEST(PorousVolume, ViewsCopiesAndRoundTrip) {
  Ref<CProps_PVR> pvr(new CProps_PVR);
  pvr->conductivity[0] = 0;
  pvr->conductivity[1] = pvr->conductivity[2] = 0.5;
  ScalarView view;
  EXPECT_TRUE(pvr->GetConductivity(view, true));
  view->Set(0.7);
  EXPECT_EQ(pvr->conductivity[2], 0.7);
  EXPECT_FALSE(pvr->GetDensity(view));
  pvr->conductivity[0] = 1;
  pvr->conductivity[1] = 2;
  CTransform quarter;
  quarter.Rot.index = {1, 0, 2};
  quarter.Rot.sign = {1, -1, 1};
  Ref<CModelProps> copy;
  ASSERT_TRUE(pvr->CreateSolverCopy(nullptr, quarter, 1.0, copy));
  auto* c = static_cast<CProps_PVR*>(copy.get());
  EXPECT_EQ(c->conductivity[0], 2);
  EXPECT_EQ(c->conductivity[1], 1);
  pvr->objectType = CProps_PVR::kLibraryFilter;
  pvr->pinFinModel = 1;
  pvr->pinSizeW = 0.002;
  const auto bytes = Store(pvr.get());
  Ref<CProps_PVR> back = Load<CProps_PVR>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*pvr));
  EXPECT_EQ(Store(back.get()), bytes);
}

}  // namespace
}  // namespace modeller


namespace modeller {
namespace {

// The kinds with a starting temperature take the document's ambient temperature when placed.
TEST(InitialTemperatures, TakenFromTheDocument) {
  testing::FakeDocument doc;
  doc.ambient_temperature = 305.5;
  for (std::int32_t kind : {kPropsSBL, kPropsPVR, kPropsPCM, kPropsRES}) {
    Ref<CModelProps> set(CreateModelProps(kind));
    ScalarView view;
    ASSERT_TRUE(set->GetInitialTemperature(view)) << kind;
    EXPECT_EQ(view->Get(), 293.15) << kind;
    set->InitForDocument(doc);
    EXPECT_EQ(view->Get(), 305.5) << kind;
  }
}

}  // namespace
}  // namespace modeller
