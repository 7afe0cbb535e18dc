#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "modeller/checks/model_checks.hpp"
#include "modeller/checks/tests/check_fixture.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/forms/checks/close_spacing_form.hpp"
#include "modeller/grid/editor/grid_ui.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"

namespace modeller {
namespace close_spacing_form_test {
namespace {

using check_testing::Box;

std::shared_ptr<CCloseSpcWarning> Finding(const char* zone, std::int32_t axis, double lo, double hi, bool on_grid = false) {
  auto f = std::make_shared<CCloseSpcWarning>();
  f->ownerPath = std::string("/Interior/") + zone;
  f->objectName = zone;
  f->axis = axis;
  f->position1 = lo;
  f->position2 = hi;
  f->onSolverGrid = on_grid;
  return f;
}

struct Fixture : check_testing::CheckFixture {
  Fixture() { doc.ClearHistory(); }
  // Two blocks `gap` apart across x inside a zone 0.09 m wide: closer than its 0.001.
  void AddCloseBlocks(double gap) {
    CGroupObj* zone = grid_testing::AddZone(interior, Box(0.1, 0.01, 0.01, 0.19, 0.09, 0.04), false, "Zone");
    grid_testing::AddBlock(zone, Box(0.0, 0.0, 0.0, 0.02, 0.02, 0.01), "Left");
    grid_testing::AddBlock(zone, Box(0.02 + gap, 0.0, 0.0, 0.04, 0.02, 0.01), "Right");
  }
  std::vector<CloseSpacingRow> Rows() { return CloseSpacingRows(Settings(), app.Units()); }
  // Found anew each time: an undo puts a new tree in place.
  CGridGenSettings& ZoneSettings() {
    CNodeObj* zone = doc.GetRoot()->GetInterior()->FindChildByName("Zone");
    EXPECT_NE(zone, nullptr);
    return *zone->AsGroupObj()->GetObjectGrid()->GetSettings();
  }
  CModelChecks checks{grid};
};

// Columns in the current length unit (mm): a distance under 0.1 mm with two digits.
TEST(CloseSpacingForm, RowsSortAndCollectTheirZones) {
  Fixture f;
  AddError(f.Settings(), Finding("Beta", 0, 0.01, 0.0100123456));
  AddError(f.Settings(), Finding("alpha", 1, 0.02, 0.020234567891));
  AddError(f.Settings(), Finding("Beta", 0, 0.03, 0.03005));
  AddError(f.Settings(), Finding("Beta", 2, 0.04, 0.04001, true));
  std::vector<CloseSpacingRow> rows = f.Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].columns, (std::array<std::string, 6>{"Beta", "X", "10", "10.0123456", "0.012", "/Interior/Beta"}));
  EXPECT_EQ(rows[1].columns[4], "0.234567891");
  EXPECT_EQ(rows[3].columns[1], "Z");

  std::vector<std::string> order;
  SortCloseSpacingRows(rows, 4, true);
  for (const auto& r : rows) order.push_back(r.columns[4]);
  EXPECT_EQ(order, (std::vector<std::string>{"0.01", "0.012", "0.05", "0.234567891"}));
  SortCloseSpacingRows(rows, 4, false);
  EXPECT_EQ(rows.front().columns[4], "0.234567891");
  SortCloseSpacingRows(rows, 0, true);
  EXPECT_EQ(rows.front().columns[0], "alpha");  // case ignored

