#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "modeller/document/settings/global_settings.hpp"
#include "modeller/grid/elements/run_steps.hpp"
#include "modeller/grid/elements/tests/body_fixture.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/props/wall_patch.hpp"

namespace modeller {
namespace {

using elements_testing::AddPlate;
using elements_testing::AddPorous;
using elements_testing::BodyFixture;
using grid_testing::AddBlock;
using grid_testing::Box;

// Lines every 0.01 m: a node index is a coordinate in centimetres.
constexpr double kCell = 0.01;

// Total area of the boundary plates per normal axis.
std::array<double, 3> PlateAreas(const CBoundaryPlatePVRContainer& plates) {
  std::array<double, 3> area{0, 0, 0};
  for (const auto& p : plates.Plates())
    area[static_cast<std::size_t>(p.normal)] +=
        (p.range1[1] - p.range1[0]) * (p.range2[1] - p.range2[0]) * kCell * kCell;
  return area;
}

TEST(BoundaryPlates, APorousVolumeIsClosedOnTheFourFacesAlongItsFlow) {
  struct Case {
    std::int32_t type, axis;
    TBox3D box;
    std::array<double, 3> area;  // expected plate area per normal axis
    int plates;
  };
  const double a = 0.03 * 0.04, b = 0.02 * 0.04, c = 0.02 * 0.03;  // faces normal to x, y, z
  const Case cases[] = {
      {CProps_PVR::kCustomFilter, 0, Box(0.02, 0.03, 0.04, 0.04, 0.06, 0.08), {0, 2 * b, 2 * c}, 4},
      {CProps_PVR::kLibraryFilter, 2, Box(0.02, 0.03, 0.04, 0.04, 0.06, 0.08), {2 * a, 2 * b, 0}, 4},
      {CProps_PVR::kCustom, 0, Box(0.02, 0.03, 0.04, 0.04, 0.06, 0.08), {0, 0, 0}, 0},
      // On the domain's low y wall and high z wall: no plate there.
      {CProps_PVR::kCustomFilter, 0, Box(0.02, 0.0, 0.06, 0.04, 0.03, 0.1), {0, 0.02 * 0.04, 0.02 * 0.03}, 2},
  };
  for (const Case& k : cases) {
    BodyFixture f;
    AddPorous(f.interior, k.box, "P", k.type, k.axis);
    CSolvElemsContainer* container = f.Elements();
    ASSERT_NE(container, nullptr);
    container->BuildBoundaryPlates();
    ASSERT_NE(container->BoundaryPlates(), nullptr);
    const auto area = PlateAreas(*container->BoundaryPlates());
    SCOPED_TRACE(::testing::Message() << "type " << k.type << " axis " << k.axis);
    EXPECT_EQ(static_cast<int>(container->BoundaryPlates()->Plates().size()), k.plates);
    for (int n = 0; n < 3; ++n) EXPECT_NEAR(area[static_cast<std::size_t>(n)], k.area[static_cast<std::size_t>(n)], 1e-12);
    for (const auto& p : container->BoundaryPlates()->Plates()) {
      TBox3D box;
      p.element->GetBox(box);
      const double at = p.position * kCell;
      EXPECT_TRUE(std::fabs(at - box.min(p.normal)) < 1e-9 || std::fabs(at - box.max(p.normal)) < 1e-9);
    }
  }
}

TEST(BoundaryPlates, TouchingVolumesCancelTheirSharedFaceAndPlateElementsAreCutOut) {
  struct Case {
    double second_top;   // z top of the second volume, beside the first along y
    bool plate_on_side;  // a plate element over part of the first volume's low-y face
    double area_y;       // plate area normal to y left
  };
  const double face = 0.04 * 0.04;  // x by z of a volume's y face
  for (const Case k : {Case{0.06, false, 2 * face}, Case{0.05, false, face + 0.04 * 0.03 + 0.04 * 0.01},
                       Case{0.06, true, 2 * face - 0.02 * 0.02}}) {
    BodyFixture f;
    AddPorous(f.interior, Box(0.02, 0.02, 0.02, 0.06, 0.04, 0.06), "A", CProps_PVR::kCustomFilter, 0);
    AddPorous(f.interior, Box(0.02, 0.04, 0.02, 0.06, 0.06, k.second_top), "B", CProps_PVR::kCustomFilter, 0);
    if (k.plate_on_side) {
      AddPlate(f.interior, Box(0.03, 0.02, 0.03, 0.05, 0.02, 0.05), "S", 1);
    }
    CSolvElemsContainer* container = f.Elements();
    ASSERT_NE(container, nullptr);
    container->BuildBoundaryPlates();
    SCOPED_TRACE(::testing::Message() << k.second_top << " " << k.plate_on_side);
    const auto area = PlateAreas(*container->BoundaryPlates());
    EXPECT_NEAR(area[1], k.area_y, 1e-12);
    // No two plates of one plane overlap.
    const auto& plates = container->BoundaryPlates()->Plates();
    for (std::size_t i = 0; i < plates.size(); ++i)
      for (std::size_t j = i + 1; j < plates.size(); ++j)
        if (plates[i].normal == plates[j].normal && plates[i].position == plates[j].position) {
          EXPECT_FALSE(plates[i].Overlaps(plates[j].range1, plates[j].range2));
        }
  }
}

RadiationSettings Air(double internal_patch = 0.1) {
  RadiationSettings s;
  s.fluid_conductivity = 0.0261;
  s.internal_patch = internal_patch;
  s.enclosure_patch = 0.3;
  return s;
}

double AreaOf(const CRadSurface& s) {
  return (s.range1[1] - s.range1[0]) * (s.range2[1] - s.range2[0]) * kCell * kCell;
}

// The surfaces of the named objects' elements.
std::vector<CRadSurface> Of(const std::vector<CRadSurface>& all, std::initializer_list<const char*> names) {
  std::vector<CRadSurface> out;
  for (const auto& s : all)
    for (const char* n : names)
      if (s.element->Object() != nullptr && s.element->Object()->GetNode()->GetName() == n) out.push_back(s);
  return out;
}

bool Crosses(const CRadSurface& r, const CRadSurface& p) {
  const int nr = r.Normal(), np = p.Normal();
  if (nr == np) return false;
  const int c = 3 - nr - np;
  std::int32_t a[2], b[2], rc[2], pc[2];
  r.Range(np, a);
  p.Range(nr, b);
  r.Range(c, rc);
  p.Range(c, pc);
  return a[0] < p.plane && p.plane < a[1] && b[0] < r.plane && r.plane < b[1] && rc[0] < pc[1] && pc[0] < rc[1];
}

// Every pair: not overlapping on a shared plane, not crossing.
void ExpectDisjoint(const std::vector<CRadSurface>& s) {
  for (std::size_t i = 0; i < s.size(); ++i)
    for (std::size_t j = i + 1; j < s.size(); ++j) {
      EXPECT_FALSE(Crosses(s[i], s[j]));
      // The two sides of one plate share a plane.
      if (s[i].Normal() != s[j].Normal() || s[i].plane != s[j].plane || s[i].element == s[j].element) continue;
      const bool overlap = s[i].range1[0] < s[j].range1[1] && s[j].range1[0] < s[i].range1[1] &&
                           s[i].range2[0] < s[j].range2[1] && s[j].range2[0] < s[i].range2[1];
      EXPECT_FALSE(overlap) << i << " " << j;
    }
}

TEST(RadiationSurfaces, AGoodConductorHasOneSurfaceAFaceAndAPoorOnePatches) {
  struct Case {
    double conductivity;
    double patch;
    int surfaces;
  };
  // A block of 3 x 4 x 5 cells; patches of 0.02 m break the faces at every second line.
  for (const Case k : {Case{200.0, 0.02, 6}, Case{1.0, 0.02, 2 * (2 * 2 + 2 * 3 + 2 * 3)}}) {
    BodyFixture f;
    CCompObj* b = AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.05, 0.06, 0.07), "B");
    for (double& c : static_cast<CProps_SBL*>(b->GetProps())->conductivity) c = k.conductivity;
    CSolvElemsContainer* container = f.Elements();
    container->BuildRadiationSurfaces(Air(k.patch));
    const auto& all = container->RadiationSurfaces()->Surfaces();
    const auto s = Of(all, {"B"});
    SCOPED_TRACE(k.conductivity);
    EXPECT_EQ(static_cast<int>(s.size()), k.surfaces);
    EXPECT_EQ(container->GetParent()->CountRadiationSurfaces(), static_cast<std::int32_t>(all.size()));
    double area = 0.0;
    for (const auto& r : s) {
      area += AreaOf(r);
      EXPECT_LE((r.range1[1] - r.range1[0]) * kCell, std::max(k.patch, 0.05) + 0.001);
      EXPECT_DOUBLE_EQ(r.emissivity, 0.9);
    }
    EXPECT_NEAR(area, 2 * (0.03 * 0.04 + 0.04 * 0.05 + 0.03 * 0.05), 1e-12);
    ExpectDisjoint(s);
    // The enclosure's radiating sides show only their inner face.
    int sides = 0;
    for (const auto& r : all) {
      const CPreprocObj* o = r.element->Object();
      if (o->GetEnclosureSide() < 0) continue;
      ++sides;
      const int axis = o->GetEnclosureSide() / 2, low = o->GetEnclosureSide() % 2 == 0;
      EXPECT_EQ(r.face_code, low ? axis + 1 : -(axis + 1));
    }
    EXPECT_GT(sides, 0);
  }
}

