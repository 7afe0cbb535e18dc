#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::Store;

// A board group with a fixed laminate.
class FakeBoard : public CGroupObj, public IViaBoard {
 public:
  void GetLaminate(double k[3], double& density, double& heat_capacity) const override {
    k[0] = k[1] = k[2] = 0.3;
    density = 1900;
    heat_capacity = 1100;
  }
  double GetBoardInitialTemperature() const override { return board_temperature; }
  double board_temperature = -1;
};

// A component that keeps the size it is given.
class SizedNode : public CNodeObj {
 public:
  void SetSize(const double s[3]) override {
    for (int i = 0; i < 3; ++i) size[i] = s[i];
  }
  double size[3] = {0.012, 0.012, 0.0016};
};

TEST(ThermalVia, NewSetTakesThePlating) {
  CProps_THV via;
  for (double k : via.effectiveConductivity) EXPECT_EQ(k, 398.085);
  EXPECT_EQ(via.effectiveDensity, 9000.784);
  EXPECT_EQ(via.effectiveHeatCapacity, 385.0217);
  EXPECT_EQ(via.initialTemperature, 293.15);
  double k = 0;
  EXPECT_FALSE(via.IsParamSupported(11));
  EXPECT_EQ(via.GetParam(11, k), 1);
  EXPECT_EQ(k, 398.085);
}

TEST(ThermalVia, DerivedValuesOnABoard) {
  FakeBoard board;
  CProps_THV via;
  via.initialTemperature = 300;
  via.UpdateDerived(0.012, 0.012, &board);
  const double rel = 1e-5;
  EXPECT_NEAR(via.effectiveConductivity[0], 0.247275, 0.247275 * rel);
  EXPECT_NEAR(via.effectiveConductivity[1], 0.247275, 0.247275 * rel);
  EXPECT_NEAR(via.effectiveConductivity[2], 6.44913, 6.44913 * rel);
  EXPECT_NEAR(via.effectiveDensity, 1943.12, 1943.12 * rel);
  EXPECT_NEAR(via.effectiveHeatCapacity, 1085.66, 1085.66 * rel);
  EXPECT_EQ(via.initialTemperature, 300);  // the board has no solid-block temperature
  // Area weighting by hand for z.
  const double pi = std::numbers::pi, r = 0.0003048 / 2, t = 2.54e-5;
  const double a_h = 100 * pi * (r - t) * (r - t), a_p = 100 * pi * r * r - a_h, a_b = 0.012 * 0.012 - a_p - a_h;
  EXPECT_NEAR(via.effectiveConductivity[2], (398.085 * a_p + 0.3 * a_b + 0.0254 * a_h) / (a_b + a_p + a_h), 1e-9);
  board.board_temperature = 310;
  via.UpdateDerived(0.012, 0.012, &board);
  EXPECT_EQ(via.initialTemperature, 310);
}

TEST(ThermalVia, PlatingThatFillsTheHoleAndNoViasStayFinite) {
  FakeBoard board;
  const struct {
    double thickness;
    std::int32_t count;
  } cases[] = {{0.0003048 / 2, 100}, {0.001, 100}, {2.54e-5, 0}, {0.0003048 / 2, 1}};
  for (const auto& c : cases) {
    CProps_THV via;
    via.platingThickness = c.thickness;
    via.viaCount = c.count;
    via.percentFilled = 50;
    via.UpdateDerived(0.012, 0.012, &board);
    for (double v : {via.effectiveConductivity[0], via.effectiveConductivity[1], via.effectiveConductivity[2],
                     via.effectiveDensity, via.effectiveHeatCapacity}) {
      EXPECT_TRUE(std::isfinite(v)) << c.thickness << " " << c.count;
      EXPECT_GT(v, 0) << c.thickness << " " << c.count;
    }
    if (c.count == 0) {
      EXPECT_EQ(via.effectiveConductivity[0], 0.3);
      EXPECT_EQ(via.effectiveDensity, 1900);
    } else {
      // Solid copper plugs: through the board more than the laminate, in-plane still finite.
      EXPECT_GT(via.effectiveConductivity[2], 0.3);
    }
  }
}

