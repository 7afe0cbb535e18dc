// Every row of the document's command table against its rule: for each row, situations that
// enable it (and check it) and situations that do not, through the action records the menus
// and bars are built from.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "commands/document_actions.hpp"
#include "commands/document_rows.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"
#include "document/tests/doc_fixture.hpp"
#include "document/xy_plot_nodes.hpp"

namespace viewer::document_rows_test {
namespace {

struct RowsHost : ICommandHost {
  bool scene_view = true, fog = false, options_visible = false, grid_switch = false, coordinates_switch = false;
  bool windows = true;
  CSVarDescriptor* palette = nullptr;
  bool HasSceneView() const override { return scene_view; }
  CSVarDescriptor* PaletteVariable() const override { return palette; }
  bool IsFogOn() const override { return fog; }
  bool IsOptionsVisible() const override { return options_visible; }
  bool GetViewSwitch(int id) const override {
    return id == command::kShowGrid ? grid_switch : id == command::kShowCoordinates && coordinates_switch;
  }
  bool HasOwnWindows() const override { return windows; }
};

struct Fixture {
  CPlot3DDoc doc;
  RowsHost host;
  CDocumentCommands commands{doc, host};
  Fixture() {
    testing::BuildResult(doc, {});
    doc.ready = 1;
    doc.SelectNode(nullptr);
  }
  CObjManNode* Section() { return doc.sections->children[0].get(); }
  CObjManNode* Component() { return doc.component_root->children[0].get(); }
  // An XY plot of three points, its middle point current.
  CXyPlotSingleGraph* PlotOfThree() {
    CXyPlotSingleGraph* plot = doc.AddXyPlot("", nullptr, true);
    doc.SelectNode(plot);
    doc.InsertXyPlotPoint(plot, Point3{1, 1, 0.5}, 1);
    doc.SelectNode(plot->children[1].get());
    return plot;
  }
};

struct Case {
  int id;
  const char* when;
  std::function<void(Fixture&)> setup;
  CommandState state;
};

const auto kNothing = [](Fixture&) {};

std::vector<Case> Cases() {
  std::vector<Case> cases = {
      {command::kDelete, "nothing current", kNothing, {false, false}},
      {command::kDelete, "a section", [](Fixture& f) { f.doc.SelectNode(f.Section()); }, {true, false}},
      {command::kDelete, "a component", [](Fixture& f) { f.doc.SelectNode(f.Component()); }, {false, false}},
      {command::kDelete, "a point of three", [](Fixture& f) { f.PlotOfThree(); }, {true, false}},
      {command::kCreateSection, "nothing current", kNothing, {true, false}},
      {command::kSetPosition, "a section", [](Fixture& f) { f.doc.SelectNode(f.Section()); }, {true, false}},
      {command::kSetPosition, "a component", [](Fixture& f) { f.doc.SelectNode(f.Component()); }, {false, false}},
      {command::kStartAnimation, "no streamline", kNothing, {false, false}},
      {command::kStartAnimation,
       "a streamline",
       [](Fixture& f) { f.doc.AddStreamtrace("", nullptr, nullptr, 1, nullptr, 0); },
       {true, false}},
      {command::kComponentRange,
       "a component in a 3D view",
       [](Fixture& f) { f.doc.SelectNode(f.Component()); },
       {true, false}},
      {command::kComponentRange,
       "a component, no 3D view",
       [](Fixture& f) {
         f.doc.SelectNode(f.Component());
         f.host.scene_view = false;
       },
       {false, false}},
      {command::kSectionRange, "the current section's extremes", kNothing, {true, false}},
      {command::kSectionRange, "no section", [](Fixture& f) { f.doc.DeleteSectionNode(f.Section()); }, {false, false}},
      {command::kStreamlineRange, "nothing current", kNothing, {false, false}},
      {command::kCreateXyPlot, "nothing current", kNothing, {true, false}},
      {command::kAddPoint, "nothing current", kNothing, {false, false}},
      {command::kAddPoint, "a point", [](Fixture& f) { f.PlotOfThree(); }, {true, false}},
      {command::kResetXyPlot,
       "a plot of two",
       [](Fixture& f) { f.doc.SelectNode(f.doc.AddXyPlot("", nullptr, true)); },
       {false, false}},
      {command::kResetXyPlot, "a plot of three", [](Fixture& f) { f.PlotOfThree(); }, {true, false}},
      {command::kDeletePoint, "a point of three", [](Fixture& f) { f.PlotOfThree(); }, {true, false}},
      {command::kDeletePoint, "a component", [](Fixture& f) { f.doc.SelectNode(f.Component()); }, {false, false}},
      {command::kXyAddGraph, "no plot", kNothing, {false, false}},
      {command::kXyAddGraph, "a plot", [](Fixture& f) { f.PlotOfThree(); }, {true, false}},
      {command::kXySeparateGraphs, "a plot of one graph", [](Fixture& f) { f.PlotOfThree(); }, {false, false}},
      {command::kXySeparateGraphs,
       "a plot of two graphs",
       [](Fixture& f) {
         f.PlotOfThree();
         f.doc.AddGraphToXyPlot();
       },
       {true, false}},
      {command::kProjectReport, "no report", kNothing, {false, false}},
      {command::kProjectReport, "a report", [](Fixture& f) { f.doc.report.reset(std::tmpfile()); }, {true, false}},
      {command::kOptions, "the dialog hidden", kNothing, {true, false}},
      {command::kOptions, "the dialog shown", [](Fixture& f) { f.host.options_visible = true; }, {true, true}},
      {command::kShowGrid, "the grid shown", [](Fixture& f) { f.host.grid_switch = true; }, {true, true}},
      {command::kShowGrid, "the grid hidden", kNothing, {true, false}},
      {command::kShowCoordinates,
       "the labels shown",
       [](Fixture& f) { f.host.coordinates_switch = true; },
       {true, true}},
      {command::kFog, "fog in a 3D view", [](Fixture& f) { f.host.fog = true; }, {true, true}},
      {command::kFog,
       "no 3D view",
       [](Fixture& f) {
         f.host.fog = true;
         f.host.scene_view = false;
       },
       {false, false}},
      {command::kPcbReport, "no board", kNothing, {false, false}},
      {command::kPcbReport, "boards", [](Fixture& f) { f.doc.pcb = true; }, {true, false}},
      {command::kSurfaceKinds, "nothing current", kNothing, {true, false}},
      {command::kFindObjects, "nothing current", kNothing, {true, false}},
      {command::kCreateTable, "a result", kNothing, {true, false}},
      {command::kCreateTable, "no result yet", [](Fixture& f) { f.doc.ready = 0; }, {false, false}},
      {command::kUndo, "no change", kNothing, {false, false}},
      {command::kUndo, "a change", [](Fixture& f) { f.doc.SetNodeHidden(f.Component()); }, {true, false}},
      {command::kRedo, "a change", [](Fixture& f) { f.doc.SetNodeHidden(f.Component()); }, {false, false}},
      {command::kRedo,
       "a change undone",
       [](Fixture& f) {
         f.doc.SetNodeHidden(f.Component());
         f.doc.UndoViewChange();
       },
       {true, false}},
  };
  // The section's normals: the one the section has is checked, only while a section is current.
  for (int id : {command::kXNormal, command::kYNormal, command::kZNormal}) {
    cases.push_back({id,
                     "a section along z",
                     [](Fixture& f) {
                       f.doc.SelectNode(f.Section());
                       f.doc.SetSectionNormal(0, f.doc.GetCurrentSection());
                     },
                     {true, id == command::kZNormal}});
    cases.push_back({id, "a component", [](Fixture& f) { f.doc.SelectNode(f.Component()); }, {false, false}});
  }
  // The streamline commands need the velocity field.
  for (int id :
       {command::kCreateStreamline, command::kStreamlinePattern, command::kAnimateRibbons, command::kAnimateRods,
        command::kAnimateParticles, command::kRepeatStreamline, command::kRegularGrid}) {
    cases.push_back({id, "a velocity field", kNothing, {true, false}});
    cases.push_back({id, "no velocity field", [](Fixture& f) { f.doc.velocity.reset(); }, {false, false}});
  }
  // The palette's ranges need the palette's variable.
  for (int id : {command::kDefaultRange, command::kVariableRange, command::kFrameRange}) {
    cases.push_back(
        {id, "a palette variable", [](Fixture& f) { f.host.palette = f.doc.FindVariable("T"); }, {true, false}});
    cases.push_back({id, "no palette variable", kNothing, {false, false}});
  }
  for (int id : {command::kWireframe, command::kComponentTypeColour, command::kCustomColour, command::kVariableColour,
                 command::kVariableMaxColour})
    cases.push_back({id, "nothing current", kNothing, {true, false}});
  // Two hidden: the newest two can come back.
  for (int id = command::kUnhideFirst; id <= command::kUnhideLast; ++id)
    cases.push_back({id,
                     "two hidden",
                     [](Fixture& f) {
                       f.doc.SetNodeHidden(f.doc.component_root->children[0].get());
                       f.doc.SetNodeHidden(f.doc.component_root->children[1].get());
                     },
                     {id - command::kUnhideFirst < 2, false}});
  return cases;
}

TEST(DocumentRows, EveryRowAnswersItsRuleThroughItsActionRecord) {
  std::set<int> covered;
  for (const Case& c : Cases()) {
    Fixture f;
    c.setup(f);
    const actions::ActionTable table = MakeDocumentActions(f.commands, f.host);
    const actions::Action* record = table.Find(c.id);
    ASSERT_NE(record, nullptr) << c.id;
    EXPECT_EQ(record->IsEnabled(), c.state.enabled) << c.id << ", " << c.when;
    EXPECT_EQ(f.commands.Update(c.id), c.state) << c.id << ", " << c.when;
    if (c.state.checked) EXPECT_TRUE(record->IsChecked()) << c.id << ", " << c.when;
    covered.insert(c.id);
  }
  // A new row comes with its cases.
  for (const DocumentCommandRow& row : DocumentCommandRows()) EXPECT_TRUE(covered.contains(row.id)) << row.id;
}

TEST(DocumentRows, EachRowIsOneCommandWithItsTextsAndACheckMarkOnlyWhereItChecks) {
  std::set<int> ids;
  for (const DocumentCommandRow& row : DocumentCommandRows()) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    EXPECT_FALSE(row.tip.empty()) << row.id;
    ASSERT_NE(row.rule, nullptr) << row.id;
    ASSERT_NE(row.run, nullptr) << row.id;
  }
  EXPECT_EQ(FindDocumentCommandRow(command::kFirst), nullptr);
  Fixture f;
  f.host.options_visible = true;
  f.host.grid_switch = true;
  f.host.fog = true;
  f.doc.SelectNode(f.Section());
  // A row without a check mark never answers checked, whatever the state.
  for (const DocumentCommandRow& row : DocumentCommandRows())
    if (!row.check) EXPECT_FALSE(f.commands.Update(row.id).checked) << row.id;
}

TEST(DocumentRows, RowsOfTheirOwnWindowHaveNoEffectWithoutTheWindows) {
  const std::set<int> own = {command::kStartAnimation, command::kStreamlinePattern, command::kVariableRange,
                             command::kCreateXyPlot,   command::kAddPoint,          command::kResetXyPlot,
                             command::kDeletePoint,    command::kProjectReport,     command::kPcbReport,
                             command::kFindObjects,    command::kCreateTable,       command::kShowGrid,
                             command::kShowCoordinates, command::kXyAddGraph,   command::kXySeparateGraphs};
  Fixture f;
  f.host.windows = false;
  const actions::ActionTable without = MakeDocumentActions(f.commands, f.host);
  for (const actions::Action& a : without.Actions()) EXPECT_EQ(a.run == nullptr, own.contains(a.id)) << a.id;
  // An unknown command is neither enabled nor handled.
  EXPECT_EQ(f.commands.Update(command::kLast), CommandState{});
  EXPECT_FALSE(f.commands.Execute(command::kLast));
}

}  // namespace
}  // namespace viewer::document_rows_test