TEST(RadiationSurfaces, TouchingBlocksLoseTheirContactOnBothSidesAndCrossingPlatesSplit) {
  {
    BodyFixture f;
    AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.05, 0.05, 0.05), "A");
    AddBlock(f.interior, Box(0.05, 0.03, 0.03, 0.07, 0.04, 0.04), "B");  // on A's x-high face
    CSolvElemsContainer* container = f.Elements();
    container->BuildRadiationSurfaces(Air());
    double area = 0.0;
    for (const auto& r : Of(container->RadiationSurfaces()->Surfaces(), {"A", "B"})) area += AreaOf(r);
    const double a = 6 * 0.03 * 0.03, b = 2 * (0.02 * 0.01 * 2 + 0.01 * 0.01);
    EXPECT_NEAR(area, a + b - 2 * 0.01 * 0.01, 1e-12);
    ExpectDisjoint(container->RadiationSurfaces()->Surfaces());
  }
  {
    // A plus shape: a plate normal to z and one normal to x through its middle, placed by hand
    // (the model's own pieces would already be cut at the crossing).
    BodyFixture f;
    AddPlate(f.interior, Box(0.02, 0.02, 0.05, 0.08, 0.08, 0.05), "Z");
    AddPlate(f.interior, Box(0.05, 0.02, 0.02, 0.05, 0.08, 0.08), "X", 0);
    CSolvElemsContainer* container = f.Elements();
    const CSolvElem* z = BodyFixture::Named(container, "Z").front();
    const CSolvElem* x = BodyFixture::Named(container, "X").front();
    CApproxFragmentObj* z_owner = z->owner;
    CApproxFragmentObj* x_owner = x->owner;
    Ref<CModelProps> z_set = z->props, x_set = x->props;
    container->Clear(false);
    auto nodes = [&](std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, std::int32_t z0, std::int32_t z1) {
      return ElementNodes{container->Node(0, x0), container->Node(0, x1), container->Node(1, y0),
                          container->Node(1, y1), container->Node(2, z0), container->Node(2, z1)};
    };
    container->Append<CSolvElemPlate>(z_owner, z_set.get(), nodes(2, 8, 2, 8, 5, 5), 2);
    container->Append<CSolvElemPlate>(x_owner, x_set.get(), nodes(5, 5, 2, 8, 2, 8), 0);
    container->BuildRadiationSurfaces(Air());
    const auto& s = container->RadiationSurfaces()->Surfaces();
    EXPECT_EQ(s.size(), 8u);
    double area = 0.0;
    for (const auto& r : s) {
      area += AreaOf(r);
      // Each piece ends at the crossing line.
      std::int32_t across[2];
      r.Range(r.Normal() == 0 ? 2 : 0, across);
      EXPECT_TRUE(across[0] == 5 || across[1] == 5);
    }
    EXPECT_NEAR(area, 4 * 0.06 * 0.06, 1e-12);
    ExpectDisjoint(s);
  }
}

