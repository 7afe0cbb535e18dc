#include <gtest/gtest.h>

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
