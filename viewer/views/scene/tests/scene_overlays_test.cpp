#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "sections/tests/section_fixture.hpp"
#include "views/scene/scene_overlays.hpp"
#include "views/scene/tests/scene_fixture.hpp"

namespace viewer {
namespace {

Point3 FloatPoint(const std::vector<float>& v, std::size_t vertex) {
  return {v[3 * vertex], v[3 * vertex + 1], v[3 * vertex + 2]};
}
double Distance(const Point3& a, const Point3& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// A section normal to z at z = 0.75 over x 0..2, y -1..1 with the scalar equal to x and the
// velocity given.
struct PlaneCase {
  testing::SectionWorld world{false};
  CPlotSection section;
  explicit PlaneCase(const testing::SectionWorld::Vector& velocity) {
    world.Fill([](const Point3& p) { return p.x; }, velocity);
    section.SetNormal(0, false);
    section.SetPosition(0.75, false);
    section.SetScalarVariable(&world.s, false);
    section.SetVectorVariable(&world.vec, false);
    section.UpdateFields(world.fields.get());
  }
  SceneMesh Mesh(const SceneSectionShow& show) const {
    SceneMesh mesh;
    BuildSceneMesh(*world.main, {}, SceneSettings{}, mesh);
    SceneOverlays o;
    o.sections.push_back(show);
    AddSceneOverlays(o, mesh);
    return mesh;
  }
};

TEST(SceneOverlays, ASectionPlaneIsTexturedWithThePaletteColourOfItsValueAtEveryTexel) {
  PlaneCase c([](const Point3&) { return Point3{1, 0, 0}; });
  SceneSectionShow show;
  show.section = &c.section;
  show.min = 0, show.max = 2;
  show.resolution = 41;
  show.opacity = 100;
  const SceneMesh mesh = c.Mesh(show);
  ASSERT_EQ(mesh.planes.size(), 1u);
  const SceneTexturedPlane& p = mesh.planes[0];
  EXPECT_EQ(p.width, 41);
  EXPECT_EQ(p.height, 41);
  EXPECT_FALSE(p.opaque);
  EXPECT_EQ(p.corners[0], (Point3{0, -1, 0.75}));
  EXPECT_EQ(p.corners[2], (Point3{2, 1, 0.75}));
  for (int j = 0; j < p.height; j += 8)
    for (int i = 0; i < p.width; ++i) {
      const std::size_t n = 4 * static_cast<std::size_t>(i + p.width * j);
      const double x = 2.0 * i / (p.width - 1);
      const int k = CPalette::Index(x, 0, 2);
      const PaletteColour got{p.rgba[n], p.rgba[n + 1], p.rgba[n + 2]};
      // The sampler's fixed point may round across one step.
      EXPECT_TRUE(got == CPalette::BuiltIn(0)[k] || got == CPalette::BuiltIn(0)[std::max(k - 1, 0)] ||
                  got == CPalette::BuiltIn(0)[std::min(k + 1, 255)])
          << i << "," << j;
      EXPECT_EQ(p.rgba[n + 3], 100);
    }
  // A uniform range paints the middle colour everywhere.
  show.min = show.max = 1;
  const SceneMesh flat = c.Mesh(show);
  const auto& mid = CPalette::BuiltIn(0)[CPalette::Index(1, 1, 1)];
  for (std::size_t n = 0; n < flat.planes[0].rgba.size(); n += 4) ASSERT_EQ(flat.planes[0].rgba[n + 1], mid.g);
}

TEST(SceneOverlays, SectionVectorsOfAUniformVelocityAreParallelAndSizedByTheirMode) {
  struct Case {
    const char* name;
    testing::SectionWorld::Vector velocity;
    bool equal_size;
  };
  const Case cases[] = {
      {"uniform", [](const Point3&) { return Point3{3, 4, 0}; }, false},
      {"growing, proportional", [](const Point3& p) { return Point3{0.5 + p.x, 0, 0}; }, false},
      {"growing, equal size", [](const Point3& p) { return Point3{0.5 + p.x, 0, 0}; }, true},
  };
  for (const Case& k : cases) {
    PlaneCase c(k.velocity);
    SceneSectionShow show;
    show.section = &c.section;
    show.plane = false;
    show.vectors = true;
    show.count_u = 4, show.count_v = 5;
    show.equal_size = k.equal_size;
    show.size = 0.8;
    const SceneMesh mesh = c.Mesh(show);
    const std::size_t first = mesh.block_line_floats / 3;
    // A shaft and two barbs per place.
    ASSERT_EQ(mesh.lines.size() / 3 - first, 2u * 3 * 20) << k.name;
    const double spacing = std::min(2.0 / 4, 2.0 / 5);
    for (std::size_t a = 0; a < 20; ++a) {
      const Point3 from = FloatPoint(mesh.lines, first + 6 * a), to = FloatPoint(mesh.lines, first + 6 * a + 1);
      const Point3 v = k.velocity(from);
      const double len = Distance(from, to), speed = std::hypot(v.x, v.y, v.z);
      // Along the velocity.
      EXPECT_NEAR((to.x - from.x) / len, v.x / speed, 1e-5) << k.name;
      EXPECT_NEAR((to.y - from.y) / len, v.y / speed, 1e-5) << k.name;
      EXPECT_NEAR(from.z, 0.75, 1e-6);
      const Point3 fastest = k.velocity({1.75, 0, 0.75});  // at the last column's centres
      const double largest = std::hypot(fastest.x, fastest.y, fastest.z);
      EXPECT_NEAR(len, spacing * 0.8 * (k.equal_size ? 1 : speed / largest), 1e-4) << k.name << " " << a;
    }
  }
}

std::vector<StreamPoint> StraightLine(double length, double step) {
  std::vector<StreamPoint> pts;
  for (double x = 0; x <= length + 1e-9; x += step) pts.push_back({{x, 1, 1}, x, x});
  return pts;
}

TEST(SceneOverlays, StreamlinesTakeTheirShapeWidthColourAndArrowheads) {
  const std::vector<StreamPoint> pts = StraightLine(3, 0.25);
  SceneMesh mesh;
  SceneStreamlineShow show;
  show.points = &pts;
  show.arrow_size = 0;

  // A line: one segment per step, coloured by the value through the palette.
  show.variable_colour = true;
  show.min = 0, show.max = 3;
  SceneOverlays o;
  o.streamlines = {show};
  AddSceneOverlays(o, mesh);
  ASSERT_EQ(mesh.lines.size() / 6, 12u);
  EXPECT_EQ(mesh.line_colours[3 * 23 + 0], CPalette::BuiltIn(0)[255].r);
  EXPECT_EQ(mesh.line_colours[3 * 0 + 2], CPalette::BuiltIn(0)[0].b);

  // A ribbon: every corner half the width off the line, across it; a rod: every ring point a
  // radius off the line.
  for (int kind : {kStreamRibbon, kStreamRod}) {
    mesh = SceneMesh{};
    o.streamlines[0].kind = kind;
    o.streamlines[0].width = 0.4;
    AddSceneOverlays(o, mesh);
    ASSERT_FALSE(mesh.triangles.empty());
    EXPECT_EQ(mesh.triangles.size() / 9, kind == kStreamRibbon ? 24u : 12u * 16);
    for (std::size_t v = 0; v < mesh.triangles.size() / 3; ++v) {
      const Point3 p = FloatPoint(mesh.triangles, v);
      EXPECT_NEAR(std::hypot(p.y - 1, p.z - 1), 0.2, 1e-6) << kind;
    }
  }

  // Arrowheads every four sizes along the line, tips downstream; translucent when not opaque.
  mesh = SceneMesh{};
  o.streamlines[0].kind = kStreamLine;
  o.streamlines[0].arrow_size = 0.25;
  o.streamlines[0].opacity = 128;
  AddSceneOverlays(o, mesh);
  EXPECT_TRUE(mesh.triangles.empty());
  const std::size_t cone = 16 * 3;  // vertices
  ASSERT_EQ(mesh.translucent.size() / 3, 3 * cone);  // at x = 1, 2, 3
  for (int a = 0; a < 3; ++a) {
    double tip = -1;
    for (std::size_t v = a * cone; v < (a + 1) * cone; ++v) tip = std::max(tip, double(mesh.translucent[3 * v]));
    EXPECT_NEAR(tip, a + 1, 1e-6);
  }
  EXPECT_EQ(mesh.translucent_colours[3], 128);
}

TEST(SceneOverlays, TheClipRemovesPickingOnItsFarSideAndMarkersArePickedNearestTheEye) {
  testing::SceneWorld w;
  SceneMesh mesh;
  BuildSceneMesh(*w.main, w.items, w.Settings(), mesh);
  CSceneCamera camera;
  camera.SetBox(mesh.box_min, mesh.box_max);
  const Point3 over_b = camera.ToPixel({2.5, 2.5, 3}, 200, 200);
  EXPECT_EQ(PickSceneItem(mesh, camera, over_b.x, over_b.y, 200, 200), 1);
  SceneOverlays o;
  o.clip = SceneClip{true, 2, 1.5, false};
  o.probes = {{2.5, 2.5, 1}};
  o.extremes = true;
  o.min_at = {0.5, 0.5, 0.5};
  o.max_at = {2.5, 2.5, 3.5};  // in front of the probe
  AddSceneOverlays(o, mesh);
  // B lies wholly above z = 1.5 and A's top is cut: the ray meets A's bottom.
  EXPECT_EQ(PickSceneItem(mesh, camera, over_b.x, over_b.y, 200, 200), 0);
  EXPECT_TRUE(o.clip.Keeps({0, 0, 1.5}));
  EXPECT_FALSE(o.clip.Keeps({0, 0, 1.6}));
  ASSERT_EQ(mesh.markers.size(), 3u);
  const int m = PickSceneMarker(mesh, camera, over_b.x, over_b.y, 200, 200);
  ASSERT_GE(m, 0);
  EXPECT_EQ(mesh.markers[static_cast<std::size_t>(m)].kind, kMarkerMaximum);
  const Point3 low = camera.ToPixel(o.min_at, 200, 200);
  EXPECT_EQ(mesh.markers[static_cast<std::size_t>(PickSceneMarker(mesh, camera, low.x + 3, low.y - 3, 200, 200))].kind,
            kMarkerMinimum);
  EXPECT_EQ(PickSceneMarker(mesh, camera, low.x + 30, low.y, 200, 200), -1);
}

TEST(SceneOverlays, FogSlicesCarryTheFieldThroughThePaletteAndGoAgainWhole) {
  testing::SceneWorld w;  // field x over 0..4
  SceneMesh mesh;
  BuildSceneMesh(*w.main, {}, w.Settings(), mesh);
  AddFog(*w.main, *w.fields->FindField(&w.t), CPalette::BuiltIn(0), 0, 4, 2, 8, 17, 40, mesh);
  ASSERT_EQ(mesh.planes.size(), 8u);
  for (std::size_t s = 0; s < 8; ++s) {
    const SceneTexturedPlane& p = mesh.planes[s];
    EXPECT_TRUE(p.fog);
    EXPECT_FALSE(p.opaque);
    EXPECT_DOUBLE_EQ(p.corners[0].z, 4 * (s + 0.5) / 8);
    ASSERT_EQ(p.width, 17);
    for (int i = 0; i < 17; i += 4) {
      const std::uint8_t* t = &p.rgba[4 * static_cast<std::size_t>(i + 17 * 5)];
      EXPECT_EQ((PaletteColour{t[0], t[1], t[2]}), CPalette::BuiltIn(0).ColourOf(4.0 * i / 16, 0, 4)) << i;
      EXPECT_EQ(t[3], 40);
    }
  }
  SceneTexturedPlane section;
  mesh.planes.push_back(section);
  RemoveFog(mesh);
  ASSERT_EQ(mesh.planes.size(), 1u);
  EXPECT_FALSE(mesh.planes[0].fog);
}

// Every texel of every slice, across each axis, is the field's value at the texel's point: through
// the nested block where it lies, clear where the cell's corners are all masked out.
TEST(SceneOverlays, FogTexelsAreTheFieldsValuesAtTheirPointsThroughNestedBlocksAndMaskedNodes) {
  testing::SectionWorld world;  // uneven x, a nested block
  world.Fill(
      [](const Point3& p) {
        return p.x > 1.2 && p.y > -0.1 ? std::numeric_limits<double>::quiet_NaN() : p.x * p.x + 3 * p.y - p.z;
      },
      [](const Point3&) { return Point3{}; });
  const CScalarField& field = *world.fields->FindField(&world.s);
  const CPalette& palette = CPalette::BuiltIn(0);
  const Point3 lo = world.main->GetMinCorner(), hi = world.main->GetMaxCorner();
  for (int axis = 0; axis < 3; ++axis) {
    SceneMesh mesh;
    AddFog(*world.main, field, palette, -3, 4, axis, 5, 23, 40, mesh);
    ASSERT_EQ(mesh.planes.size(), 5u);
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    int inside = 0, clear = 0;
    for (std::size_t s = 0; s < 5; ++s) {
      const SceneTexturedPlane& plane = mesh.planes[s];
      for (int j = 0; j < plane.height; ++j)
        for (int i = 0; i < plane.width; ++i) {
          Point3 p;
          p[axis] = lo[axis] + (hi[axis] - lo[axis]) * (static_cast<double>(s) + 0.5) / 5;
          p[a] = lo[a] + (hi[a] - lo[a]) * i / (plane.width - 1);
          p[b] = lo[b] + (hi[b] - lo[b]) * j / (plane.height - 1);
          const std::uint8_t* t = &plane.rgba[4 * static_cast<std::size_t>(i + plane.width * j)];
          double v;
          if (field.ValueAt(*world.main, p, v)) {
            ++inside;
            ASSERT_EQ((PaletteColour{t[0], t[1], t[2]}), palette.ColourOf(v, -3, 4))
                << axis << " " << s << " " << i << " " << j;
            ASSERT_EQ(t[3], 40);
          } else {
            ++clear;
            ASSERT_EQ((std::array<int, 4>{t[0], t[1], t[2], t[3]}), (std::array<int, 4>{0, 0, 0, 0}));
          }
        }
    }
    // The case holds both kinds of texel.
    EXPECT_GT(inside, 0);
    EXPECT_GT(clear, 0);
  }
}

}  // namespace
}  // namespace viewer
