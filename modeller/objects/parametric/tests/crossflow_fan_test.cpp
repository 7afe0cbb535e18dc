// The crossflow fan: its outlet and panels for the defaults and with a top panel, panels thinner
// than the tolerance left open, resizing in place (an open side widening its inlet), lengths of a
// file that build nothing, and its archive form.
#include <gtest/gtest.h>

#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/tests/kind_test_support.hpp"

namespace modeller {
namespace {

Ref<CCrossflowFanObj> Crossflow(void (*change)(CCrossflowFanLayout&) = nullptr) {
  return OnLayout(Ref<CCrossflowFanObj>(new CCrossflowFanObj), change);
}

// A child's box in the fan's frame: {xmin, ymin, zmin, xmax, ymax, zmax}.
std::array<double, 6> BoxOf(CCrossflowFanObj& fan, const char* name) {
  CNodeObj* child = fan.FindChildByName(name);
  if (child == nullptr) return {-1, -1, -1, -1, -1, -1};
  TBox3D b;
  child->GetBounds(b, CTransform{});
  return {b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax};
}

void ExpectBox(CCrossflowFanObj& fan, const char* name, const std::array<double, 6>& want) {
  const std::array<double, 6> got = BoxOf(fan, name);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << name << " coordinate " << i;
}

TEST(CrossflowFan, DefaultsOpenTheWholeTopAndCloseTheRest) {
  Ref<CCrossflowFanObj> fan = Crossflow();
  const char* names[] = {"Fan", "Sidepanel-Left", "Sidepanel-Right", "Frontpanel", "Backpanel", "Bottompanel"};
  ASSERT_EQ(fan->GetGeneratedCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fan->GetChildAt(i)->GetName(), names[i]);
  ExpectBox(*fan, "Fan", {0.02, 0, 0.1, 0.29, 0.05, 0.1});
  ExpectBox(*fan, "Sidepanel-Left", {0, 0, 0, 0.02, 0.1, 0.1});
  ExpectBox(*fan, "Sidepanel-Right", {0.29, 0, 0, 0.3, 0.1, 0.1});
  ExpectBox(*fan, "Frontpanel", {0.02, 0.05, 0.1, 0.29, 0.1, 0.1});
  ExpectBox(*fan, "Backpanel", {0.02, 0, 0, 0.29, 0.1, 0});
  ExpectBox(*fan, "Bottompanel", {0.02, 0, 0, 0.29, 0, 0.1});
  EXPECT_EQ(fan->Layout()->noTopPanel, 1);
  // The outlet is the fan's set itself; the panels own copies of their templates.
  EXPECT_EQ(fan->GetChildAt(0)->AsCompObj()->GetProps(), fan->Layout()->fanProps.get());
  EXPECT_NE(fan->GetChildAt(1)->AsCompObj()->GetProps(), fan->Layout()->sidePanelProps.get());
  EXPECT_EQ(fan->FanProps(), fan->Layout()->fanProps.get());
  EXPECT_EQ(fan->GetTypeStringId(), 1460);
  EXPECT_EQ(fan->GetImageIndex(), 44);
  double x, y, z;
  ASSERT_TRUE(fan->Layout()->GetExtent(x, y, z));
  EXPECT_NEAR(x, 0.031, 1e-15);
  EXPECT_NEAR(y, 0.051, 1e-15);
  EXPECT_NEAR(z, 0.001, 1e-15);
}

TEST(CrossflowFan, ATopPanelClosesAllButTheInletAndThinPanelsAreLeftOpen) {
  Ref<CCrossflowFanObj> fan = Crossflow([](CCrossflowFanLayout& l) {
    l.topInlet = 0.04;
    l.frontInlet = 0.05 - 1e-7;  // leaves a front thinner than the tolerance
    l.backInlet = 0.03;
  });
  ExpectBox(*fan, "Toppanel", {0.02, 0.1, 0.04, 0.29, 0.1, 0.1});
  ExpectBox(*fan, "Backpanel", {0.02, 0, 0, 0.29, 0.07, 0});
  EXPECT_EQ(fan->FindChildByName("Frontpanel"), nullptr);
  EXPECT_EQ(fan->Layout()->noFrontPanel, 1);
  EXPECT_EQ(fan->Layout()->noTopPanel, 0);
  double x, y, z;
  ASSERT_TRUE(fan->Layout()->GetExtent(x, y, z));
  EXPECT_NEAR(y, 0.051, 1e-15);  // the open front counts its outlet only
  EXPECT_NEAR(z, 0.041, 1e-15);
}

TEST(CrossflowFan, ResizingMovesAndStretchesThePanelsInPlace) {
  Ref<CCrossflowFanObj> fan = Crossflow();
  const double bigger[3] = {0.4, 0.12, 0.15};
  fan->SetSize(bigger);
  ExpectBox(*fan, "Sidepanel-Right", {0.39, 0, 0, 0.4, 0.12, 0.15});
  ExpectBox(*fan, "Sidepanel-Left", {0, 0, 0, 0.02, 0.12, 0.15});
  ExpectBox(*fan, "Fan", {0.02, 0, 0.15, 0.39, 0.05, 0.15});
  ExpectBox(*fan, "Frontpanel", {0.02, 0.05, 0.15, 0.39, 0.12, 0.15});
  ExpectBox(*fan, "Bottompanel", {0.02, 0, 0, 0.39, 0, 0.15});
  // Without a top panel the open top widens instead.
  EXPECT_NEAR(fan->Layout()->topInlet, 0.15, 1e-15);
  double size[3];
  fan->GetSize(size);
  EXPECT_NEAR(size[0], 0.4, 1e-12);
  EXPECT_NEAR(size[1], 0.12, 1e-12);
  EXPECT_NEAR(size[2], 0.15, 1e-12);
  // Below the smallest width the length stays while the height still changes.
  const double narrow[3] = {0.02, 0.2, 0.0};
  fan->SetSize(narrow);
  EXPECT_DOUBLE_EQ(fan->Layout()->size[0], 0.4);
  EXPECT_DOUBLE_EQ(fan->Layout()->size[1], 0.2);
  EXPECT_DOUBLE_EQ(fan->Layout()->size[2], 0.15);
}

TEST(CrossflowFan, TheArchiveKeepsTheFanAndAFilesImpossibleLengthsBuildNothing) {
  Ref<CCrossflowFanObj> fan = Crossflow([](CCrossflowFanLayout& l) { l.topInlet = 0.04; });
  Ref<CCrossflowFanObj> loaded;
  ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(*fan, &loaded));
  loaded->Layout()->backInlet = 0.01;
  EXPECT_FALSE(loaded->Layout()->IsEqual(*fan->Layout()));

  struct Case {
    const char* what;
    void (*change)(CCrossflowFanLayout&);
  };
  const Case cases[] = {
      {"side panels longer than the fan", [](CCrossflowFanLayout& l) { l.leftPanel = 0.3; }},
      {"no outlet", [](CCrossflowFanLayout& l) { l.outletHeight = 0; }},
      {"a negative inlet", [](CCrossflowFanLayout& l) { l.backInlet = -0.01; }},
      {"a depth that is not a number", [](CCrossflowFanLayout& l) { l.size[2] = std::nan(""); }},
  };
  for (const Case& c : cases) EXPECT_EQ(Crossflow(c.change)->GetChildCount(), 0) << c.what;
}

}  // namespace
}  // namespace modeller
