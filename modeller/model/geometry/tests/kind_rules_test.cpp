#include <gtest/gtest.h>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/kind_rules.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/testing/fake_document.hpp"

namespace modeller {
namespace {

struct ContactCase {
  std::int32_t later_kind, later_geom, earlier_kind, earlier_geom;
  int expected;
};

TEST(KindRules, ContactRuleFollowsKindPairsAndShapes) {
  const ContactCase cases[] = {
      {kPropsSBL, kGeomBox, kPropsSBL, kGeomBox, 1},         // blocks cut each other
      {kPropsPLT, kGeomRect, kPropsSBL, kGeomBox, 0},        // a plate on a block does not cut it
      {kPropsSBL, kGeomBox, kPropsPLT, kGeomRect, 0},        // nor the reverse
      {kPropsPLT, kGeomRect, kPropsPLT, kGeomRect, 1},       // plates cut plates
      {kPropsFSR, kGeomRect, kPropsPLT, kGeomRect, 1},
      {kPropsFSR, kGeomRect, kPropsRGN, kGeomBox, 1},
      {kPropsSBL, kGeomBox, kPropsRGN, kGeomBox, 0},         // a fluid region is cut by flow sources only
      {kPropsPLT, kGeomRect, kPropsFAN, kGeomRect, 1},
      {kPropsSBL, kGeomBox, kPropsFAN, kGeomRect, 0},
      {kPropsEFN, kGeomRect, kPropsEWP, kGeomRect, 1},       // enclosure sides among themselves
      {kPropsEWP, kGeomRect, kPropsEFN, kGeomRect, 0},       // an enclosure fan is never cut
      {kPropsECY, kGeomRect, kPropsECY, kGeomRect, 1},
      {kPropsEWP, kGeomRect, kPropsECY, kGeomRect, 0},
      {kPropsSBL, kGeomFlatBox, kPropsPCM, kGeomFlatBox, 1}, // the second box kind counts as a box
      {kPropsSBL, kGeomBox, kPropsSBL, kGeomCylinder, 1},    // a box cuts an earlier cylinder
      {kPropsSBL, kGeomBox, kPropsSBL, kGeomPrism, 1},
      {kPropsSBL, kGeomRect, kPropsSBL, kGeomCylinder, 0},   // ... a rectangle does not
      {kPropsSBL, kGeomCylinder, kPropsSBL, kGeomBox, 0},    // nor a later cylinder a box
      {kPropsSBL, kGeomTetrahedron, kPropsSBL, kGeomBox, 0},
      {kPropsHS3, kGeomBox, kPropsSBL, kGeomBox, 0},         // heat sources never cut
      {kPropsSBL, kGeomBox, kPropsHS3, kGeomBox, 0},
      {-1, kGeomBox, kPropsSBL, kGeomBox, 0},                // components without a set
      {kPropsSBL, kGeomBox, -1, kGeomBox, 0},
  };
  for (const ContactCase& c : cases)
    EXPECT_EQ(GetKindDrawStyle(c.later_kind, c.later_geom, c.earlier_kind, c.earlier_geom), c.expected)
        << c.later_kind << "/" << c.later_geom << " on " << c.earlier_kind << "/" << c.earlier_geom;
}

TEST(KindRules, SolarLoadFromTheKindOrTheSetsOwnSwitch) {
  EXPECT_FALSE(TakesSolarLoad(nullptr, nullptr));
  double t = -1.0;
  Ref<CModelProps> plate(CreateModelProps(kPropsPLT));
  EXPECT_TRUE(TakesSolarLoad(plate.get(), &t));
  Ref<CModelProps> source(CreateModelProps(kPropsHS3));
  EXPECT_FALSE(TakesSolarLoad(source.get(), &t));
  Ref<CModelProps> cutout(CreateModelProps(kPropsCUT));
  EXPECT_FALSE(TakesSolarLoad(cutout.get(), &t));
  EXPECT_EQ(t, -1.0);  // only a vent writes the transmissivity

  Ref<CProps_EVT> vent(static_cast<CProps_EVT*>(CreateModelProps(kPropsEVT)));
  vent->solarTransmissivity = 0.35;
  vent->solarEnabled = 0;
  EXPECT_FALSE(TakesSolarLoad(vent.get(), &t));
  EXPECT_EQ(t, 0.35);
  vent->solarEnabled = 1;
  EXPECT_TRUE(TakesSolarLoad(vent.get(), nullptr));

  Ref<CProps_EWP> patch(static_cast<CProps_EWP*>(CreateModelProps(kPropsEWP)));
  patch->solarEnabled = 0;
  EXPECT_FALSE(TakesSolarLoad(patch.get(), nullptr));
  Ref<CProps_EFN> fan(static_cast<CProps_EFN*>(CreateModelProps(kPropsEFN)));
  fan->solarEnabled = 0;
  EXPECT_FALSE(TakesSolarLoad(fan.get(), nullptr));
  fan->solarEnabled = 1;
  EXPECT_TRUE(TakesSolarLoad(fan.get(), nullptr));
}

}  // namespace
}  // namespace modeller