// The flat heat sources of the sun in a container, by the object whose element they sit on.
double SolarPower(CSolvElemsContainer* c, const char* name, int* count = nullptr, int* axis_plane = nullptr) {
  double power = 0.0;
  for (CSolvElem* e : BodyFixture::Named(c, name)) {
    if (e->PropsKind() != kPropsHS2 || e->remove_mark == 0) continue;
    CDependentPropImpl* p = nullptr;
    if (!e->props->GetPower(p)) continue;
    power += p->GetIndependentValue();
    if (count != nullptr) ++*count;
    std::int32_t n[6];
    e->GetNodeIndices(n);
    if (axis_plane != nullptr && n[4] == n[5]) *axis_plane = n[4];
  }
  return power;
}

TEST(SolarLoads, TheSunPutsFluxTimesProjectedAreaTimesAbsorptivityOnTheFacesItSees) {
  const double q = 1000.0, a = 0.9;
  const double top = 0.03 * 0.04, side_x = 0.04 * 0.02;
  struct Case {
    double sun[3];
    double expected;
  };
  // From below the enclosure's opaque floor shades every face.
  for (const Case k : {Case{{0, 0, 1}, q * a * top}, Case{{0.28, 0, 0.96}, q * a * (0.96 * top + 0.28 * side_x)},
                       Case{{-0.6, 0, -0.8}, 0.0}}) {
    BodyFixture f;
    AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.05, 0.06, 0.04), "B");
    CSolvElemsContainer* c = f.Elements();
    c->GetParent()->AddSolarLoads(k.sun, q);
    SCOPED_TRACE(::testing::Message() << k.sun[0] << "," << k.sun[2]);
    int count = 0, plane = -1;
    EXPECT_NEAR(SolarPower(c, "B", &count, &plane), k.expected, 1e-9);
    if (k.sun[0] == 0.0 && k.sun[2] > 0) {
      EXPECT_EQ(count, 12);  // one per top cell
      EXPECT_EQ(plane, 4);
    }
    // Run again after the preparation's removal: the same loads, not twice as many.
    c->GetParent()->RemoveMarkedElements();
    EXPECT_EQ(SolarPower(c, "B"), 0.0);
    c->GetParent()->AddSolarLoads(k.sun, q);
    int again = 0;
    EXPECT_NEAR(SolarPower(c, "B", &again), k.expected, 1e-9);
    EXPECT_EQ(again, count);
  }
}