  // Object boundaries only, a zone once, its widest close distance per axis.
  const std::vector<ZoneFixRecord> records = AllZoneFixRecords(rows);
  ASSERT_EQ(records.size(), 2u);
  const ZoneFixRecord& beta = records[0].name == "Beta" ? records[0] : records[1];
  EXPECT_NEAR(beta.distance[0], 5e-5, 1e-15);
  EXPECT_EQ(beta.distance[2], 0.0);
  EXPECT_EQ(AnchorToleranceText(beta, f.app.Units()), "(0.05, 0, 0) mm");
}

// The threshold: outside [1e-7, 0.1] refused with its limit; a valid change is one undo step.
TEST(CloseSpacingForm, Threshold) {
  Fixture f;
  EXPECT_EQ(ThresholdMessage(1e-8), "Please enter a number greater than or equal to 1e-07.");
  EXPECT_EQ(ThresholdMessage(0.2), "Please enter a number less than or equal to 0.1.");
  EXPECT_EQ(ThresholdMessage(0.1), "");
  EXPECT_FALSE(ApplyCloseThreshold(f.doc, 0.2));
  EXPECT_FALSE(ApplyCloseThreshold(f.doc, 0.001));  // unchanged: no step
  ASSERT_TRUE(ApplyCloseThreshold(f.doc, 0.002));
  EXPECT_EQ(f.doc.GetProjectSettings()->closeSpacingThreshold, 0.002);
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.GetProjectSettings()->closeSpacingThreshold, 0.001);
}

// What lies on each of a finding's lines: the block whose face is there, each panel its own.
TEST(CloseSpacingForm, LineDetailsNameTheObjectsOnEachLine) {
  Fixture f;
  f.AddCloseBlocks(1e-5);
  f.checks.RunChecks();
  std::vector<CloseSpacingRow> rows = f.Rows();
  ASSERT_FALSE(rows.empty());
  const LineDetails d =
      FindLineDetails(f.doc, f.grid, *rows[0].finding, f.app.Units(), {"Mi&n Line %s: %.10g", "Ma&x Line %s: %.10g"});
  EXPECT_EQ(d.panels[0].title, "Mi&n Line X: 120");
  EXPECT_EQ(d.panels[1].title, "Ma&x Line X: 120.01");
  EXPECT_EQ(d.panels[0].lines, std::vector<std::string>{"/Interior/Zone/Left"});
  EXPECT_EQ(d.panels[1].lines, std::vector<std::string>{"/Interior/Zone/Right"});
  EXPECT_EQ(d.panels[0].count, 1);
  EXPECT_FALSE(d.panels[0].editableLine);

  // The zone gone: titles, nothing on the lines.
  f.interior->RemoveChild(f.interior->GetChildAt(f.interior->GetChildCount() - 1));
  const LineDetails gone = FindLineDetails(f.doc, f.grid, *rows[0].finding, f.app.Units(), {"%s %.10g", "%s %.10g"});
  EXPECT_EQ(gone.panels[1].title, "X 120.01");
  EXPECT_TRUE(gone.panels[0].lines.empty());
  EXPECT_EQ(gone.panels[0].count, 0);
}

// Of two close editable lines the one beside the narrower outer gap goes (that gap widens, the
// wider one stays); at an axis end the inner one, without reading past the nodes.
TEST(CloseSpacingForm, WhichEditableLineGoes) {
  struct Case {
    const char* what;
    std::vector<double> lines;  // all editable
    double lo, hi, goes;
  };
  for (const Case& c : {Case{"wider gap below", {0.0, 0.04, 0.04005, 0.06}, 0.04, 0.04005, 0.04005},
                        Case{"wider gap above", {0.0, 0.02, 0.02005, 0.06}, 0.02, 0.02005, 0.02},
                        Case{"first line of the axis", {0.0, 0.00005, 0.05}, 0.0, 0.00005, 0.00005},
                        Case{"last line of the axis", {0.0, 0.05, 0.05005}, 0.05, 0.05005, 0.05}}) {
    CGridNodesArray nodes(0);
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      nodes.InsertNodeAt(static_cast<std::int32_t>(i), std::make_unique<CEditableGridNode>(c.lines[i]));
    const auto finding = Finding("Zone", 0, c.lo, c.hi, true);
    const std::int32_t index = EditableLineToDelete(nodes, *finding);
    ASSERT_GE(index, 0) << c.what;
    EXPECT_EQ(nodes.Coord(index), c.goes) << c.what;
  }
}

