#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <thread>

#include "modeller/imports/stl/facet_tree.hpp"
#include "modeller/imports/stl/mesh.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"

namespace modeller::stl_inside_tests {

using namespace stl_testing;

struct Body {
  explicit Body(const StlFacetArray& facets) : mesh(BuildMeshFromFacets(facets)), tree(*mesh) {}
  bool Inside(double x, double y, double z) const {
    const CMeshVertex p(x, y, z, kQueryPointKey);
    std::vector<const CFacetBox*> scratch;
    return IsPointInMesh(tree.root(), &p, false, scratch);
  }
  std::unique_ptr<CMeshFaceSet> mesh;
  CFacetTree tree;
};

TEST(StlInside, RandomPointsAgainstTheAnalyticInside) {
  const struct {
    const char* name;
    StlFacetArray facets;
    // The analytic inside, and whether a point is too near the surface for the faceted body to
    // be compared with it (the chords lie within this margin).
    std::function<bool(double, double, double)> inside, nearSurface;
  } bodies[] = {
      {"cube", Box({-1, -1, -1}, {1, 1, 1}),
       [](double x, double y, double z) { return std::max({std::fabs(x), std::fabs(y), std::fabs(z)}) < 1; },
       [](double, double, double) { return false; }},
      {"icosphere", Icosphere(3, 1),
       [](double x, double y, double z) { return x * x + y * y + z * z < 1; },
       [](double x, double y, double z) { return std::fabs(std::sqrt(x * x + y * y + z * z) - 1) < 0.02; }},
      {"torus", Torus(0.7, 0.25, 48, 24),
       [](double x, double y, double z) {
         const double q = std::sqrt(x * x + y * y) - 0.7;
         return q * q + z * z < 0.25 * 0.25;
       },
       [](double x, double y, double z) {
         const double q = std::sqrt(x * x + y * y) - 0.7;
         return std::fabs(std::sqrt(q * q + z * z) - 0.25) < 0.02;
       }},
  };
  std::mt19937 random(11);
  std::uniform_real_distribution<double> u(-1.2, 1.2);
  for (const auto& b : bodies) {
    const Body body(b.facets);
    int compared = 0, inside = 0;
    for (int i = 0; i < 10000; ++i) {
      const double x = u(random), y = u(random), z = u(random);
      if (b.nearSurface(x, y, z)) continue;
      ++compared;
      const bool expected = b.inside(x, y, z);
      inside += expected ? 1 : 0;
      ASSERT_EQ(body.Inside(x, y, z), expected) << b.name << " at " << x << " " << y << " " << z;
    }
    EXPECT_GT(compared, 9000) << b.name;
    EXPECT_GT(inside, 300) << b.name;
  }
}

TEST(StlInside, RaysThroughEdgesAndVerticesCountOnce) {
  // The +x ray from the cube's centre leaves through the diagonal shared by the two triangles
  // of the face x = 1; the octahedron's centre through the vertex where four faces meet, and a
  // point off its centre through an edge of two faces. Any order of the facets (and so of the
  // vertices' keys) must give the same answer.
  const StlPoint px{1, 0, 0}, nx{-1, 0, 0}, py{0, 1, 0}, ny{0, -1, 0}, pz{0, 0, 1}, nz{0, 0, -1};
  const StlFacetArray octahedron = {Facet(px, py, pz), Facet(py, nx, pz), Facet(nx, ny, pz), Facet(ny, px, pz),
                                    Facet(py, px, nz), Facet(nx, py, nz), Facet(ny, nx, nz), Facet(px, ny, nz)};
  StlFacetArray cube = Box({0, 0, 0}, {1, 1, 1});
  std::mt19937 random(5);
  for (int shuffle = 0; shuffle < 12; ++shuffle) {
    StlFacetArray o = octahedron, c = cube;
    std::shuffle(o.begin(), o.end(), random);
    std::shuffle(c.begin(), c.end(), random);
    const Body oct(o), box(c);
    EXPECT_TRUE(box.Inside(0.5, 0.5, 0.5)) << shuffle;
    EXPECT_TRUE(box.Inside(0.2, 0.3, 0.3)) << shuffle;  // through the diagonal too
    EXPECT_FALSE(box.Inside(-0.5, 0.5, 0.5 + 0.0)) << shuffle;  // crosses two faces
    EXPECT_FALSE(box.Inside(-0.5, 1.0, 0.5)) << shuffle;        // in the plane of the face y = 1
    EXPECT_FALSE(box.Inside(-0.5, 1.0, 1.0)) << shuffle;        // grazes the edge y = z = 1
    EXPECT_TRUE(oct.Inside(0, 0, 0)) << shuffle;
    EXPECT_TRUE(oct.Inside(0, 0.2, 0)) << shuffle;
    EXPECT_FALSE(oct.Inside(-2, 0, 0)) << shuffle;
  }
}

TEST(StlInside, MissingTreeOrPointAndPointsBeyondTheMesh) {
  const Body box(Box({0, 0, 0}, {1, 1, 1}));
  std::vector<const CFacetBox*> scratch;
  const CMeshVertex p(0.5, 0.5, 0.5), beyond(2, 0.5, 0.5), aside(0.5, 3, 0.5);
  EXPECT_FALSE(IsPointInMesh(nullptr, &p, false, scratch));
  EXPECT_FALSE(IsPointInMesh(nullptr, &p, true, scratch));
  EXPECT_FALSE(IsPointInMesh(box.tree.root(), nullptr, true, scratch));
  EXPECT_FALSE(IsPointInMesh(box.tree.root(), &beyond, false, scratch));
  EXPECT_TRUE(IsPointInMesh(box.tree.root(), &beyond, true, scratch));
  EXPECT_TRUE(IsPointInMesh(box.tree.root(), &aside, true, scratch));
  EXPECT_FALSE(IsPointInMesh(box.tree.root(), &p, true, scratch));
}

TEST(StlInside, NestedSurfaces) {
  StlFacetArray nested = Box({0, 0, 0}, {4, 4, 4});
  const StlFacetArray inner = Box({1, 1, 1}, {3, 3, 3});
  nested.insert(nested.end(), inner.begin(), inner.end());
  const Body body(nested);
  EXPECT_FALSE(body.Inside(2, 2, 2));
  EXPECT_TRUE(body.Inside(0.5, 2, 2));
}

TEST(StlInside, SameAnswersOnEightThreadsAsOnOne) {
  const Body body(Icosphere(3, 1));
  std::mt19937 random(3);
  std::uniform_real_distribution<double> u(-1.1, 1.1);
  std::vector<CMeshVertex> points;
  for (int i = 0; i < 4000; ++i) points.emplace_back(u(random), u(random), u(random), kQueryPointKey);
  std::vector<char> serial(points.size()), threaded(points.size());
  std::vector<const CFacetBox*> scratch;
  for (std::size_t i = 0; i < points.size(); ++i) serial[i] = IsPointInMesh(body.tree.root(), &points[i], false, scratch);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      std::vector<const CFacetBox*> own;
      for (std::size_t i = static_cast<std::size_t>(t); i < points.size(); i += 8)
        threaded[i] = IsPointInMesh(body.tree.root(), &points[i], false, own);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(serial, threaded);
}

}  // namespace modeller::stl_inside_tests