TEST(SolarLoads, APlateAboveShadesTheBlockAndAVentPassesItsTransmission) {
  const double q = 800.0, sun[3] = {0, 0, 1};
  const double top = 0.03 * 0.04;
  {
    BodyFixture f;
    AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.05, 0.06, 0.04), "B");
    CCompObj* plate = AddPlate(f.interior, Box(0.01, 0.01, 0.07, 0.07, 0.07, 0.07), "P");
    CSolvElemsContainer* c = f.Elements();
    c->GetParent()->AddSolarLoads(sun, q);
    EXPECT_EQ(SolarPower(c, "B"), 0.0);
    const double plate_absorptivity = static_cast<CProps_PLT*>(plate->GetProps())->solarAbsorptivity;
    EXPECT_NEAR(SolarPower(c, "P"), q * plate_absorptivity * 0.06 * 0.06, 1e-9);
  }
  {
    BodyFixture f;
    AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.05, 0.06, 0.04), "B");
    CCompObj* vent = AddBlock(f.interior, Box(0.01, 0.01, 0.07, 0.07, 0.07, 0.07), "V", kGeomRect);
    auto* set = new CProps_EVT;
    set->solarTransmissivity = 0.25;
    vent->SetProps(set);
    CSolvElemsContainer* c = f.Elements();
    c->GetParent()->AddSolarLoads(sun, q);
    EXPECT_NEAR(SolarPower(c, "B"), 0.25 * q * 0.9 * top, 1e-9);
  }
  {
    // A flux so weak that no patch reaches 1e-5 W makes no source.
    BodyFixture f;
    AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.05, 0.06, 0.04), "B");
    CSolvElemsContainer* c = f.Elements();
    c->GetParent()->AddSolarLoads(sun, 0.99e-5 / (0.9 * kCell * kCell));
    EXPECT_EQ(SolarPower(c, "B"), 0.0);
  }
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// A random model of some hundred blocks, plates and vents on the 0.01 m lines.
void AddRandomModel(elements_testing::BodyFixture& f, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> at(0, 9), length(1, 3), kind(0, 9);
  for (int i = 0; i < 120; ++i) {
    int lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
      lo[k] = at(random);
      hi[k] = std::min(10, lo[k] + length(random));
    }
    const int what = kind(random);
    const std::string name = "O" + std::to_string(i);
    if (what < 6) {
      grid_testing::AddBlock(f.interior, Box(lo[0] * kCell, lo[1] * kCell, lo[2] * kCell, hi[0] * kCell, hi[1] * kCell,
                                             hi[2] * kCell), name.c_str());
      continue;
    }
    const int normal = what % 3;
    hi[normal] = lo[normal];
    CCompObj* c = AddPlate(f.interior, Box(lo[0] * kCell, lo[1] * kCell, lo[2] * kCell, hi[0] * kCell, hi[1] * kCell,
                                           hi[2] * kCell), name.c_str(), normal);
    if (what == 9) {
      auto* vent = new CProps_EVT;
      vent->solarTransmissivity = 0.4;
      c->SetProps(vent);
    }
  }
}

