// The blower: its children for the defaults, both inlets and a wide outlet; the housing's top
// against the outline less the inlet by hand; an inlet outside the housing; copies and joint
// edits owning their fan; the one parameter; the archive form.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "common/archive/archive_error.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/document/testing/hex_fixture.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace modeller {
namespace {

using modeller::testing::Load;
using modeller::testing::Store;

Ref<CBlowerObj> Blower(void (*change)(BlowerShape&) = nullptr) {
  Ref<CBlowerObj> blower(new CBlowerObj);
  blower->SetName("Blower");
  if (change != nullptr) change(blower->Layout()->shape);
  blower->ResetLayout(nullptr);
  return blower;
}

std::vector<std::string> BlowerChildNames(const CGroupObj& g) {
  std::vector<std::string> out;
  for (std::int32_t i = 0; i < g.GetChildCount(); ++i) out.push_back(g.GetChildAt(i)->GetName());
  return out;
}

TEST(Blower, DefaultsBuildTheHousingTheGaugeNineBoxesAndTheOutletFan) {
  Ref<CBlowerObj> blower = Blower();
  const double g = std::sqrt(0.01 * std::numbers::pi * 0.25), v = (0.2 - g) / 2;
  struct Child {
    const char* name;
    std::int32_t props, geom;
    std::array<double, 3> size, at;
    std::uint32_t flag;
  };
  const Child want[] = {
      {"Blower", kPropsSBL, kGeomArbitrary, {0.24, 0.2, 0.1}, {0, 0, 0}, node_flags::kUnlisted | 0x40000},
      {"pGaugeMax", kPropsGAU, kGeomRect, {g, g, 0}, {v, v, 0.09}, 0},
      {"C000", kPropsSBL, kGeomBox, {0.24, 0.01, 0.08}, {0, 0, 0.01}, node_flags::kInternal},
      {"C001", kPropsSBL, kGeomBox, {0.24, 0.01, 0.08}, {0, 0.19, 0.01}, node_flags::kInternal},
      {"C002", kPropsSBL, kGeomBox, {0.01, 0.18, 0.08}, {0, 0.01, 0.01}, node_flags::kInternal},
      {"C003", kPropsSBL, kGeomBox, {0.01, 0.12, 0.08}, {0.23, 0.01, 0.01}, node_flags::kInternal},
      {"C004", kPropsSBL, kGeomBox, {0.24, 0.2, 0.01}, {0, 0, 0}, node_flags::kInternal},
      {"C005", kPropsSBL, kGeomBox, {v, 0.2, 0.01}, {0, 0, 0.09}, node_flags::kInternal},
      {"C006", kPropsSBL, kGeomBox, {g, v, 0.01}, {v, 0, 0.09}, node_flags::kInternal},
      {"C007", kPropsSBL, kGeomBox, {g, v, 0.01}, {v, 0.2 - v, 0.09}, node_flags::kInternal},
      {"C008", kPropsSBL, kGeomBox, {0.24 - g - v, 0.2, 0.01}, {v + g, 0, 0.09}, node_flags::kInternal},
      {"Fan", kPropsFAN, kGeomRect, {0.08, 0.06, 0}, {0.23, 0.13, 0.09}, 0},
  };
  ASSERT_EQ(blower->GetChildCount(), std::size(want));
  EXPECT_EQ(blower->GetGeneratedCount(), blower->GetChildCount());
  for (std::int32_t i = 0; i < blower->GetChildCount(); ++i) {
    const Child& w = want[i];
    CCompObj* c = blower->GetChildAt(i)->AsCompObj();
    ASSERT_NE(c, nullptr) << w.name;
    EXPECT_EQ(c->GetName(), w.name);
    EXPECT_EQ(c->GetProps()->GetKind(), w.props) << w.name;
    EXPECT_EQ(c->GetGeometry()->GetGeomKind(), w.geom) << w.name;
    double size[3];
    c->GetSize(size);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(size[k], w.size[k], 1e-12) << w.name << " size " << k;
      EXPECT_NEAR(c->GetTransform().Trans[k], w.at[k], 1e-12) << w.name << " at " << k;
    }
    EXPECT_EQ(c->GetFlags() & (kGeneratedChildFlags | w.flag), kGeneratedChildFlags | w.flag) << w.name;
  }
  // The fan stands in the plane x = L - t across the outlet and is the layout's set itself.
  CCompObj* fan = blower->FindChildByName("Fan")->AsCompObj();
  TBox3D b;
  fan->GetBounds(b, CTransform{});
  EXPECT_NEAR(b.xmin, 0.23, 1e-12);
  EXPECT_NEAR(b.xmax, 0.23, 1e-12);
  EXPECT_NEAR(b.zmin, 0.01, 1e-12);
  EXPECT_NEAR(b.ymax, 0.19, 1e-12);
  EXPECT_EQ(fan->GetProps(), blower->Layout()->fanProps.get());
  EXPECT_EQ(blower->FanProps()->gaugeNames, std::vector<std::string>{"pGaugeMax"});
  EXPECT_EQ(blower->GetChildAt(0)->AsCompObj()->GetVisualProps()->GetColor(), 0x3C3C3Cu);
  EXPECT_TRUE(blower->HasFlags(kNoDisassembleFlag));
  EXPECT_EQ(blower->GetTypeStringId(), 1942);
  EXPECT_EQ(blower->GetImageIndex(), 66);
  blower->FanProps()->failedFan = 1;
  EXPECT_EQ(blower->GetImageIndex(), 63);
  double size[3] = {};
  blower->GetSize(size);
  EXPECT_EQ((std::array<double, 3>{size[0], size[1], size[2]}), (std::array<double, 3>{0.24, 0.2, 0.1}));
  // The grid reaches the housing's mesh as a blower's.
  RegisterParametricKinds();
  const ArbitraryBodyRoles roles = FindArbitraryBodyRoles(blower.get());
  EXPECT_TRUE(roles.blower);
  ASSERT_NE(roles.render, nullptr);
  EXPECT_EQ(roles.render->GetTriangleCount(), static_cast<std::int32_t>(blower->Layout()->faces.size()));
}