// "&Editable Lines" on the solver grid: one of the two close lines goes, in one undo step.
TEST(CloseSpacingForm, EditableLinesRepairIsOneUndoStep) {
  Fixture f;
  CGridUi editor{f.doc};
  editor.SetGridAndElements(&f.grid.Pipeline());
  editor.Clear();
  for (const double x : {0.05, 0.05005, 0.1}) {
    const double p[3] = {x, 0, 0};
    ASSERT_TRUE(editor.InsertGridLine(0, p));
  }
  f.doc.ClearHistory();
  auto close_pair = [&] {
    const std::vector<double> lines = f.grid.Pipeline().GetGrid(true)->Nodes(0).GetCoordinates(node_kinds::kEditable);
    return std::count(lines.begin(), lines.end(), 0.05) + std::count(lines.begin(), lines.end(), 0.05005);
  };
  ASSERT_EQ(close_pair(), 2);
  f.checks.RunChecks();
  std::vector<CloseSpacingPtr> on_grid;
  for (const CloseSpacingRow& r : f.Rows())
    if (r.finding->onSolverGrid) on_grid.push_back(r.finding);
  ASSERT_EQ(on_grid.size(), 1u);
  // The panel's editable line selects that line in the grid editor.
  ASSERT_TRUE(SelectZoneGridLine(f.doc, f.grid, editor, on_grid[0]->ownerPath, 0, 0.05005));
  EXPECT_EQ(editor.GetGridLine(editor.GetSelectedGridLine())->coord, 0.05005);
  EXPECT_FALSE(SelectZoneGridLine(f.doc, f.grid, editor, "/Interior/Gone", 0, 0.05005));
  ASSERT_TRUE(DeleteEditableLines(f.doc, f.grid, on_grid));
  EXPECT_EQ(close_pair(), 1);
  EXPECT_FALSE(DeleteEditableLines(f.doc, f.grid, {}));
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(close_pair(), 2);
}

// The tolerance repair: zones whose tolerance is to grow (min(d / S, S / 10)) or that keep
// their components apart are planned; the apply phase is one undo step.
TEST(CloseSpacingForm, TolerancePlanAndApply) {
  Fixture f;
  f.AddCloseBlocks(2e-5);
  f.checks.RunChecks();
  const std::vector<ZoneFixRecord> records = AllZoneFixRecords(f.Rows());
  ASSERT_EQ(records.size(), 1u);
  f.ZoneSettings().ATolerance.Data = {1e-5, 1e-5, 1e-5};
  f.doc.ClearHistory();
  const double s = f.grid.GetModelData()->GetModelSize();
  const TolerancePlan plan = PlanToleranceFix(f.doc, f.grid, records);
  ASSERT_EQ(plan.zones.size(), 1u);
  EXPECT_TRUE(plan.raise);
  EXPECT_TRUE(plan.doNotJoin);  // a new zone keeps its components apart
  EXPECT_NEAR(plan.zones[0].suggested[0], std::min(records[0].distance[0] / s, s / 10), 1e-15);
  EXPECT_EQ(plan.zones[0].suggested[1], 0.0);

  ASSERT_TRUE(ApplyToleranceFix(f.doc, f.grid, plan, true));
  EXPECT_EQ(f.ZoneSettings().ATolerance.Data[0], plan.zones[0].suggested[0]);
  EXPECT_EQ(f.ZoneSettings().ATolerance.Data[1], 1e-5);
  EXPECT_EQ(f.ZoneSettings().PreserveChannels, 1);
  EXPECT_FALSE(ApplyToleranceFix(f.doc, f.grid, plan, true));  // nothing more to do
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.ZoneSettings().ATolerance.Data[0], 1e-5);

  // A zone needing no larger tolerance and joining its components is left out.
  f.ZoneSettings().PreserveChannels = 0;
  ZoneFixRecord small = records[0];
  small.distance = {1e-9, 0, 0};
  EXPECT_TRUE(PlanToleranceFix(f.doc, f.grid, {small}).zones.empty());
  EXPECT_TRUE(PlanToleranceFix(f.doc, f.grid, {ZoneFixRecord{"Gone", "/Interior/Gone", {1, 1, 1}}}).zones.empty());
}

}  // namespace
}  // namespace close_spacing_form_test
}  // namespace modeller
