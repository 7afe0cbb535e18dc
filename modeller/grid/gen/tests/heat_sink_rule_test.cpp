#include <gtest/gtest.h>

#include <map>

#include "modeller/grid/gen/heat_sink_rule.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::Box;

// Heat sinks as the parametric objects would report them: by the fin's node.
struct FakeHeatSinks : IHeatSinkSource {
  bool FindHeatSink(const CPreprocObj& object, HeatSinkInfo& out) const override {
    const auto it = fins.find(object.GetNode());
    if (it == fins.end()) return false;
    out = it->second;
    return true;
  }
  std::map<const CCompObj*, HeatSinkInfo> fins;
};

struct FinsFixture : doc_testing::DocFixture {
  FinsFixture() { doc.InitNewDocument(); }
  // Solid blocks, then their fragments (one a block).
  void Build(const std::vector<TBox3D>& boxes, const HeatSinkInfo& info) {
    for (const TBox3D& b : boxes) sink.fins[AddBlock(doc.GetRoot()->GetInterior(), b)] = info;
    data.Rebuild(doc.GetRoot());
    for (const auto& o : data.Objects())
      if (sink.fins.count(o->GetNode()) != 0) fragments.push_back(std::make_unique<CApproxFragmentObj>(o.get(), o->GetBox()));
  }
  CPreprocModelData data{&doc};
  FakeHeatSinks sink;
  std::vector<std::unique_ptr<CApproxFragmentObj>> fragments;
};

HeatSinkInfo PlateFins() {
  HeatSinkInfo h;
  h.heat_sink = &h;  // any identity shared by the fins
  h.layout_kind = 0;
  h.cells_between = 5;
  h.cells_height = 6;
  h.cells_length = 4;
  h.pitch_x = 0.004;
  h.pitch_y = 0.004;
  return h;
}

TEST(HeatSinkRule, PlateFinsRaiseTheirSolidMinimumAndGiveItBack) {
  FinsFixture f;
  f.Build({Box(0.01, 0.01, 0.01, 0.011, 0.05, 0.03)}, PlateFins());
  struct Case {
    int axis;
    std::int32_t solid;
  };
  for (const Case c : {Case{0, 1}, Case{1, 4}, Case{2, 6}}) {
    std::int32_t channel = 1, solid = 1;
    {
      CHeatSinkCellRule rule(&f.sink, 1e-6);
      rule.Begin(f.fragments[0].get(), c.axis, channel, solid);
      EXPECT_TRUE(rule.Found());
      EXPECT_EQ(solid, c.solid) << c.axis;
    }
    EXPECT_EQ(solid, 1);
    EXPECT_EQ(channel, 1);
  }
}

TEST(HeatSinkRule, FinsOnePitchApartAreAChannel) {
  struct Case {
    const char* what;
    std::int32_t layout_kind;
    int axis;
    TBox3D second;
    bool channel;
  };
  const Case cases[] = {
      {"plates one pitch apart in x", 0, 0, Box(0.014, 0.01, 0.01, 0.015, 0.05, 0.03), true},
      {"plates two pitches apart", 0, 0, Box(0.018, 0.01, 0.01, 0.019, 0.05, 0.03), false},
      {"plates along y", 0, 1, Box(0.01, 0.054, 0.01, 0.011, 0.094, 0.03), false},
      {"pins along y", 1, 1, Box(0.01, 0.054, 0.01, 0.011, 0.094, 0.03), true},
  };
  for (const Case& c : cases) {
    FinsFixture f;
    HeatSinkInfo info = PlateFins();
    info.layout_kind = c.layout_kind;
    info.pitch_y = 0.044;
    f.Build({Box(0.01, 0.01, 0.01, 0.011, 0.05, 0.03), c.second}, info);
    ASSERT_EQ(f.fragments.size(), 2u);
    std::int32_t channel = 2, solid = 1;
    CHeatSinkCellRule rule(&f.sink, 1e-6);
    rule.Begin(f.fragments[0].get(), c.axis, channel, solid);
    EXPECT_EQ(rule.TryChannel(f.fragments[1].get()), c.channel) << c.what;
    EXPECT_EQ(channel, c.channel ? 5 : 2) << c.what;
    EXPECT_EQ(rule.TakeChannelOnce(), c.channel) << c.what;
    EXPECT_FALSE(rule.TakeChannelOnce());
    rule.End();
    EXPECT_EQ(channel, 2) << c.what;
  }
}

TEST(HeatSinkRule, RadialFinsByDiameterAndGapInBothOrders) {
  FinsFixture f;
  HeatSinkInfo info;
  info.heat_sink = &info;
  info.radial = true;
  info.fin_diameter = 0.04;
  info.fin_gap = 0.003;
  info.cells_between_fins = 3;
  info.cells_diameter = 8;
  f.Build({Box(0.0, 0.0, 0.010, 0.04, 0.04, 0.011), Box(0.0, 0.0, 0.014, 0.04, 0.04, 0.015),
           Box(0.015, 0.015, 0.0, 0.025, 0.025, 0.03)},
          info);
  std::int32_t channel = 1, solid = 1;
  CHeatSinkCellRule post(&f.sink, 1e-6);
  post.Begin(f.fragments[2].get(), 0, channel, solid);
  EXPECT_FALSE(post.Found());  // the centre post is no fin
  EXPECT_EQ(solid, 1);
  for (int first : {0, 1}) {
    CHeatSinkCellRule rule(&f.sink, 1e-6);
    rule.Begin(f.fragments[static_cast<std::size_t>(first)].get(), 2, channel, solid);
    EXPECT_TRUE(rule.TryChannel(f.fragments[static_cast<std::size_t>(1 - first)].get())) << first;
    EXPECT_EQ(channel, 3);
    // A second partner: the raised value goes back and no channel is taken.
    EXPECT_FALSE(rule.TryChannel(f.fragments[static_cast<std::size_t>(1 - first)].get()));
    EXPECT_EQ(channel, 1);
  }
}

}  // namespace
}  // namespace modeller