TEST(ThermalVia, ResizeKeepsTheToleranceAndFollowsTheBoard) {
  testing::FakeDocument doc;
  Ref<FakeBoard> board(new FakeBoard);
  board->SetDocument(&doc);
  auto* node = new SizedNode;
  board->AddChild(node);
  CProps_THV via;
  const double wanted[3] = {0.01, 0.02, 1e-9};
  via.Resize(wanted, node);
  EXPECT_EQ(node->size[0], 0.01);
  EXPECT_EQ(node->size[1], 0.02);
  EXPECT_EQ(node->size[2], 1e-6);
  CProps_THV expected;
  expected.UpdateDerived(0.01, 0.02, board.get());
  EXPECT_EQ(via.effectiveConductivity[2], expected.effectiveConductivity[2]);
  const double tiny[3] = {1e-9, 1e-9, 1e-9};
  via.Resize(tiny, node);
  EXPECT_EQ(node->size[0], 0.01);
}

TEST(ThermalVia, RoundTripAndOlderSchemas) {
  CProps_THV via;
  Ref<CProps_THV> populated(new CProps_THV);
  populated->viaCount = 64;
  populated->percentFilled = 40;
  populated->fillMaterial = 1;
  FakeBoard board;
  populated->UpdateDerived(0.01, 0.01, &board);
  for (CProps_THV* set : {&via, populated.get()}) {
    const auto bytes = Store(set);
    Ref<CProps_THV> back = Load<CProps_THV>(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsEqual(*set));
    EXPECT_EQ(Store(back.get()), bytes);
  }

  // Schema 1: two dropped doubles and an 8 x 12 array.
  auto old = [](std::uint32_t schema, std::int32_t rows, std::int32_t columns) {
    ClassInfo info{"CProps_THV", &CModelProps::kClass, schema, true, nullptr};
    common::MemorySink sink;
    common::Archive ar(sink, "old.kpf");
    common::WriteClassTag(ar, info);
    common::WriteClassTag(ar, CModelProps::kClass);
    for (double v : {0.0004, 3e-5, 1.0, 2.0}) ar.writeF64(v);
    ar.writeI32(rows);
    ar.writeI32(columns);
    for (double v : {390.0, 50.0, 10.0, 11.0, 12.0}) ar.writeF64(v);
    if (schema == 1)
      for (double v : {5000.0, 600.0, 300.0, 8500.0, 390.0, 16000.0, 170.0}) ar.writeF64(v);
    return sink.take();
  };
  Ref<CProps_THV> s1 = Load<CProps_THV>(old(1, 8, 12));
  ASSERT_TRUE(s1);
  EXPECT_EQ(s1->viaCount, 96);
  EXPECT_EQ(s1->percentFilled, 0);
  EXPECT_EQ(s1->platingMaterial, 2);
  EXPECT_EQ(s1->fillMaterial, 2);
  EXPECT_EQ(s1->plating[1], 8500);
  s1->UpdateDerived(0.01, 0.01, &board);
  EXPECT_EQ(s1->plating[0], 390);
  EXPECT_EQ(s1->fill[1], 16000);
  Ref<CProps_THV> s0 = Load<CProps_THV>(old(0, 8, 12));
  ASSERT_TRUE(s0);
  EXPECT_EQ(s0->viaCount, 96);
  EXPECT_EQ(s0->effectiveDensity, 9000.784);
  EXPECT_EQ(s0->effectiveConductivity[2], 12);
  EXPECT_EQ(s0->initialTemperature, 293.15);
  // A product beyond 32 bits and a negative count are refused.
  EXPECT_THROW(Load<CProps_THV>(old(1, 0x10000, 0x10000)), common::ArchiveError);
  EXPECT_THROW(Load<CProps_THV>(old(1, -8, 12)), common::ArchiveError);
  EXPECT_THROW(Load<CProps_THV>(old(3, 8, 12)), common::ArchiveError);
}

}  // namespace
}  // namespace modeller