TEST(Blower, BothInletsMakeTwelveBoxesAndAWideOutletNoWallAtItsSide) {
  Ref<CBlowerObj> both = Blower([](BlowerShape& s) { s.inletZMin = true; });
  const std::vector<std::string> names = BlowerChildNames(*both);
  ASSERT_EQ(names.size(), 16u);
  EXPECT_EQ(names[1], "pGaugeMin");
  EXPECT_EQ(names[2], "pGaugeMax");
  EXPECT_EQ(names[14], "C011");
  EXPECT_EQ(both->FanProps()->gaugeNames, (std::vector<std::string>{"pGaugeMin", "pGaugeMax"}));
  EXPECT_NEAR(both->FindChildByName("pGaugeMin")->GetTransform().Trans[2], 0.01, 1e-15);

  Ref<CBlowerObj> wide = Blower([](BlowerShape& s) { s.outletHeight = 0.19; });
  EXPECT_EQ(BlowerChildNames(*wide).size(), 11u);  // housing, gauge, C000-C007, Fan
  double size[3];
  wide->FindChildByName("C003")->GetSize(size);
  EXPECT_NEAR(size[0], 0.24, 1e-12);  // the bottom plate took the freed number
}

// A face's area seen from along its normal's z: positive when its corners turn with the normal.
double FaceArea(const RenderTriangle& f) {
  const double ux = f.v[1][0] - f.v[0][0], uy = f.v[1][1] - f.v[0][1], wx = f.v[2][0] - f.v[0][0], wy = f.v[2][1] - f.v[0][1];
  return (ux * wy - uy * wx) / 2 * (f.normal[2] < 0 ? -1 : 1);
}

// Area of the faces whose normal is +z at z = T (the upper disc lies at 0.7 T under an inlet).
double TopArea(const CBlowerObjLayout& layout) {
  double area = 0.0;
  const double T = layout.shape.thickness;
  for (const RenderTriangle& f : layout.faces)
    if (f.normal[2] > 0.999 && f.v[0][2] == T && f.v[1][2] == T && f.v[2][2] == T) area += FaceArea(f);
  return area;
}

double PolygonArea(const std::vector<double>& xy) {
  double twice = 0.0;
  const std::size_t n = xy.size() / 2;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    twice += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
  }
  return twice / 2;
}

