#include <gtest/gtest.h>

#include <cmath>

#include "document/tests/doc_fixture.hpp"

namespace viewer {
namespace {

using testing::BuildResult;
using testing::DocSetup;

TEST(DocumentOperations, ALoadMakesTheGroupsAndTheCurrentSectionS1) {
  CPlot3DDoc doc;
  BuildResult(doc);
  ASSERT_TRUE(doc.sections && doc.streamlines && doc.probes && doc.labels && doc.tables);
  EXPECT_EQ(doc.sections->name, "Sections");
  EXPECT_EQ(doc.streamlines->name, "Streamlines");
  EXPECT_EQ(doc.labels->name, "Mark Ups");
  EXPECT_EQ(doc.streamlines->flags & (kNodeRenamable | kNodeCheckBox | kNodeCollapsed), 0u);
  EXPECT_EQ(testing::ChildNames(*doc.sections), std::vector<std::string>{"S1"});
  ASSERT_TRUE(doc.GetCurrentSection());
  EXPECT_TRUE(doc.current_section_node->flags & kNodeActive);
  EXPECT_EQ(doc.GetCurrentSection()->scalar_variable(), doc.scalars[0].get());
  EXPECT_FALSE(doc.GetCurrentSection()->pieces().empty());
  EXPECT_TRUE(doc.boundary && doc.velocity);
  EXPECT_FALSE(doc.CanUndo());  // the load's own steps are not undoable
}

TEST(DocumentOperations, TheDefaultPlaneFollowsTheFanOrGravity) {
  struct Case {
    DocSetup setup;
    int normal;
    double position;
  } cases[] = {
      // A fan along x, domain longest in y: normal to z through the fan's middle along z.
      {{2, 4, 1, false, true}, 0, 0.375},
      // Gravity along -z, domain longest in x: normal to y at the middle of y.
      {{4, 2, 1, true, false}, 1, 1.0},
      // Neither: up is z, longest x, the normal is y.
      {{4, 3, 1, false, false}, 1, 1.5},
  };
  for (const Case& c : cases) {
    CPlot3DDoc doc;
    BuildResult(doc, c.setup);
    const CPlotSection* s = doc.GetCurrentSection();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->normal(), c.normal);
    EXPECT_DOUBLE_EQ(s->position(), c.position);
  }
}

TEST(DocumentOperations, SectionPlanesMoveClampedAndByKeys) {
  CPlot3DDoc doc;
  BuildResult(doc, {4, 2, 1});
  CPlotSection* s = doc.GetCurrentSection();
  doc.MoveSectionPlane(2, 9.0, s);  // normal to x, beyond the domain: on its face
  EXPECT_EQ(s->normal(), 2);
  EXPECT_EQ(s->position(), 4.0);
  EXPECT_EQ(doc.sent_hints & 0x16, 0x16u);
  const bool could = doc.CanUndo();
  doc.MoveSectionPlane(2, 4.0, s);  // nothing changes: nothing recorded
  EXPECT_TRUE(could);
  doc.UndoViewChange();
  s = doc.GetCurrentSection();
  EXPECT_NE(s->position(), 4.0);
  doc.RedoViewChange();
  s = doc.GetCurrentSection();
  EXPECT_EQ(s->position(), 4.0);
  doc.MoveSectionPlane(2, 2.0, s);
  doc.MoveSectionByKey(true, 0, nullptr);  // 2 % of 4 m
  EXPECT_NEAR(doc.GetCurrentSection()->position(), 2.08, 1e-12);
  doc.MoveSectionByKey(false, 2, nullptr);
  EXPECT_NEAR(doc.GetCurrentSection()->position(), 1.68, 1e-12);
  doc.MoveSectionByKey(true, 3, nullptr);
  EXPECT_EQ(doc.GetCurrentSection()->position(), 0.0);
  EXPECT_EQ(doc.SetSectionNormal(2, s), 0u);
  EXPECT_EQ(doc.SetSectionNormal(0, s), 0x16u);  // the middle of z: 0.5
  EXPECT_EQ(s->position(), 0.5);
}

TEST(DocumentOperations, SectionsAreNamedAddedAndDeleted) {
  CPlot3DDoc doc;
  BuildResult(doc);
  CPlotSection* s2 = doc.AddSection("", true, nullptr, nullptr);
  ASSERT_TRUE(s2);
  EXPECT_EQ(testing::ChildNames(*doc.sections), (std::vector<std::string>{"S1", "S2"}));
  EXPECT_EQ(doc.current_node, s2->node);
  EXPECT_EQ(doc.current_kind, 3);
  doc.sections->children[0]->name = "S3";
  ASSERT_TRUE(doc.AddSection("", false, nullptr, nullptr));
  EXPECT_EQ(doc.sections->children.back()->name, "S1");
  // Deleting the current section node passes the current role on, and the node made current
  // is the current section now.
  doc.SetCurrentSection(static_cast<CObjManSection*>(s2->node));
  doc.DeleteSectionNode(s2->node);
  EXPECT_EQ(doc.current_node, doc.sections->children.back().get());
  ASSERT_TRUE(doc.GetCurrentSection());
  EXPECT_EQ(doc.current_section_node->name, "S1");
  EXPECT_EQ(doc.current_section_node->flags & kNodeActive, kNodeActive);
  EXPECT_EQ(doc.sections->children[0]->flags & kNodeActive, 0u);
  EXPECT_EQ(testing::ChildNames(*doc.sections), (std::vector<std::string>{"S3", "S1"}));
  doc.UndoViewChange();
  EXPECT_EQ(testing::ChildNames(*doc.sections), (std::vector<std::string>{"S3", "S2", "S1"}));
  ASSERT_TRUE(doc.GetCurrentSection());
  EXPECT_EQ(doc.current_section_node->name, "S2");
  doc.DeleteSectionGroupNode(doc.sections.get());
  EXPECT_TRUE(doc.sections->children.empty());
  EXPECT_EQ(doc.GetCurrentSection(), nullptr);
}

TEST(DocumentOperations, KeyboardNavigationAndHiding) {
  CPlot3DDoc doc;
  BuildResult(doc);
  doc.SelectNode(doc.streamlines.get());
  doc.SelectNextNode();  // Tab on the streamlines group: the components root
  EXPECT_EQ(doc.current_node, doc.component_root.get());
  doc.SelectPreviousNode();  // Shift+Tab on the components root: the streamlines group
  EXPECT_EQ(doc.current_node, doc.streamlines.get());
  doc.SelectPreviousNode();
  EXPECT_EQ(doc.current_node, doc.sections.get());
  doc.SelectNode(doc.probes.get());
  doc.SelectNextNode();  // other top-level groups leave no current node
  EXPECT_EQ(doc.current_node, nullptr);
  CObjManNode* a = doc.component_root->children[0].get();
  CObjManNode* c = doc.component_root->children[2].get();
  doc.SelectNode(c);
  doc.SelectNextNode();  // the last wraps to the first
  EXPECT_EQ(doc.current_node, a);
  doc.SelectPreviousNode();
  EXPECT_EQ(doc.current_node, c);
  // Page Up collapses the parent and selects it; a node inside it then selects the group.
  doc.CollapseToParent();
  EXPECT_EQ(doc.current_node, doc.component_root.get());
  EXPECT_TRUE(doc.component_root->flags & kNodeCollapsed);
  doc.SelectNode(nullptr);
  doc.SelectNode(a);
  EXPECT_EQ(doc.current_node, doc.component_root.get());
  doc.SelectFirstChild();  // Page Down expands it again
  EXPECT_EQ(doc.current_node, a);
  EXPECT_FALSE(doc.component_root->flags & kNodeCollapsed);
  // Hiding: the newest first on unhiding; a deleted node drops out of the list.
  doc.SetNodeHidden(a);
  doc.SetNodeHidden(c);
  CObjManProbe* p = doc.AddProbe({1, 1, 0.5}, "", false);
  doc.SetNodeHidden(p);
  EXPECT_EQ(doc.RecentlyHiddenCount(), 3u);
  doc.DeleteProbeNode(p);
  EXPECT_EQ(doc.RecentlyHiddenCount(), 2u);
  EXPECT_TRUE(doc.UnhideRecent(0));
  EXPECT_FALSE(c->flags & kNodeHidden);
  EXPECT_TRUE(a->flags & kNodeHidden);
  EXPECT_FALSE(doc.UnhideRecent(1));
  doc.UndoViewChange();  // the unhiding
  EXPECT_TRUE(c->flags & kNodeHidden);
  doc.ApplyNodeCommand(a, 4);
  EXPECT_EQ(a->display_mode, 4);
  doc.ApplyNodeCommand(doc.probes.get(), 4);  // no component: nothing
  EXPECT_EQ(doc.probes->display_mode, 0);
}

TEST(DocumentOperations, PaletteRanges) {
  CPlot3DDoc doc;
  BuildResult(doc);
  CSVarDescriptor* t = doc.scalars[0].get();
  doc.SetSectionRangeAuto(nullptr, 0, 10);
  EXPECT_EQ(t->domain_max, 10.0);
  doc.sent_hints = 0;
  doc.SetSectionRange(nullptr, -5, 4);
  EXPECT_EQ(t->palette_min, 0.0);
  EXPECT_EQ(t->palette_max, 4.0);
  EXPECT_EQ(doc.sent_hints & 0x600, 0x600u);
  doc.SetSectionRange(t, 3, 3 + 1e-12);  // narrower than 1e-10 relative: the whole domain
  EXPECT_EQ(t->palette_min, 0.0);
  EXPECT_EQ(t->palette_max, 10.0);
  doc.UndoViewChange();
  EXPECT_EQ(t->palette_max, 4.0);
}

TEST(DocumentOperations, StreamlinesAreAddedClampedMovedAndDeleted) {
  CPlot3DDoc doc;
  BuildResult(doc);
  const Point3 outside{-3, 1, 0.5};
  CPlotStreamtrace* l1 = doc.AddStreamtrace("", nullptr, nullptr, 1, &outside, 0);
  ASSERT_TRUE(l1);
  EXPECT_EQ(l1->start(), (Point3{0, 1, 0.5}));
  EXPECT_EQ(doc.GetCurrentStreamtrace(), l1);
  CPlotStreamtrace* l2 = doc.AddStreamtrace("", nullptr, l1, 0, nullptr, 2);
  EXPECT_EQ(l2->start(), l1->start());
  EXPECT_EQ(l2->mode, 2);
  EXPECT_EQ(testing::ChildNames(*doc.streamlines), (std::vector<std::string>{"L1", "L2"}));
  l1->Retrace(nullptr);
  ASSERT_GT(l1->points().size(), 2u);
  EXPECT_NEAR(l1->points().back().p.x, 4.0, 1e-12);  // uniform flow to the outlet wall
  doc.MoveStreamtraceStart({1, 9, 0.25}, l2);
  EXPECT_EQ(l2->start(), (Point3{1, 2, 0.25}));
  EXPECT_EQ(doc.streamline_start, (Point3{1, 2, 0.25}));
  doc.MoveStreamtraceGroup({0.5, -0.5, 0}, doc.streamlines.get());
  EXPECT_EQ(l2->start(), (Point3{1.5, 1.5, 0.25}));
  doc.SetStreamlineVariable(doc.scalars[0].get());
  EXPECT_EQ(doc.GetStreamlineVariable(), doc.scalars[0].get());
  doc.DeleteStreamtraceGroupNode(doc.streamlines.get());
  EXPECT_TRUE(doc.streamlines->children.empty());
  EXPECT_EQ(doc.GetCurrentStreamtrace(), nullptr);
  EXPECT_EQ(doc.current_node, doc.streamlines.get());
  doc.UndoViewChange();
  ASSERT_EQ(doc.streamlines->children.size(), 2u);
  auto* back = static_cast<CObjManStreamtrace*>(doc.streamlines->children[1].get());
  EXPECT_EQ(back->streamtrace->start(), (Point3{1.5, 1.5, 0.25}));
  EXPECT_EQ(back->streamtrace->velocity(), doc.velocity.get());
}

TEST(DocumentOperations, NoVelocityFieldMeansNoStreamlines) {
  CPlot3DDoc doc;
  BuildResult(doc);
  doc.vectors.clear();
  EXPECT_FALSE(doc.BuildVelocityInterpolator());
  EXPECT_EQ(doc.AddStreamtrace("", nullptr, nullptr, 1, nullptr, 0), nullptr);
  EXPECT_TRUE(doc.streamlines->children.empty());
}

TEST(DocumentOperations, ProbesAndMarkUpsAreNamedDeletedAndUndone) {
  CPlot3DDoc doc;
  BuildResult(doc);
  doc.AddProbe({1, 1, 0.5}, "Probe-1", false);
  doc.AddProbe({2, 1, 0.5}, "Probe-3", false);
  CObjManProbe* p2 = doc.AddProbe({3, 0.5, 0.5}, "", true);
  EXPECT_EQ(p2->name, "Probe-2");
  double t = 0;
  ASSERT_TRUE(p2->probe->Value(doc.scalars[0].get(), t));
  EXPECT_NEAR(t, 4.0, 1e-6);  // T = x + 2y
  // The last probe deleted while current: the first becomes current.
  doc.DeleteProbeNode(p2);
  EXPECT_EQ(doc.current_node, doc.probes->children[0].get());
  EXPECT_EQ(doc.current_kind, 12);
  doc.UndoViewChange();
  EXPECT_EQ(testing::ChildNames(*doc.probes), (std::vector<std::string>{"Probe-1", "Probe-3", "Probe-2"}));
  doc.UndoViewChange();  // the creation of Probe-2
  EXPECT_EQ(testing::ChildNames(*doc.probes), (std::vector<std::string>{"Probe-1", "Probe-3"}));
  // The only probe deleted: the group becomes current.
  CPlot3DDoc one;
  BuildResult(one);
  CObjManProbe* only = one.AddProbe({1, 1, 0.5}, "", true);
  one.DeleteProbeNode(only);
  EXPECT_EQ(one.current_node, one.probes.get());

  EXPECT_EQ(doc.AddLabelObject(40, 30, 0, 400, 300)->name, "Text-1");
  CObjManLabel* text2 = doc.AddLabelObject(0, 0, 0);
  EXPECT_EQ(text2->name, "Text-2");
  CObjManLabel* line = doc.AddLabelObject(200, 150, 1, 400, 300);
  EXPECT_EQ(line->name, "Line-1");
  EXPECT_DOUBLE_EQ(line->x1, 0.5);
  EXPECT_DOUBLE_EQ(line->y2, 0.6);
  EXPECT_EQ(doc.current_node, line);
  doc.DeleteLabelNode(line);
  EXPECT_EQ(doc.current_node, doc.labels->children[0].get());  // after the last: the first
  doc.UndoViewChange();
  EXPECT_EQ(testing::ChildNames(*doc.labels), (std::vector<std::string>{"Text-1", "Text-2", "Line-1"}));
  doc.RedoViewChange();
  EXPECT_EQ(testing::ChildNames(*doc.labels), (std::vector<std::string>{"Text-1", "Text-2"}));
}

TEST(DocumentOperations, AutomaticVisualizationCoversTheModelAndReplacesItsOwnLines) {
  // No openings, fans or powered components: eight fallback seeds, then the cells no line
  // passes. The model starts at x = 10: the coverage grid starts there too.
  CPlot3DDoc doc;
  DocSetup setup;
  setup.x0 = 10;
  BuildResult(doc, setup);
  doc.streamline_settings.nStreamlineCount = 3;
  const int made = doc.RunAutomaticVisualization().made;
  // Lines along x at y 0.66 / 1.34 and z 0.33 / 0.67 cover the cells with y and z off the
  // middle (12 of 27); the other 15 get a seed each.
  EXPECT_EQ(made, 8 + 15);
  ASSERT_EQ(doc.streamlines->children.size(), 1u);
  CObjManNode* group = doc.streamlines->children[0].get();
  EXPECT_EQ(group->name, "Automatic Visualization");
  for (const auto& c : group->children) {
    const Point3 s = static_cast<CObjManStreamtrace*>(c.get())->streamtrace->start();
    EXPECT_GE(s.x, 10.0);
    EXPECT_LE(s.x, 14.0);
  }
  EXPECT_EQ(doc.streamline_settings.strVariable, "T");  // the variable captioned "Temperature" colours them
  // A line of the user's own in the group stays when the command runs again.
  const Point3 mine{11, 1, 0.5};
  doc.AddStreamtrace("Mine", group, nullptr, 0, &mine, 0);
  // The user's line along the middle covers three more cells.
  EXPECT_EQ(doc.RunAutomaticVisualization().made, 8 + 12);
  EXPECT_EQ(group->children.size(), 21u);
  EXPECT_EQ(group->children[0]->name, "Mine");
  doc.UndoViewChange();  // one step for the whole command (the group is replaced)
  ASSERT_EQ(doc.streamlines->children.size(), 1u);
  EXPECT_EQ(doc.streamlines->children[0]->children.size(), 24u);
  // Lines brought back by undo are still the command's own: a third run replaces them.
  EXPECT_EQ(doc.RunAutomaticVisualization().made, 20);
  EXPECT_EQ(doc.streamlines->children[0]->children.size(), 21u);
}

TEST(DocumentOperations, AnimationTimes) {
  CPlot3DDoc doc;
  doc.AddAnimationTime(0.5);
  doc.AddAnimationTime(1.5);
  EXPECT_EQ(doc.GetAnimationTimeCount(), 2);
  EXPECT_EQ(doc.GetAnimationTime(1), 1.5);
  EXPECT_EQ(doc.GetAnimationTime(2), 0.0);
  EXPECT_EQ(doc.GetAnimationTime(-1), 0.0);
  doc.animation_rate = 3;
  doc.ResetAnimationTimes();
  EXPECT_EQ(doc.GetAnimationTimeCount(), 0);
  EXPECT_EQ(doc.animation_rate, 1.0);
}

}  // namespace
}  // namespace viewer
