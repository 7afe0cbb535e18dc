#include <gtest/gtest.h>

#include <map>

#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

const std::string kBaseTag = "FF FF 00 00 0B 00 43 4D 6F 64 65 6C 50 72 6F 70 73";

// Stores, reloads, compares and stores again: identical bytes.
void ExpectStableRoundTrip(CModelProps* set) {
  const auto bytes = Store(set);
  Ref<CModelProps> back = Load<CModelProps>(bytes);
  ASSERT_TRUE(back) << set->runtimeClass().name;
  EXPECT_TRUE(back->IsEqual(*set)) << set->runtimeClass().name;
  EXPECT_EQ(Store(back.get()), bytes) << set->runtimeClass().name;
}

TEST(SmallKinds, RoundTripDefaultsAndPopulated) {
  Ref<CProps_MPO> probe(new CProps_MPO);
  Ref<CProps_GAU> gauge(new CProps_GAU);
  Ref<CProps_NUL> empty(new CProps_NUL);
  Ref<CProps_HPP> pipe(new CProps_HPP);
  for (CModelProps* set : std::initializer_list<CModelProps*>{probe.get(), gauge.get(), empty.get(), pipe.get()})
    ASSERT_NO_FATAL_FAILURE(ExpectStableRoundTrip(set));
  probe->lineColor = 255;
  probe->lineStyle = 2;
  probe->watchedValues = 5;
  probe->probeIndex = 4;
  empty->SetPower(3.5);
  pipe->thermalResistance = 0.2;
  pipe->pipeMaterial = 2;
  for (CModelProps* set : std::initializer_list<CModelProps*>{probe.get(), empty.get(), pipe.get()})
    ASSERT_NO_FATAL_FAILURE(ExpectStableRoundTrip(set));
  // The probe's run-time number is never stored and a loaded or cloned probe has none.
  Ref<CProps_MPO> back = Load<CProps_MPO>(Store(probe.get()));
  EXPECT_EQ(back->probeIndex, -1);
  Ref<CModelProps> clone(probe->Clone());
  EXPECT_EQ(static_cast<CProps_MPO*>(clone.get())->probeIndex, -1);
  EXPECT_TRUE(clone->IsEqual(*probe));
  // Equality sees each stored value.
  Ref<CProps_HPP> other(new CProps_HPP);
  EXPECT_FALSE(other->IsEqual(*pipe));
  other->CopyFrom(*pipe);
  EXPECT_TRUE(other->IsEqual(*pipe));
  Ref<CProps_NUL> zero(new CProps_NUL);
  EXPECT_FALSE(zero->IsEqual(*empty));  // the power view differs
}

TEST(SmallKinds, OlderSchemas) {
  // Gauge of schema 0: nothing after the class.
  Ref<CProps_GAU> gauge = Load<CProps_GAU>(Hex("FF FF 00 00 0A 00 43 50 72 6F 70 73 5F 47 41 55"));
  EXPECT_TRUE(gauge);
  // Empty set of schema 0: the base record only; power 0.
  Ref<CProps_NUL> empty0 = Load<CProps_NUL>(Hex("FF FF 00 00 0A 00 43 50 72 6F 70 73 5F 4E 55 4C" + kBaseTag));
  ASSERT_TRUE(empty0);
  EXPECT_TRUE(empty0->power.IsZero());
  // Empty set of schema 1: a stored node (here none) read and dropped; power 0.
  Ref<CProps_NUL> empty1 =
      Load<CProps_NUL>(Hex("FF FF 01 00 0A 00 43 50 72 6F 70 73 5F 4E 55 4C" + kBaseTag + "00 00"));
  ASSERT_TRUE(empty1);
  EXPECT_TRUE(empty1->power.IsZero());
  // A newer schema than the program knows is refused.
  EXPECT_THROW(Load<CProps_NUL>(Hex("FF FF 03 00 0A 00 43 50 72 6F 70 73 5F 4E 55 4C" + kBaseTag)),
               common::ArchiveError);
  // A heat pipe whose base record names another class.
  EXPECT_THROW(Load<CProps_HPP>(Hex("FF FF 00 00 0A 00 43 50 72 6F 70 73 5F 48 50 50"
                                    "FF FF 00 00 0A 00 43 50 72 6F 70 73 5F 47 41 55"
                                    "00 00 00 00 00 00 E0 3F 00 00 00 00")),
               common::ArchiveError);
}

// Probes found through a map from nodes to sets, standing in for components.
std::map<const CNodeObj*, CModelProps*> g_probe_sets;
CModelProps* ProbeSetOf(CNodeObj* node) {
  auto it = g_probe_sets.find(node);
  return it == g_probe_sets.end() ? nullptr : it->second;
}

TEST(SmallKinds, NewProbeTakesTheFirstFreeColour) {
  Ref<CGroupObj> root(new CGroupObj);
  std::vector<Ref<CProps_MPO>> sets;
  auto add_probe = [&](std::int32_t style, std::int32_t colour) {
    auto* node = new CNodeObj;
    root->AddChild(node);
    sets.emplace_back(new CProps_MPO);
    sets.back()->lineStyle = style;
    sets.back()->lineColor = colour;
    g_probe_sets[node] = sets.back().get();
  };
  SetPropsOfNode(&ProbeSetOf);
  testing::FakeDocument doc;
  doc.root = root.get();
  add_probe(0, 16711680);
  add_probe(0, 65280);
  CProps_MPO fresh;
  fresh.InitForDocument(doc);
  EXPECT_EQ(fresh.lineStyle, 0);
  EXPECT_EQ(fresh.lineColor, 16776960);
  // A used colour in another style does not count.
  add_probe(2, 16776960);
  add_probe(0, 16776960);
  fresh.InitForDocument(doc);
  EXPECT_EQ(fresh.lineColor, 255);
  // Every pair in use: one of the table, chosen at random.
  for (const auto& [style, colour] : CProps_MPO::kColourTable) add_probe(style, colour);
  fresh.InitForDocument(doc);
  EXPECT_NE(std::find(CProps_MPO::kColourTable.begin(), CProps_MPO::kColourTable.end(),
                      std::make_pair(fresh.lineStyle, fresh.lineColor)),
            CProps_MPO::kColourTable.end());
  SetPropsOfNode(nullptr);
  g_probe_sets.clear();
}

TEST(SmallKinds, FactoryMakesThem) {
  for (std::int32_t kind : {kPropsMPO, kPropsGAU, kPropsNUL, kPropsHPP}) {
    Ref<CModelProps> set(CreateModelProps(kind));
    ASSERT_TRUE(set) << kind;
    EXPECT_EQ(set->GetKind(), kind);
  }
}

}  // namespace
}  // namespace modeller
