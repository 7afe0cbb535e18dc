#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <filesystem>

#include "commands/doc_commands.hpp"
#include "common/testing/temp_folder.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"
#include "document/xy_plot_nodes.hpp"
#include "document/tests/doc_fixture.hpp"

namespace viewer {
namespace {

using testing::BuildResult;

// The windows as the commands see them: records what was posted and shown, answers dialogs
// as told.
struct Host : ICommandHost {
  std::vector<int> main_posts, scene_posts;
  bool scene_view = true, table_ok = true, report_ok = true, options_visible = false;
  bool grid_switch = false;
  int animation_toggles = 0, frames_disabled = 0;
  CSVarDescriptor* palette = nullptr;
  CSVarDescriptor* scene = nullptr;
  std::vector<std::string> table_objects_seen;
  CReportSettings report;
  ILoadProgress* progress = nullptr;

  bool HasSceneView() const override { return scene_view; }
  CSVarDescriptor* SceneVariable() const override { return scene; }
  CSVarDescriptor* PaletteVariable() const override { return palette; }
  bool IsOptionsVisible() const override { return options_visible; }
  void ToggleOptionsDialog(int, int) override { options_visible = !options_visible; }
  bool GetViewSwitch(int id) const override { return id == command::kShowGrid && grid_switch; }
  void ToggleViewSwitch(int id) override {
    if (id == command::kShowGrid) grid_switch = !grid_switch;
  }
  void ToggleStreamlineAnimation() override { ++animation_toggles; }
  void StopStreamlineAnimation() override {
    ++animation_stops;
    lines_when_stopped = CountAutomaticLines();
  }
  std::function<int()> CountAutomaticLines = [] { return 0; };
  int animation_stops = 0, lines_when_stopped = -1;
  void EnableViewFrames(bool on) override { frames_disabled += on ? -1 : 1; }
  void PostToMainWindow(int id) override { main_posts.push_back(id); }
  void PostToSceneView(int id) override { scene_posts.push_back(id); }
  bool RunResultsTableDialog(CObjManTable& t) override {
    table_objects_seen = t.objects;
    return table_ok;
  }
  bool RunReportFileDialog(CReportSettings& s) override {
    s = report;
    return report_ok;
  }
  ILoadProgress* Progress() override { return progress; }
};

struct Commands {
  CPlot3DDoc doc;
  Host host;
  CDocumentCommands commands{doc, host};
  explicit Commands(const testing::DocSetup& setup = {}) {
    BuildResult(doc, setup);
    doc.ready = 1;
  }
  CommandState Update(int id) const { return commands.Update(id); }
};

TEST(DocumentCommands, UpdateRulesFollowTheCurrentNodeAndTheDocument) {
  Commands c;
  CPlot3DDoc& doc = c.doc;
  // Nothing current: only the always-enabled commands.
  doc.SelectNode(nullptr);
  struct Case {
    int id;
    CommandState state;
  };
  const Case nothing[] = {
      {command::kDelete, {false, false}},       {command::kCreateSection, {true, false}},
      {command::kZNormal, {false, false}},      {command::kSetPosition, {false, false}},
      {command::kCreateStreamline, {true, false}}, {command::kStartAnimation, {false, false}},
      {command::kRepeatStreamline, {true, false}}, {command::kDefaultRange, {false, false}},
      {command::kComponentRange, {false, false}}, {command::kProjectReport, {false, false}},
      {command::kWireframe, {true, false}},     {command::kPcbReport, {false, false}},
      {command::kUnhideFirst, {false, false}},  {command::kCreateTable, {true, false}},
      {command::kUndo, {false, false}},         {command::kRedo, {false, false}},
      {command::kFog, {true, false}},           {command::kOptions, {true, false}},
  };
  for (const Case& k : nothing) EXPECT_EQ(c.Update(k.id), k.state) << k.id;

  // A section: delete, set position, and exactly one normal checked, following the section.
  doc.SelectNode(doc.sections->children[0].get());
  ASSERT_EQ(doc.current_kind, 3);
  EXPECT_TRUE(c.Update(command::kDelete).enabled);
  EXPECT_TRUE(c.Update(command::kSetPosition).enabled);
  for (int normal = 0; normal < 3; ++normal) {
    ASSERT_TRUE(c.commands.Execute(command::kZNormal + normal));
    for (int id = command::kZNormal; id <= command::kXNormal; ++id)
      EXPECT_EQ(c.Update(id), (CommandState{true, id == command::kZNormal + normal})) << normal << " " << id;
  }
  // The sections group: deletable only while it holds sections.
  doc.SelectNode(doc.sections.get());
  EXPECT_TRUE(c.Update(command::kDelete).enabled);
  // A component, with a 3D view: the component range.
  doc.SelectNode(doc.component_root->children[0].get());
  EXPECT_FALSE(c.Update(command::kDelete).enabled);
  EXPECT_TRUE(c.Update(command::kComponentRange).enabled);
  c.host.scene_view = false;
  EXPECT_FALSE(c.Update(command::kComponentRange).enabled);
  EXPECT_FALSE(c.Update(command::kFog).enabled);

  // Hidden nodes enable as many unhide items; a change enables undo, its undo redo.
  doc.SetNodeHidden(doc.component_root->children[0].get());
  doc.SetNodeHidden(doc.component_root->children[1].get());
  EXPECT_TRUE(c.Update(command::kUnhideFirst + 1).enabled);
  EXPECT_FALSE(c.Update(command::kUnhideFirst + 2).enabled);
  EXPECT_TRUE(c.Update(command::kUndo).enabled);
  ASSERT_TRUE(c.commands.Execute(command::kUndo));
  EXPECT_TRUE(c.Update(command::kRedo).enabled);

  // The options dialog and the view switches carry their check marks.
  ASSERT_TRUE(c.commands.Execute(command::kOptions));
  EXPECT_EQ(c.Update(command::kOptions), (CommandState{true, true}));
  doc.sent_hints = 0;
  ASSERT_TRUE(c.commands.Execute(command::kShowGrid));
  EXPECT_EQ(c.Update(command::kShowGrid), (CommandState{true, true}));
  EXPECT_EQ(doc.sent_hints, 0x1000000u);

  // Without a velocity field every streamline command is off and not handled.
  CPlot3DDoc still;
  Host host;
  CDocumentCommands none(still, host);
  for (int id : {command::kCreateStreamline, command::kAnimateRibbons, command::kRepeatStreamline, command::kRegularGrid}) {
    EXPECT_FALSE(none.Update(id).enabled) << id;
    EXPECT_FALSE(none.Execute(id)) << id;
  }
  EXPECT_TRUE(host.main_posts.empty());
  EXPECT_TRUE(host.scene_posts.empty());
}

TEST(DocumentCommands, TheRepeatCommandPostsTheLastStreamlineCommand) {
  Commands c;
  struct Case {
    int last, posted;
  };
  for (const Case k : {Case{command::kAnimateParticles, command::kAnimateRibbons}, Case{command::kCreateStreamline, command::kCreateStreamline},
                       Case{command::kAnimateRods, command::kAnimateRods}, Case{command::kStreamlinePattern, command::kStreamlinePattern},
                       Case{command::kStreamlineOptions, command::kStreamlineOptions}, Case{command::kRegularGrid, command::kAnimateRibbons}}) {
    c.doc.streamline_settings.nLastCommand = k.last;
    c.host.main_posts.clear();
    ASSERT_TRUE(c.commands.Execute(command::kRepeatStreamline));
    EXPECT_EQ(c.host.main_posts, std::vector<int>{k.posted}) << k.last;
  }
  // The animation commands leave themselves as the last one: after 33198 a repeat posts 33047.
  c.doc.streamline_settings.nStreamlineCount = 2;
  ASSERT_TRUE(c.commands.Execute(command::kAnimateParticles));
  c.host.main_posts.clear();
  ASSERT_TRUE(c.commands.Execute(command::kRepeatStreamline));
  EXPECT_EQ(c.host.main_posts, std::vector<int>{command::kAnimateRibbons});
}

TEST(DocumentCommands, AnimationDefaultsScaleWithTheModelsShape) {
  Commands c;  // 4 x 2 x 1: scale 4 / 1 / 30 + 1
  c.doc.ComputeVariableRange(c.doc.FindVariable("T"), true);
  c.doc.streamline_settings.nStreamlineCount = 2;
  ASSERT_TRUE(c.commands.Execute(command::kAnimateRods));
  const double s = 4.0 / 30 + 1;
  const CStreamtraceSettings& st = c.doc.streamline_settings;
  EXPECT_EQ(st.nType, 2);
  EXPECT_EQ(st.nInjectorType, 2);
  EXPECT_DOUBLE_EQ(st.dRodDiameter, 0.2 / s);
  EXPECT_DOUBLE_EQ(st.dRibbonWidth, 0.2 / s);
  EXPECT_DOUBLE_EQ(st.dTraceLength, 0.6 / s);
  EXPECT_DOUBLE_EQ(st.dParticleFrequency, 2 / s);
  EXPECT_DOUBLE_EQ(st.dArrowheadSize, 0.1 / s);
  EXPECT_EQ(st.nOpacity, 128);
  EXPECT_EQ(st.nLastCommand, command::kAnimateRods);
  EXPECT_FALSE(c.doc.busy);
  EXPECT_EQ(c.host.scene_posts, std::vector<int>{command::kStartAnimation});
  // The automatic lines run both ways from their seeds.
  const CObjManNode* group = c.doc.streamlines->children[0].get();
  ASSERT_FALSE(group->children.empty());
  EXPECT_EQ(static_cast<const CObjManStreamtrace*>(group->children[0].get())->streamtrace->mode, 2);
  // The palette of the colouring variable (T = x + 2y over 0..8) narrows to what the lines
  // pass: the eight fallback lines along x at y = 0.66 and 1.34 cover every cell at density 2,
  // so their values run from 1.32 to 6.68, to a bucket (8 / 255).
  const CSVarDescriptor* t = c.doc.FindVariable("T");
  EXPECT_EQ(c.doc.streamline_settings.strVariable, "T");
  EXPECT_EQ(t->domain_min, 0);
  EXPECT_EQ(t->domain_max, 8);
  EXPECT_NEAR(t->palette_min, 1.32, 8 / 255.0);
  EXPECT_NEAR(t->palette_max, 6.68, 8 / 255.0);

  c.doc.SetAnimationDefaults(command::kAnimateRibbons, 1);
  EXPECT_EQ(st.nType, 1);
  c.doc.SetAnimationDefaults(command::kRegularGrid, 1);
  EXPECT_EQ(st.nType, 0);
  EXPECT_EQ(st.nOpacity, 48);
}

// Cancels at the given pump (1 = the first).
struct CancelAt : ILoadProgress {
  int at, pumps = 0;
  explicit CancelAt(int n) : at(n) {}
  void SetText(const std::string&) override {}
  void SetLoadProgress(int) override {}
  bool PumpProgressMessages() override { return ++pumps < at; }
};

TEST(DocumentCommands, ACancelInTheFirstPhaseStartsNoAnimation) {
  Commands c;
  c.doc.streamline_settings.nStreamlineCount = 2;
  CancelAt cancel(1);
  c.host.progress = &cancel;
  ASSERT_TRUE(c.commands.Execute(command::kAnimateRibbons));
  EXPECT_TRUE(c.host.scene_posts.empty());
  EXPECT_FALSE(c.doc.busy);
  // The line made before the cancel stays.
  ASSERT_EQ(c.doc.streamlines->children.size(), 1u);
  EXPECT_EQ(c.doc.streamlines->children[0]->children.size(), 1u);

  // A cancel while covering stops the seeding only: the animation starts.
  Commands d;
  d.doc.streamline_settings.nStreamlineCount = 3;  // 15 cells left to cover
  CancelAt later(9);  // eight fallback seeds pass, the first coverage seed is the last
  d.host.progress = &later;
  ASSERT_TRUE(d.commands.Execute(command::kAnimateRibbons));
  EXPECT_EQ(d.host.scene_posts, std::vector<int>{command::kStartAnimation});
  EXPECT_EQ(d.doc.streamlines->children[0]->children.size(), 9u);
}

// Presses Visualize Flow again from inside the rebuild's progress window, as a queued click
// would arrive there.
struct PressAgain : ILoadProgress {
  std::function<void()> press;
  int pumps = 0;
  void SetText(const std::string&) override {}
  void SetLoadProgress(int) override {}
  bool PumpProgressMessages() override {
    if (++pumps == 2) press();
    return true;
  }
};

TEST(DocumentCommands, VisualizeFlowStopsTheAnimationFirstAndIgnoresAPressDuringItsRebuild) {
  Commands c;
  c.doc.streamline_settings.nStreamlineCount = 2;
  ASSERT_TRUE(c.commands.Execute(command::kAnimateParticles));
  const std::size_t first = c.doc.streamlines->children[0]->children.size();
  ASSERT_GT(first, 1u);
  c.host.CountAutomaticLines = [&] { return static_cast<int>(c.doc.streamlines->children[0]->children.size()); };
  c.host.scene_posts.clear();

  PressAgain again;
  bool inner = false;
  again.press = [&] { inner = c.commands.Execute(command::kAnimateParticles); };
  c.host.progress = &again;
  ASSERT_TRUE(c.commands.Execute(command::kAnimateParticles));
  EXPECT_TRUE(inner);  // taken and dropped, not refused
  // Each run that ran stopped it first, while the lines before it still stood; the press from
  // inside the rebuild ran nothing.
  EXPECT_EQ(c.host.animation_stops, 2);
  EXPECT_EQ(c.host.lines_when_stopped, static_cast<int>(first));
  EXPECT_EQ(c.host.scene_posts, std::vector<int>{command::kStartAnimation});
  EXPECT_EQ(c.doc.streamlines->children[0]->children.size(), first);
  EXPECT_FALSE(c.doc.busy);
}

TEST(DocumentCommands, NineHundredSeedsAtDensityFiveMakeEveryTenthAndEveryCoolingUnitSeed) {
  Commands c;
  CPlot3DDoc& doc = c.doc;
  // 36 vents over the whole x = 0 face: 5 x 5 seeds each at density 5 (h = 3, n = 3 + 2).
  CObjManComp unit;
  unit.image_index = 54;  // a cooling unit's
  for (int n = 0; n < 36; ++n) {
    auto vent = std::make_unique<CPlotComponent>();
    ASSERT_EQ(vent->Init(kVent, 0, "vent", {0, 0, 0, 4, 0, 4}, doc.main_grid.get()), 1);
    if (n == 3) vent->node = &unit;  // seeds 75 to 99
    doc.components.push_back(std::move(vent));
  }
  ASSERT_EQ(doc.streamline_settings.nStreamlineCount, 5);
  // Stops at the last seed of the first phase: what it made is the first phase's whole work.
  CancelAt cancel(900);
  c.host.progress = &cancel;
  ASSERT_TRUE(c.commands.Execute(command::kAnimateRibbons));
  ASSERT_EQ(cancel.pumps, 900);
  // Every tenth of 900 (step 900 / (20 * 5 - 10)), and the cooling unit's 25 of which 80 and 90
  // are tenths already.
  ASSERT_EQ(doc.streamlines->children.size(), 1u);
  EXPECT_EQ(doc.streamlines->children[0]->children.size(), 90u + 23u);
}

TEST(DocumentCommands, TheRegularGridFillsTheShrunkBoxInANewGroup) {
  testing::DocSetup setup;
  setup.x0 = 10;
  Commands c(setup);
  ASSERT_TRUE(c.commands.Execute(command::kRegularGrid));
  EXPECT_EQ(c.host.scene_posts, std::vector<int>{command::kStartAnimation});
  ASSERT_EQ(c.doc.streamlines->children.size(), 1u);
  const CObjManNode* group = c.doc.streamlines->children[0].get();
  EXPECT_EQ(group->name, "Group1");
  ASSERT_EQ(group->children.size(), 512u);
  const auto start = [&](std::size_t n) { return static_cast<const CObjManStreamtrace*>(group->children[n].get())->streamtrace->start(); };
  // x fastest: 10 + 0.05 * 4 up to 10 + 0.95 * 4 in sevenths; y and z likewise over 2 and 1.
  EXPECT_NEAR(start(0).x, 10.2, 1e-12);
  EXPECT_NEAR(start(0).y, 0.1, 1e-12);
  EXPECT_NEAR(start(0).z, 0.05, 1e-12);
  EXPECT_NEAR(start(1).x, 10.2 + 3.6 / 7, 1e-12);
  EXPECT_NEAR(start(7).x, 13.8, 1e-12);
  EXPECT_NEAR(start(8).y, 0.1 + 1.8 / 7, 1e-12);
  EXPECT_NEAR(start(511).z, 0.95, 1e-12);
  EXPECT_EQ(c.doc.streamline_settings.nOpacity, 48);
  EXPECT_EQ(c.doc.streamline_settings.nType, 0);
  // A second run makes a second group; one undo takes the whole run back.
  ASSERT_TRUE(c.commands.Execute(command::kRegularGrid));
  EXPECT_EQ(c.doc.streamlines->children[1]->name, "Group2");
  ASSERT_TRUE(c.commands.Execute(command::kUndo));
  EXPECT_EQ(c.doc.streamlines->children.size(), 1u);
  EXPECT_EQ(c.doc.streamlines->children[0]->children.size(), 512u);
}

TEST(DocumentCommands, ResultsTablesAreCreatedDeletedAndUndone) {
  Commands c;
  CPlot3DDoc& doc = c.doc;
  c.host.table_ok = false;
  ASSERT_TRUE(c.commands.Execute(command::kCreateTable));
  EXPECT_TRUE(doc.tables->children.empty());  // cancelled: nothing
  EXPECT_EQ(c.host.frames_disabled, 0);       // the frames enabled again

  c.host.table_ok = true;
  ASSERT_TRUE(c.commands.Execute(command::kCreateTable));
  ASSERT_EQ(doc.tables->children.size(), 1u);
  EXPECT_EQ(doc.tables->children[0]->name, "Table-1");
  EXPECT_EQ(doc.current_kind, 16);
  EXPECT_TRUE(doc.sent_hints & 0x80000000);
  // For a component node the dialog opens with its path among the objects.
  ASSERT_TRUE(c.commands.CreateTableFor(doc.component_root->children[1].get()));
  EXPECT_EQ(c.host.table_objects_seen, std::vector<std::string>{"/B"});
  ASSERT_EQ(doc.tables->children.size(), 2u);
  EXPECT_EQ(doc.tables->children[1]->name, "Table-2");
  EXPECT_EQ(static_cast<const CObjManTable*>(doc.tables->children[1].get())->objects, std::vector<std::string>{"/B"});

  // Delete the current table: the next becomes current; undo brings it back, redo takes it again.
  doc.SelectNode(doc.tables->children[0].get());
  EXPECT_TRUE(c.Update(command::kDelete).enabled);
  ASSERT_TRUE(c.commands.Execute(command::kDelete));
  ASSERT_EQ(doc.tables->children.size(), 1u);
  EXPECT_EQ(doc.tables->children[0]->name, "Table-2");
  ASSERT_TRUE(c.commands.Execute(command::kUndo));
  ASSERT_EQ(doc.tables->children.size(), 2u);
  EXPECT_EQ(doc.tables->children[0]->name, "Table-1");
  ASSERT_TRUE(c.commands.Execute(command::kRedo));
  EXPECT_EQ(doc.tables->children.size(), 1u);
  // A new table takes the first free name again.
  ASSERT_TRUE(c.commands.Execute(command::kCreateTable));
  EXPECT_EQ(doc.tables->children.back()->name, "Table-1");

  doc.ready = 0;  // reading frames
  EXPECT_FALSE(c.Update(command::kCreateTable).enabled);
}

TEST(DocumentCommands, ClearEmptiesTheProbesMarkUpsAndTablesAsOneUndoableChange) {
  Commands c;
  CPlot3DDoc& doc = c.doc;
  for (const Point3& p : {Point3{1, 1, 0.5}, Point3{2, 1, 0.5}}) doc.AddProbe(p, "", false);
  doc.AddLabelObject(10, 10, 0, 100, 100);
  doc.AddLabelObject(20, 20, 1, 100, 100);
  doc.AddTableNode(MakeResultsTable(*doc.tables));
  doc.AddTableNode(MakeResultsTable(*doc.tables));
  // Undo may give the document new groups: each is looked up again.
  const auto group_of = [&](int which) -> CObjManNode* {
    return which == 0 ? static_cast<CObjManNode*>(doc.probes.get())
           : which == 1 ? static_cast<CObjManNode*>(doc.labels.get()) : static_cast<CObjManNode*>(doc.tables.get());
  };
  for (int which = 0; which < 3; ++which) {
    ASSERT_EQ(group_of(which)->children.size(), 2u) << which;
    doc.SelectNode(group_of(which));
    EXPECT_TRUE(c.Update(command::kDelete).enabled) << which;
    ASSERT_TRUE(c.commands.Execute(command::kDelete));
    EXPECT_TRUE(group_of(which)->children.empty()) << which;
    EXPECT_EQ(doc.current_node, group_of(which));
    // Nothing more to clear.
    EXPECT_FALSE(c.Update(command::kDelete).enabled) << which;
    ASSERT_TRUE(c.commands.Execute(command::kUndo));
    EXPECT_EQ(group_of(which)->children.size(), 2u) << which;
    ASSERT_TRUE(c.commands.Execute(command::kRedo));
    EXPECT_TRUE(group_of(which)->children.empty()) << which;
  }
  EXPECT_TRUE(doc.probes->children.empty());
  EXPECT_TRUE(doc.labels->children.empty());
  EXPECT_TRUE(doc.tables->children.empty());
}

TEST(DocumentCommands, RangesFromTheComponentsTheFrameAndTheDomain) {
  Commands c;
  CPlot3DDoc& doc = c.doc;
  CSVarDescriptor* t = doc.FindVariable("T");
  t->domain_min = 0;
  t->domain_max = 8;
  c.host.palette = t;
  c.host.scene = t;
  // A component range over a group's component children: the union of their parts' values.
  const double values[2][2] = {{2.5, 3}, {3.25, 3.5}};
  for (std::size_t n = 0; n < 2; ++n) {
    auto part = std::make_unique<CPlotComponent>();
    ASSERT_EQ(part->Init(kSolidBlock, 0, "part", {0, 1, 0, 1, 0, 1}, doc.main_grid.get()), 1);
    ComponentValueSet* set = part->CreateValueSet(t);
    set->values.assign(part->ValueCount(), values[n][0]);
    set->values[1] = values[n][1];
    part->ComputeSummary(t, nullptr);
    static_cast<CObjManComp*>(doc.component_root->children[n].get())->components.push_back(part.get());
    doc.components.push_back(std::move(part));
  }
  doc.SelectNode(doc.component_root.get());
  EXPECT_TRUE(c.Update(command::kComponentRange).enabled);
  ASSERT_TRUE(c.commands.Execute(command::kComponentRange));
  EXPECT_EQ(t->palette_min, 2.5);
  EXPECT_EQ(t->palette_max, 3.5);
  // One component: its own range.
  doc.SelectNode(doc.component_root->children[1].get());
  ASSERT_TRUE(c.commands.Execute(command::kComponentRange));
  EXPECT_EQ(t->palette_min, 3.25);
  EXPECT_EQ(t->palette_max, 3.5);
  ASSERT_TRUE(c.commands.Execute(command::kDefaultRange));
  EXPECT_EQ(t->palette_min, 0);
  EXPECT_EQ(t->palette_max, 8);
}

TEST(DocumentCommands, TheProjectReportFillsTheReportWithTheDocumentsTexts) {
  Commands c;
  CPlot3DDoc& doc = c.doc;
  EXPECT_FALSE(c.Update(command::kProjectReport).enabled);  // no report data
  const std::string report =
      "<html>\n<!--KELVIA REPORT VERSION 1-->\n<!--BEGIN VISTRANE MODEL STATISTICS-->\n<p>old</p>\n"
      "<!--END VISTRANE MODEL STATISTICS-->\n</html>\n";
  doc.report.reset(std::tmpfile());
  std::fwrite(report.data(), 1, report.size(), doc.report.get());
  doc.parameters.push_back(std::make_unique<CScalarModelParam>("Max Temperature", -1, 351.5));
  doc.AssignParameterCategories();
  EXPECT_TRUE(c.Update(command::kProjectReport).enabled);

  const common::testing::TempFolder dir;
  c.host.report.strReportFile = dir / "report.html";
  c.host.report_ok = false;
  ASSERT_TRUE(c.commands.Execute(command::kProjectReport));
  EXPECT_FALSE(std::filesystem::exists(c.host.report.strReportFile));  // cancelled: nothing written
  c.host.report_ok = true;
  ASSERT_TRUE(c.commands.Execute(command::kProjectReport));
  const std::string out = common::testing::ReadAll(c.host.report.strReportFile);
  const std::string stats = doc.FormatModelParameters(false);
  ASSERT_NE(stats.find("Max Temperature"), std::string::npos);
  EXPECT_EQ(out, "<html>\n<!--KELVIA REPORT VERSION 1-->\n<!--BEGIN VISTRANE MODEL STATISTICS-->\n" + stats +
                     "<!--END VISTRANE MODEL STATISTICS-->\n</html>\n");
  EXPECT_EQ(c.host.frames_disabled, 0);
}

}  // namespace
}  // namespace viewer

