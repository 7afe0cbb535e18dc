#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/plot_nodes.hpp"
#include "document/tests/doc_fixture.hpp"
#include "views/scene/scene_document.hpp"

namespace viewer {
namespace {

struct SceneDoc {
  CPlot3DDoc doc;
  SceneDoc() { testing::BuildResult(doc); }
  CObjManNode* Section(std::size_t n) { return doc.sections->children.at(n).get(); }
};

TEST(SceneDocument, KeysMoveThroughTheTreeAndInsertAndDeleteByTheCurrentKind) {
  SceneDoc d;
  ASSERT_EQ(d.doc.sections->children.size(), 1u);
  d.doc.SelectNode(d.Section(0));
  ASSERT_EQ(d.doc.current_kind, 3);
  // Insert adds a section and makes it current; Delete takes the current one away again.
  EXPECT_TRUE(ApplySceneKey(d.doc, SceneKey::kInsert));
  ASSERT_EQ(d.doc.sections->children.size(), 2u);
  EXPECT_EQ(d.doc.current_node, d.Section(1));
  EXPECT_EQ(d.Section(1)->name, "S2");
  EXPECT_TRUE(ApplySceneKey(d.doc, SceneKey::kDelete));
  EXPECT_EQ(d.doc.sections->children.size(), 1u);
  // Tab from a section alone in its group goes to the group, Page Down back to the section;
  // Escape leaves none, and then Insert and Delete do nothing.
  d.doc.SelectNode(d.Section(0));
  EXPECT_TRUE(ApplySceneKey(d.doc, SceneKey::kNext));
  EXPECT_EQ(d.doc.current_node, d.doc.sections.get());
  EXPECT_TRUE(ApplySceneKey(d.doc, SceneKey::kFirstChild));
  EXPECT_EQ(d.doc.current_node, d.Section(0));
  EXPECT_TRUE(ApplySceneKey(d.doc, SceneKey::kClear));
  EXPECT_EQ(d.doc.current_node, nullptr);
  EXPECT_FALSE(ApplySceneKey(d.doc, SceneKey::kInsert));
  EXPECT_FALSE(ApplySceneKey(d.doc, SceneKey::kDelete));
  EXPECT_EQ(d.doc.sections->children.size(), 1u);

  // A streamline: Insert adds one at the same start in the same group.
  const Point3 start{1, 1, 0.5};
  ASSERT_NE(d.doc.AddStreamtrace("", nullptr, nullptr, 1, &start, 0), nullptr);
  ASSERT_EQ(d.doc.current_kind, 5);
  EXPECT_TRUE(ApplySceneKey(d.doc, SceneKey::kInsert));
  ASSERT_EQ(d.doc.streamlines->children.size(), 2u);
  EXPECT_EQ(d.doc.GetCurrentStreamtrace()->start(), start);
  EXPECT_TRUE(ApplySceneKey(d.doc, SceneKey::kDelete));
  EXPECT_EQ(d.doc.streamlines->children.size(), 1u);
}

TEST(SceneDocument, TheCurrentVariableFollowsTheCurrentNodesKind) {
  SceneDoc d;
  EXPECT_EQ(SceneCurrentVariable(d.doc, "V_x"), nullptr);  // no current node
  d.doc.SelectNode(d.doc.component_root->children[0].get());
  ASSERT_EQ(d.doc.current_kind, 1);
  EXPECT_EQ(SceneCurrentVariable(d.doc, "V_x"), d.doc.scalars[1].get());
  EXPECT_EQ(SceneCurrentVariable(d.doc, "no such"), d.doc.default_scalar);
  d.doc.SelectNode(d.Section(0));
  static_cast<CObjManSection*>(d.Section(0))->section->SetScalarVariable(d.doc.scalars[2].get(), false);
  EXPECT_EQ(SceneCurrentVariable(d.doc, "V_x"), d.doc.scalars[2].get());
}

TEST(SceneDocument, ANodesBoxIsWhatItShowsAndNoneWithoutOne) {
  SceneDoc d;
  Point3 lo, hi;
  // The model is 4 x 2 x 1; the section lies across it.
  ASSERT_TRUE(SceneNodeBox(d.Section(0), d.doc, lo, hi));
  const CPlotSection& s = *static_cast<CObjManSection*>(d.Section(0))->section;
  const int axis = NormalAxis(s.normal());
  EXPECT_EQ(lo[axis], s.position());
  EXPECT_EQ(hi[axis], s.position());
  EXPECT_EQ(hi[PlaneAxes(s.normal())[0]], d.doc.extent_max[PlaneAxes(s.normal())[0]]);
  // The sections' group: the union of its children.
  Point3 glo, ghi;
  ASSERT_TRUE(SceneNodeBox(d.doc.sections.get(), d.doc, glo, ghi));
  EXPECT_EQ(glo, lo);
  // A component node without components and an empty group have none.
  EXPECT_FALSE(SceneNodeBox(d.doc.component_root->children[0].get(), d.doc, lo, hi));
  EXPECT_FALSE(SceneNodeBox(d.doc.probes.get(), d.doc, lo, hi));
  EXPECT_FALSE(SceneNodeBox(nullptr, d.doc, lo, hi));
}

}  // namespace
}  // namespace viewer

namespace viewer {
namespace {

// The same streamline settings on a 0.2 m box and on a 20 m room: the ribbon and its
// arrowheads take the same share of the model, and an arrowhead is a small part of it.
TEST(SceneDocument, StreamlineSizesFollowTheModelsSize) {
  struct Shape {
    double across = 0;  // the ribbon's and cones' largest distance from the line, over the length
    double arrow = 0;   // an arrowhead's length over the model's length
    std::size_t cones = 0;
  };
  std::vector<Shape> shapes;
  for (const double length : {0.2, 20.0}) {
    CPlot3DDoc doc;
    doc.extent_min = {0, 0, 0};
    doc.extent_max = {length, length / 2, length / 2};
    doc.streamline_settings.nType = 1;  // a ribbon
    std::vector<StreamPoint> pts;
    for (int i = 0; i <= 40; ++i) pts.push_back({{length * i / 40, length / 4, length / 4}, 0, 0});
    SceneStreamlineShow show;
    show.points = &pts;
    SetStreamlineSizes(doc, show);
    SceneMesh mesh;
    SceneOverlays o;
    o.streamlines = {show};
    AddSceneOverlays(o, mesh);
    Shape s;
    for (std::size_t v = 0; v + 2 < mesh.triangles.size(); v += 3)
      s.across = std::max(s.across, std::hypot(mesh.triangles[v + 1] - length / 4, mesh.triangles[v + 2] - length / 4) / length);
    s.arrow = show.arrow_size / length;
    s.cones = mesh.triangles.size();
    shapes.push_back(s);
  }
  ASSERT_GT(shapes[0].across, 0);
  EXPECT_NEAR(shapes[1].across, shapes[0].across, 1e-4 * shapes[0].across);
  EXPECT_NEAR(shapes[1].arrow, shapes[0].arrow, 1e-9);
  EXPECT_EQ(shapes[1].cones, shapes[0].cones);
  EXPECT_LT(shapes[0].arrow, 0.05);   // the default arrowhead: a few millimetres in the box
  EXPECT_LT(shapes[0].across, 0.05);
}

}  // namespace
}  // namespace viewer