TEST(SolarLoads, TheBinnedRaysGiveWhatTryingEveryElementGives) {
  BodyFixture f;
  AddRandomModel(f, 7);
  CSolvElemsContainer* c = f.Elements();
  ASSERT_NE(c, nullptr);
  const double sun[3] = {0.3, -0.4, std::sqrt(0.75)};
  auto loads = [&](bool indexed) {
    c->GetParent()->RemoveMarkedElements();
    c->GetParent()->AddSolarLoads(sun, 500.0, indexed);
    std::vector<std::pair<std::vector<std::int32_t>, double>> out;
    for (const auto& e : c->Elements()) {
      if (e->remove_mark == 0) continue;
      std::int32_t n[6];
      e->GetNodeIndices(n);
      CDependentPropImpl* p = nullptr;
      EXPECT_TRUE(e->props->GetPower(p));
      out.emplace_back(std::vector<std::int32_t>(n, n + 6), p->GetIndependentValue());
    }
    return out;
  };
  const auto plain = loads(false);
  const auto binned = loads(true);
  EXPECT_GT(plain.size(), 50u);
  EXPECT_EQ(plain, binned);
}

// Surfaces as comparable rows: ranges, plane, face code, element and emissivity.
std::vector<std::array<std::int64_t, 8>> SurfaceRows(const std::vector<CRadSurface>& surfaces) {
  std::vector<std::array<std::int64_t, 8>> out;
  for (const auto& r : surfaces)
    out.push_back({r.range1[0], r.range1[1], r.range2[0], r.range2[1], r.plane, r.face_code,
                   static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(r.element)),
                   static_cast<std::int64_t>(r.emissivity * 1e6)});
  return out;
}

TEST(RadiationSurfaces, ThePlaneIndexGivesWhatTheWholeListGives) {
  BodyFixture f;
  AddRandomModel(f, 11);
  CSolvElemsContainer* c = f.Elements();
  ASSERT_NE(c, nullptr);
  auto surfaces = [&](bool indexed) {
    RadiationSettings s = Air(0.03);
    s.indexed = indexed;
    c->BuildRadiationSurfaces(s);
    return SurfaceRows(c->RadiationSurfaces()->Surfaces());
  };
  const auto plain = surfaces(false);
  const auto indexed = surfaces(true);
  EXPECT_GT(plain.size(), 100u);
  EXPECT_EQ(plain, indexed);
  ExpectDisjoint(c->RadiationSurfaces()->Surfaces());
}