namespace viewer {
namespace {

// Delete over every kind of node the objects manager shows: enabled where the node can go, and
// then the node goes (a group is cleared); never for components, their groups or the XY plots'
// container; an XY point only while its line keeps two.
TEST(DocumentCommands, DeleteOnEveryNodeKind) {
  Commands c;
  CPlot3DDoc& doc = c.doc;
  doc.AddSection("", false, nullptr, nullptr);
  doc.AddSection("", false, nullptr, nullptr);
  const Point3 start{1, 1, 0.5};
  doc.AddStreamtrace("", nullptr, nullptr, 0, &start, 0);
  doc.AddProbe({1, 1, 0.5}, "", false);
  doc.AddLabelObject(10, 10, 0, 100, 100);
  doc.AddTableNode(MakeResultsTable(*doc.tables));
  CXyPlotSingleGraph* graph = doc.AddXyPlot("", nullptr, false);
  ASSERT_NE(graph, nullptr);
  doc.InsertXyPlotPoint(graph, {1.5, 1, 0.5}, 1);
  ASSERT_EQ(graph->UserPoints().size(), 3u);
  struct Case {
    const char* name;
    std::function<CObjManNode*()> node;
    std::function<std::size_t()> count;  // of what Delete takes away
    bool enabled;
  };
  // A group's first member, none when it has none.
  const auto first = [](const CObjManNode* group, std::size_t at = 0) -> CObjManNode* {
    return group != nullptr && group->children.size() > at ? group->children[at].get() : nullptr;
  };
  const std::vector<Case> cases = {
      {"component", [&] { return first(doc.component_root.get()); }, [] { return std::size_t{0}; }, false},
      {"component group", [&] { return doc.component_root.get(); }, [] { return std::size_t{0}; }, false},
      {"section", [&] { return first(doc.sections.get()); }, [&] { return doc.sections->children.size(); }, true},
      {"streamline", [&] { return first(doc.streamlines.get()); }, [&] { return doc.streamlines->CountLeaves(); }, true},
      {"probe", [&] { return first(doc.probes.get()); }, [&] { return doc.probes->children.size(); }, true},
      {"mark-up", [&] { return first(doc.labels.get()); }, [&] { return doc.labels->children.size(); }, true},
      {"table", [&] { return first(doc.tables.get()); }, [&] { return doc.tables->children.size(); }, true},
      {"XY point of three", [&] { return first(graph, 1); },
       [&] { return graph->UserPoints().size(); }, true},
      {"XY point of two", [&] { return first(graph, 1); },
       [&] { return graph->UserPoints().size(); }, false},
      {"XY plot", [&] { return first(doc.xy_plots.get()); }, [&] { return doc.xy_plots->children.size(); }, true},
      {"XY plots' container", [&] { return doc.xy_plots.get(); }, [] { return std::size_t{0}; }, false},
      {"sections' group", [&] { return doc.sections.get(); }, [&] { return doc.sections->children.size(); }, true},
  };
  for (const Case& k : cases) {
    CObjManNode* node = k.node();
    ASSERT_NE(node, nullptr) << k.name;
    doc.SelectNode(node);
    EXPECT_EQ(c.Update(command::kDelete).enabled, k.enabled) << k.name;
    if (!k.enabled) continue;
    const std::size_t before = k.count();
    ASSERT_TRUE(c.commands.Execute(command::kDelete));
    EXPECT_LT(k.count(), before) << k.name;
  }
  // The groups of probes, mark-ups and tables clear while they hold any.
  doc.AddProbe({1, 1, 0.5}, "", false);
  doc.SelectNode(doc.probes.get());
  EXPECT_TRUE(c.Update(command::kDelete).enabled);
}

}  // namespace
}  // namespace viewer