TEST(Blower, TheTopCoversTheOutlineLessTheInletWithinTheChordsError) {
  const double pi = std::numbers::pi;
  // The scroll's true area: three quarters of the circle of radius W/2, the quarter square
  // beside it up to the outlet, and the outlet's strip out to L; less the round inlet. Each
  // chord cuts off a segment of r^2 (phi - sin phi) / 2.
  auto segment = [](double r, double phi) { return r * r * (phi - std::sin(phi)) / 2; };
  {
    Ref<CBlowerObj> blower = Blower();
    const CBlowerObjLayout& l = *blower->Layout();
    const double a = 0.1, r = 0.05, H = 0.07, L = 0.24;
    const double exact = 0.75 * pi * a * a + a * a + (L - 2 * a) * H - pi * r * r;
    const double arc_cut = 59 * segment(a, 1.5 * pi / 59), inlet_cut = 60 * segment(r, 2 * pi / 60);
    const double top = TopArea(l);
    EXPECT_NEAR(top, exact, arc_cut + inlet_cut);
    // The arc's chords take their segments off the outline, the inlet's give theirs back.
    EXPECT_NEAR(top, exact - arc_cut + inlet_cut, 1e-15);
    // Exactly the chord polygons: no point added, none left out.
    EXPECT_NEAR(top, PolygonArea(BlowerOutline(l.shape)) - PolygonArea(BlowerInlet(l.shape)), 1e-15);
    // The bottom, closed by the impeller's lower disc without a bottom inlet, is the outline.
    double bottom = 0.0;
    for (const RenderTriangle& f : l.faces)
      if (f.normal[2] < -0.999 && f.v[0][2] == 0.0 && f.v[1][2] == 0.0 && f.v[2][2] == 0.0) bottom += FaceArea(f);
    EXPECT_NEAR(bottom, PolygonArea(BlowerOutline(l.shape)), 1e-15);
  }
  {
    // An outlet taller than half the width: the arc stops at the outlet's lower side.
    Ref<CBlowerObj> blower = Blower([](BlowerShape& s) { s.outletHeight = 0.12; });
    const std::vector<double> outline = BlowerOutline(blower->Layout()->shape);
    EXPECT_EQ(outline.size() / 2, 62u);
    EXPECT_NEAR(outline[2 * 59 + 1], 0.2 - 0.12, 1e-15);
    EXPECT_NEAR(TopArea(*blower->Layout()), PolygonArea(outline) - PolygonArea(BlowerInlet(blower->Layout()->shape)), 1e-15);
  }
}

// An inlet not inside the housing made crossing contours and boxes of negative size.
TEST(Blower, AnInletNotInsideTheHousingBuildsNoHousingAndNoBoxOfNoSize) {
  struct Case {
    const char* what;
    void (*change)(BlowerShape&);
  };
  const Case cases[] = {
      {"an inlet wider than the housing", [](BlowerShape& s) { s.inletDiameter = 0.25; }},
      {"an inlet as wide as the housing", [](BlowerShape& s) { s.inletDiameter = 0.2; }},
      {"both inlets wider than the housing", [](BlowerShape& s) { s.inletDiameter = 0.3, s.inletZMin = true; }},
      {"a width that is not a number", [](BlowerShape& s) { s.width = std::nan(""); }},
  };
  for (const Case& c : cases) {
    Ref<CBlowerObj> blower = Blower(c.change);
    EXPECT_TRUE(blower->Layout()->faces.empty()) << c.what;
    EXPECT_EQ(blower->GetTriangleCount(), 0) << c.what;
    EXPECT_EQ(blower->FindChildByName("Blower"), nullptr) << c.what;
    for (std::int32_t i = 0; i < blower->GetChildCount(); ++i) {
      double size[3];
      blower->GetChildAt(i)->GetSize(size);
      const int axes = blower->GetChildAt(i)->AsCompObj()->GetGeometry()->GetGeomKind() == kGeomBox ? 3 : 2;
      for (int k = 0; k < axes; ++k) EXPECT_GT(size[k], 0.0) << c.what << " " << blower->GetChildAt(i)->GetName();
      for (double at : blower->GetChildAt(i)->GetTransform().Trans) EXPECT_TRUE(std::isfinite(at)) << c.what;
    }
  }
}

TEST(Blower, CopiesAndJointEditsOwnTheirFanAndOnlyPowerIsAParameter) {
  Ref<CBlowerObj> original = Blower();
  original->GetChildAt(0)->AsCompObj()->GetVisualProps()->SetColor(0x445566);
  Ref<CNodeObj> copied(original->Clone());
  auto* copy = dynamic_cast<CBlowerObj*>(copied.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->FanProps(), original->FanProps());
  EXPECT_EQ(copy->FindChildByName("Fan")->AsCompObj()->GetProps(), copy->Layout()->fanProps.get());
  EXPECT_EQ(copy->GetChildCount(), original->GetChildCount());
  EXPECT_EQ(copy->GetChildAt(0)->AsCompObj()->GetVisualProps()->GetColor(), 0x445566u);
  copy->FanProps()->velocity = 3.0;
  EXPECT_EQ(original->FanProps()->velocity, 0.0);
  EXPECT_TRUE(copy->IsEqual(*copy));

  Ref<CBlowerObj> other = Blower([](BlowerShape& s) { s.length = 0.3; });
  ASSERT_TRUE(original->CopySelectedPropertiesFrom(other.get()));
  EXPECT_NE(original->GetLayout(), other->GetLayout());
  EXPECT_NE(original->FanProps(), other->FanProps());
  EXPECT_EQ(original->Layout()->shape.length, 0.3);
  EXPECT_EQ(original->FindChildByName("Fan")->AsCompObj()->GetProps(), original->Layout()->fanProps.get());

  for (std::int32_t id : {0, 1, 2, 6}) {
    EXPECT_FALSE(original->IsParamSupported(id)) << id;
    EXPECT_EQ(original->SetParam(id, 0.5), 0) << id;
  }
  ASSERT_TRUE(original->IsParamSupported(7));
  ASSERT_TRUE(original->SetParam(7, 2.5));
  double watts = 0;
  ASSERT_TRUE(original->GetParam(7, watts));
  EXPECT_EQ(watts, 2.5);
  EXPECT_EQ(original->FindChildByName("Fan")->AsCompObj()->GetProps(), original->Layout()->fanProps.get());
}