TEST(RadiationSurfaces, CrossingsFoundThroughTheIndexSplitAsTheWholeListDoes) {
  // Plates and blocks placed by hand at random on a 24-cell grid, so that many cross (the
  // model's own pieces would already be cut where they cross).
  constexpr int kCells = 24;
  BodyFixture f(kCells);
  AddPlate(f.interior, Box(0.02, 0.02, 0.05, 0.08, 0.08, 0.05), "P");
  AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.05, 0.05, 0.05), "B");
  CSolvElemsContainer* container = f.Elements();
  ASSERT_NE(container, nullptr);
  const CSolvElem* plate = BodyFixture::Named(container, "P").front();
  const CSolvElem* block = BodyFixture::Named(container, "B").front();
  CApproxFragmentObj* plate_owner = plate->owner;
  CApproxFragmentObj* block_owner = block->owner;
  Ref<CModelProps> plate_set = plate->props, block_set = block->props;
  container->Clear(false);
  std::mt19937 random(23);
  std::uniform_int_distribution<int> at(0, kCells - 2), length(2, 10), axis(0, 2), kind(0, 3);
  std::vector<std::array<std::int32_t, 6>> plates;
  for (int i = 0; i < 160; ++i) {
    std::array<std::int32_t, 6> n{};
    for (int k = 0; k < 3; ++k) {
      n[2 * k] = at(random);
      n[2 * k + 1] = std::min(kCells, n[2 * k] + length(random));
    }
    const ElementNodes nodes{container->Node(0, n[0]), container->Node(0, n[1]), container->Node(1, n[2]),
                             container->Node(1, n[3]), container->Node(2, n[4]), container->Node(2, n[5])};
    if (kind(random) == 0) {
      container->Append<CSolvElemBox>(block_owner, block_set.get(), nodes);
      continue;
    }
    const int normal = axis(random);
    n[2 * normal + 1] = n[2 * normal] = std::max(1, n[2 * normal]);
    container->Append<CSolvElemPlate>(plate_owner, plate_set.get(),
                                      ElementNodes{container->Node(0, n[0]), container->Node(0, n[1]),
                                                   container->Node(1, n[2]), container->Node(1, n[3]),
                                                   container->Node(2, n[4]), container->Node(2, n[5])},
                                      normal);
    plates.push_back(n);
  }
  // The input really crosses itself: count plate pairs that pass through each other.
  int crossing = 0;
  for (std::size_t i = 0; i < plates.size(); ++i)
    for (std::size_t j = i + 1; j < plates.size(); ++j) {
      bool through = true;
      for (int k = 0; k < 3; ++k) {
        const auto &a = plates[i], &b = plates[j];
        const bool flat_a = a[2 * k] == a[2 * k + 1], flat_b = b[2 * k] == b[2 * k + 1];
        if (flat_a && flat_b) through = false;
        else if (flat_a) through = through && b[2 * k] < a[2 * k] && a[2 * k] < b[2 * k + 1];
        else if (flat_b) through = through && a[2 * k] < b[2 * k] && b[2 * k] < a[2 * k + 1];
        else through = through && a[2 * k] < b[2 * k + 1] && b[2 * k] < a[2 * k + 1];
      }
      crossing += through ? 1 : 0;
    }
  EXPECT_GT(crossing, 30);
  auto surfaces = [&](bool indexed) {
    RadiationSettings s = Air();
    s.indexed = indexed;
    container->BuildRadiationSurfaces(s);
    return SurfaceRows(container->RadiationSurfaces()->Surfaces());
  };
  const auto plain = surfaces(false);
  const auto indexed = surfaces(true);
  EXPECT_GT(plain.size(), 1000u);
  EXPECT_EQ(plain, indexed);
  ExpectDisjoint(container->RadiationSurfaces()->Surfaces());
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(SolarLoads, TheSettingsSwitchTheSunOnAndGiveItsDirection) {
  struct Case {
    std::int32_t heat_transfer, solar;
    double flux;
    bool loads;
  };
  for (const Case k : {Case{1, 1, 900.0, true}, Case{0, 1, 900.0, false}, Case{1, 0, 900.0, false},
                       Case{1, 1, 0.0, false}}) {
    BodyFixture f;
    grid_testing::AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.05, 0.06, 0.04), "B");
    CGlobalSettings& g = *f.doc.GetGlobalSettings();
    g.bEnableHeatTransfer = k.heat_transfer;
    g.bSolarEnabled = k.solar;
    g.fSolarHeatFlux = k.flux;
    // Gravity along -z, so that the sun stands above the block's top.
    g.fGVector[0] = 0, g.fGVector[1] = 0, g.fGVector[2] = -9.81;
    g.fNVector[0] = 0, g.fNVector[1] = 1, g.fNVector[2] = 0;
    g.SolarAlpha = std::numbers::pi / 3;
    g.UpdateSolarDirection();
    CSolvElemsContainer* c = f.Elements();
    SCOPED_TRACE(::testing::Message() << k.heat_transfer << k.solar << " " << k.flux);
    EXPECT_EQ(AddSolarLoadsFor(*c->GetParent(), g), k.loads);
    const double by_settings = SolarPower(c, "B");
    if (!k.loads) {
      EXPECT_EQ(by_settings, 0.0);
      continue;
    }
    // The same as the sun given by hand along the settings' direction, made a unit vector.
    auto d = g.GetSolarDirection();
    const double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    ASSERT_GT(l, 0.0);
    const double sun[3] = {d[0] / l, d[1] / l, d[2] / l};
    c->GetParent()->RemoveMarkedElements();
    c->GetParent()->AddSolarLoads(sun, k.flux);
    EXPECT_GT(by_settings, 0.0);
    EXPECT_NEAR(by_settings, SolarPower(c, "B"), 1e-12);
  }
}

