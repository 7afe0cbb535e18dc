#include <gtest/gtest.h>

#include <cstring>

#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/resistor_network.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/old_record_writer.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::OldRecordWriter;
using testing::Store;

TEST(ResistorNetwork, ResistorsRoundTripInOrder) {
  Ref<CProps_RNT> net(new CProps_RNT);
  net->power.SetValue(3);
  net->resistors = {{1, 2, 0.5}, {2, 3, 1.25}, {1, 3, 4}};
  net->useObjectPower = 1;
  const auto bytes = Store(net.get());
  Ref<CProps_RNT> back = Load<CProps_RNT>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->resistors, net->resistors);
  EXPECT_EQ(back->useObjectPower, 1);
  EXPECT_EQ(Store(back.get()), bytes);
  net->CopyFrom(*net);
  EXPECT_EQ(net->resistors.size(), 3u);
  // Resistors are not compared.
  CProps_RNT other;
  other.power.SetValue(3);
  EXPECT_TRUE(other.IsEqual(*net));
  EXPECT_TRUE(Load<CProps_RNT>(Store(&other))->resistors.empty());
}

TEST(ResistorNetwork, OlderSchemaAndCheckedCount) {
  CDependentPropImpl power;
  auto* f = new CPieceLinearFunc;
  f->Add(0, 1);
  power.SetDependenceFunc(f);
  power.SetIndependentValue(2.5);
  auto s1 = OldRecordWriter("CProps_RNT", 1, true).Dep(power).I32(1).I32(1).I32(2).F64(0.5).Bytes();
  Ref<CProps_RNT> net = Load<CProps_RNT>(s1);
  ASSERT_TRUE(net);
  EXPECT_EQ(net->objectPower.GetIndependentValue(), 2.5);
  EXPECT_EQ(net->useObjectPower, 1);
  ASSERT_EQ(net->resistors.size(), 1u);
  // A count far beyond the bytes left is refused before anything is allocated.
  auto huge = OldRecordWriter("CProps_RNT", 1, true).Dep(power).I32(0x7FFFFFFF).I32(1).I32(2).F64(0.5).Bytes();
  EXPECT_THROW(Load<CProps_RNT>(huge), common::ArchiveError);
  // A negative count leaves the list empty.
  auto none = OldRecordWriter("CProps_RNT", 1, true).Dep(power).I32(-5).Bytes();
  ASSERT_TRUE(Load<CProps_RNT>(none));
  EXPECT_TRUE(Load<CProps_RNT>(none)->resistors.empty());
}

// A flow-source record of schema 4 with the given flow type and flows.
std::vector<std::uint8_t> FlowSource4(std::int32_t flow_type, double mass, double volume, std::int32_t inlets) {
  OldRecordWriter w("CProps_FSR", 4, true);
  w.F64(volume).F64(1).F64(0).F64(0).Dep(300).F64(1e-4).F64(0.05).F64(0.8).I32(1).I32(flow_type).F64(mass).F64(0.7);
  w.F64(295).F64(290).F64(2).F64(300).I32(inlets);
  for (std::int32_t i = 0; i < std::min(inlets, 5); ++i) w.I32(i + 1).I32(0).I32(0).I32(0);
  return w.Bytes();
}

TEST(FlowSource, SignOfOlderFlowsGivesSinks) {
  Ref<CProps_FSR> mass = Load<CProps_FSR>(FlowSource4(1, -0.2, 0.5, 0));
  ASSERT_TRUE(mass);
  EXPECT_EQ(mass->sink, 1);
  EXPECT_EQ(mass->massFlowRate, 0.2);
  Ref<CProps_FSR> volume = Load<CProps_FSR>(FlowSource4(0, -0.2, 0.5, 0));
  EXPECT_EQ(volume->sink, 0);
  EXPECT_EQ(volume->massFlowRate, 0.2);
  EXPECT_EQ(volume->legacyVolumeFlow, 0);
  Ref<CProps_FSR> five = Load<CProps_FSR>(FlowSource4(1, 0.1, 0, 5));
  ASSERT_TRUE(five);
  EXPECT_EQ(five->inlets.size(), 5u);
  EXPECT_EQ(five->GetMaxTableSize(), 5);
  EXPECT_EQ(five->controlSlope, 2);
  EXPECT_THROW(Load<CProps_FSR>(FlowSource4(1, 0.1, 0, 0x7FFFFFFF)), common::ArchiveError);
  EXPECT_THROW(Load<CProps_FSR>(FlowSource4(1, 0.1, 0, -1)), common::ArchiveError);
  // Schema 0: volume flow, no mass flow.
  auto s0 = OldRecordWriter("CProps_FSR", 0, true).F64(0.3).F64(0).F64(0).F64(1).Dep(300).F64(1e-4).F64(0.05)
                .F64(0.8).I32(1).Bytes();
  Ref<CProps_FSR> old = Load<CProps_FSR>(s0);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->flowType, 0);
  EXPECT_EQ(old->massFlowRate, 0);
  EXPECT_EQ(old->legacyVolumeFlow, 1);
  EXPECT_EQ(old->solarAbsorptivity, 0.9);
}

TEST(FlowSource, RoundTripAndSolverCopy) {
  Ref<CProps_FSR> src(new CProps_FSR);
  for (int pass = 0; pass < 2; ++pass) {
    const auto bytes = Store(src.get());
    Ref<CProps_FSR> back = Load<CProps_FSR>(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsEqual(*src));
    EXPECT_EQ(Store(back.get()), bytes);
    src->sink = 1;
    src->massFlowRate = 0.4;
    src->inlets.push_back(NewRandomGuid());
    src->controlTemperature = 300;
  }
  src->direction[0] = 1;
  src->direction[2] = 0;
  CTransform quarter;
  quarter.Rot.index = {1, 0, 2};
  quarter.Rot.sign = {1, -1, 1};
  Ref<CModelProps> copy;
  ASSERT_TRUE(src->CreateSolverCopy(nullptr, quarter, 0.5, copy));
  auto* c = static_cast<CProps_FSR*>(copy.get());
  EXPECT_EQ(std::fabs(c->direction[1]), 1.0);
  EXPECT_EQ(c->direction[0], 0.0);
  EXPECT_EQ(c->massFlowRate, 0.2);
}

}  // namespace
}  // namespace modeller