TEST(Blower, ARebuildKeepsTheHousingsLookAndTheArchiveItsLengthsAndFan) {
  Ref<CBlowerObj> blower = Blower([](BlowerShape& s) { s.inletZMin = true, s.thickness = 0.05; });
  CCompObj* housing = blower->GetChildAt(0)->AsCompObj();
  housing->GetVisualProps()->SetColor(0x112233);
  housing->SetFlags(0x20000, 0x40000);
  blower->Rebuild();
  housing = blower->GetChildAt(0)->AsCompObj();
  EXPECT_EQ(housing->GetVisualProps()->GetColor(), 0x112233u);
  EXPECT_TRUE(housing->HasFlags(0x20000));
  EXPECT_FALSE(housing->HasFlags(0x40000));

  blower->FanProps()->velocity = 2.0;
  const auto bytes = Store(blower.get());
  Ref<CBlowerObj> loaded = Load<CBlowerObj>(bytes);
  ASSERT_NE(loaded.get(), nullptr);
  EXPECT_TRUE(loaded->IsEqual(*blower));
  EXPECT_EQ(Store(loaded.get()), bytes);
  EXPECT_EQ(loaded->Layout()->faces.size(), blower->Layout()->faces.size());  // rebuilt on reading
  EXPECT_EQ(loaded->FindChildByName("Fan")->AsCompObj()->GetProps(), loaded->Layout()->fanProps.get());
  loaded->Layout()->shape.inletZMax = false;
  EXPECT_FALSE(loaded->Layout()->IsEqual(*blower->Layout()));

  // The layout's form: its tag and the base's, L, W, d, H, T, the two inlet bytes, then the
  // fan set. A hand-made layout of other lengths and only a bottom inlet loads them, meshed.
  using doc_testing::ClassTag;
  using doc_testing::F64;
  auto head = [](double L, double W, double d, double H, double T, const char* inlets) {
    return modeller::testing::Hex(ClassTag("CBlowerObjLayout", 0) + ClassTag("CObjLayout", 0) + F64(L) + F64(W) + F64(d) +
                                  F64(H) + F64(T) + inlets);
  };
  const auto layout_bytes = Store(blower->Layout());
  const auto written = head(0.24, 0.2, 0.1, 0.07, 0.05, "01 01");
  ASSERT_GT(layout_bytes.size(), written.size());
  ASSERT_TRUE(std::equal(written.begin(), written.end(), layout_bytes.begin()));
  std::vector<std::uint8_t> made = head(0.3, 0.25, 0.12, 0.1, 0.08, "01 00");
  made.insert(made.end(), layout_bytes.begin() + static_cast<std::ptrdiff_t>(written.size()), layout_bytes.end());
  Ref<CBlowerObjLayout> hand = Load<CBlowerObjLayout>(made);
  ASSERT_NE(hand.get(), nullptr);
  EXPECT_EQ(hand->shape.length, 0.3);
  EXPECT_EQ(hand->shape.thickness, 0.08);
  EXPECT_TRUE(hand->shape.inletZMin);
  EXPECT_FALSE(hand->shape.inletZMax);
  EXPECT_EQ(static_cast<CProps_FANx*>(hand->fanProps.get())->velocity, 2.0);
  EXPECT_FALSE(hand->faces.empty());

  for (std::size_t n = 0; n < bytes.size(); n += 11) {
    const std::span<const std::uint8_t> cut(bytes.data(), n);
    EXPECT_THROW(Load<CParametricObj>(cut), common::ArchiveError) << n;
  }
  // A fan set of another kind is refused.
  blower->Layout()->fanProps.reset(CreateModelProps(kPropsSBL));
  EXPECT_THROW(Load<CParametricObj>(Store(blower.get())), common::ArchiveError);
}

}  // namespace
}  // namespace modeller