TEST(RadiationSurfaces, OnlyTheSurfaceToSurfaceModelTakesThemAndPatchesFollowTheModelSize) {
  BodyFixture f;
  CGlobalSettings& g = *f.doc.GetGlobalSettings();
  struct Case {
    std::int32_t heat_transfer, radiation, model;
    bool takes;
  };
  for (const Case k : {Case{1, 1, 1, true}, Case{0, 1, 1, false}, Case{1, 0, 1, false}, Case{1, 1, 0, false},
                       Case{1, 1, 2, false}}) {
    g.bEnableHeatTransfer = k.heat_transfer;
    g.bEnableRadiation = k.radiation;
    g.nRadiationModel = k.model;
    EXPECT_EQ(TakesRadiationSurfaces(g), k.takes);
  }
  g.fIRelMaxPatchSize = 0.2;
  g.fERelMaxPatchSize = 0.5;
  const RadiationSettings s = RadiationSettingsFor(g, 0.1);
  EXPECT_DOUBLE_EQ(s.internal_patch, 0.02);
  EXPECT_DOUBLE_EQ(s.enclosure_patch, 0.05);
  EXPECT_DOUBLE_EQ(s.fluid_conductivity, g.GetFluidConductivity());
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(SolarLoads, AWallPatchTakesTheSunUnlessItsFluxOrTemperatureIsFixedAtNothing) {
  struct Case {
    std::int32_t type;
    double flux;
    bool loads;
  };
  for (const Case k : {Case{CProps_EWP::kHeatFlux, 0.0, false}, Case{CProps_EWP::kHeatFlux, 50.0, true},
                       Case{CProps_EWP::kTemperature, 0.0, false}, Case{CProps_EWP::kHtc, 0.0, true}}) {
    BodyFixture f;
    // The wall on the enclosure's high x side.
    CProps_EWP* wall = nullptr;
    for (const auto& e : f.Elements()->Elements())
      if (e->Object() != nullptr && e->Object()->GetEnclosureSide() == 1)
        wall = dynamic_cast<CProps_EWP*>(e->Object()->GetNode()->GetProps());
    ASSERT_NE(wall, nullptr);
    wall->wallType = k.type;
    wall->heatFlux.SetValue(k.flux);
    CSolvElemsContainer* c = f.Elements();
    const double sun[3] = {1, 0, 0};
    c->GetParent()->AddSolarLoads(sun, 1000.0);
    double power = 0.0;
    for (const auto& e : c->Elements())
      if (e->remove_mark != 0 && e->Object() != nullptr && e->Object()->GetEnclosureSide() == 1) {
        CDependentPropImpl* p = nullptr;
        ASSERT_TRUE(e->props->GetPower(p));
        power += p->GetIndependentValue();
      }
    SCOPED_TRACE(::testing::Message() << k.type << " " << k.flux);
    EXPECT_NEAR(power, k.loads ? 1000.0 * wall->solarAbsorptivity * 0.1 * 0.1 : 0.0, 1e-9);
  }
}

}  // namespace
}  // namespace modeller
