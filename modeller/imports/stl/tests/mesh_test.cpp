#include <gtest/gtest.h>

#include "modeller/imports/stl/mesh.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"

namespace modeller::stl_mesh_tests {

using namespace stl_testing;

std::size_t BoundaryEdges(const CMeshFaceSet& mesh) {
  std::size_t n = 0;
  for (const CMeshFace* f : mesh.faces())
    for (const CMeshEdge* e : {f->edge0, f->edge1, f->edge2}) n += e->faces.size() != 2 ? 1 : 0;
  return n;
}

TEST(StlMesh, AssemblyAndHoleClosing) {
  const StlFacetArray cube = Box({0, 0, 0}, {1, 1, 1});
  StlFacetArray oneFacetMissing = cube, oneSquareMissing = cube;
  oneFacetMissing.erase(oneFacetMissing.begin() + 4);
  oneSquareMissing.erase(oneSquareMissing.begin() + 4, oneSquareMissing.begin() + 6);
  StlFacetArray twoHoles = Box({0, 0, 0}, {1, 1, 1});
  twoHoles.erase(twoHoles.begin() + 10);
  twoHoles.erase(twoHoles.begin() + 2);
  const struct {
    const char* name;
    StlFacetArray facets;
    std::size_t vertices, edges, faces, added;
  } cases[] = {
      {"closed cube", cube, 8, 18, 12, 0},
      {"one facet missing: its triangle is added", oneFacetMissing, 8, 18, 11, 1},
      {"one square missing (its diagonal too): two triangles", oneSquareMissing, 8, 17, 10, 2},
      {"two separate facets missing: both closed", twoHoles, 8, 18, 10, 2},
      {"two triangles, one open border of four corners", {Facet({0, 0, 0}, {1, 0, 0}, {1, 1, 0}),
                                                          Facet({0, 0, 0}, {1, 1, 0}, {0, 1, 0})},
       4, 5, 2, 2},
  };
  for (const auto& c : cases) {
    auto mesh = BuildMeshFromFacets(c.facets);
    EXPECT_EQ(mesh->VertexCount(), c.vertices) << c.name;
    EXPECT_EQ(mesh->EdgeCount(), c.edges) << c.name;
    EXPECT_EQ(mesh->faces().size(), c.faces) << c.name;
    EXPECT_EQ(CloseMeshHoles(*mesh), c.added) << c.name;
    if (c.faces + c.added == 12) EXPECT_EQ(BoundaryEdges(*mesh), 0u) << c.name;
  }
}

TEST(StlMesh, RecordRules) {
  CMeshFaceSet set;
  CMeshVertex* a = set.NewVertex(0, 0, 0);
  CMeshVertex* b = set.NewVertex(1, 0, 0);
  CMeshVertex* c = set.NewVertex(0, 1, 0);
  EXPECT_LT(a->key, b->key);
  CMeshEdge* ab = set.NewEdge(a, b);
  CMeshEdge* cb = set.NewEdge(c, b);
  CMeshEdge* ac = set.NewEdge(a, c);
  EXPECT_EQ(a->FindEdgeTo(b), ab);
  EXPECT_EQ(b->FindEdgeTo(a), ab);
  EXPECT_EQ(a->FindEdgeTo(a), nullptr);
  CMeshFace* f = set.NewFace(ab, cb, ac);
  EXPECT_EQ(f->corner0, a);
  EXPECT_EQ(f->corner1, b);
  EXPECT_EQ(f->corner2, c);
  CMeshEdge* ba = set.NewEdge(b, a);
  CMeshEdge* bc = set.NewEdge(b, c);
  CMeshEdge* ca = set.NewEdge(c, a);
  CMeshFace* g = set.NewFace(ba, bc, ca);
  EXPECT_EQ(g->corner0, b);
  EXPECT_EQ(g->corner1, a);
  EXPECT_EQ(g->corner2, c);
  set.Add(f);
  set.Add(f);
  EXPECT_EQ(set.faces().size(), 1u);
  EXPECT_EQ(f->sets.size(), 2u);
  EXPECT_EQ(set.AddTriangle(a, a, b), nullptr);

  const CMeshVertex p(0, 0, 0), q(2e-5, -2e-5, 0);
  EXPECT_TRUE(p.IsNear(&q, 2e-5));
  EXPECT_FALSE(p.IsNear(&q, 1.9e-5));
  EXPECT_FALSE(p.IsNear(nullptr, 1));
}

TEST(StlMesh, NearButUnequalCornersStayTwoVerticesAndTheGapStillCloses) {
  // The missing facet's loop crosses a corner moved by 1e-5: two vertices, one hole closed.
  StlFacetArray cube = Box({0, 0, 0}, {1, 1, 1});
  cube.erase(cube.begin() + 4);
  cube[0].a.x += 1e-5;
  auto mesh = BuildMeshFromFacets(cube);
  EXPECT_EQ(mesh->VertexCount(), 9u);
  EXPECT_GE(CloseMeshHoles(*mesh), 1u);
}

}  // namespace modeller::stl_mesh_tests
