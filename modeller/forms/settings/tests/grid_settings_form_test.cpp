#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/forms/settings/grid_settings_form.hpp"
#include "modeller/forms/settings/grid_sheet_model.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace grid_settings_form_test {

using doc_testing::DocFixture;
namespace gc = grid_size_controls;
namespace pc = grid_params_controls;
namespace gs = grid_sheet_controls;
constexpr int kOk = form_buttons::kOk, kCancel = form_buttons::kCancel;
constexpr int kSizePage = 0, kParamsPage = 1;
constexpr int kMm = 0, kM = 2;

// A new project in metres whose model is 0.5 m across, and a second zone's settings beside the
// model's, both offered in the zone list.
struct World {
  World() {
    f.app.Preferences().undoDepth = 10;
    f.app.Units().Category(unit_categories::kLength).current = kM;
    f.doc.InitNewDocument();
    other.NodesDistrib.Data[0].CellSize = 50;
    other.MinCellsInSolids = 4;
    f.doc.SetModifiedFlag(false);
    f.doc.ClearHistory();
  }
  CGridGenSettings& Model() { return *f.doc.GetRoot()->GetObjectGrid()->GetSettings(); }
  std::unique_ptr<CGridSettingsDlgForm> Open(int page = kSizePage, bool gridMode = false) {
    f.app.Dialogs().KeepPage(CGridSettingsDlgForm::kMemoryName, page);
    GridSheetModel model;
    model.zoneNames = {"Model", "Zone"};
    model.zone = 0;
    model.settings = &Model();
    model.modelSize = 0.5;
    model.counts = [this] { return counts; };
    model.switchZone = [this](int index) -> CGridGenSettings* {
      switches.push_back(index);
      return index == 0 ? &Model() : index == 1 ? &other : nullptr;
    };
    if (gridMode) model.apply = [this] { ++applied; };
    SheetHost host{.doc = &f.doc, .units = &f.app.Units(), .prompt = nullptr};
    auto form = std::make_unique<CGridSettingsDlgForm>(f.doc, host, std::move(model));
    form->Open();
    return form;
  }
  DocFixture f;
  CGridGenSettings other;
  GridCellCounts counts{{20, 30, 20}, 12000, 15000};
  std::vector<int> switches;
  int applied = 0;
};

// Three-digit grouping with a comma, as an English locale writes counts.
struct CommaGroups : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

// The fields show the zone's cells a side and store the count typed, whole, up to the maximum.
TEST(GridSettingsFormTest, TheCellFieldsHoldTheCountsTyped) {
  World w;
  w.Model().NodesDistrib.Isotropic = 0;
  w.Model().NodesDistrib.Data[1].CellSize = 37.9;  // a stored count is used truncated
  auto form = w.Open();
  EXPECT_EQ(form->Control(gc::kCells[0])->text, "20");
  EXPECT_EQ(form->Control(gc::kCells[1])->text, "37");
  ASSERT_TRUE(form->SetText(gc::kCells[0], "500"));
  ASSERT_TRUE(form->SetText(gc::kCells[2], "7"));
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.Model().NodesDistrib.Data[0].CellSize, 500);
  EXPECT_EQ(w.Model().NodesDistrib.Data[1].CellSize, 37);
  EXPECT_EQ(w.Model().NodesDistrib.Data[2].CellSize, 7);
}

TEST(GridSettingsFormTest, CountLinesGroupDigitsByTheLocale) {
  const std::locale english(std::locale::classic(), new CommaGroups);
  EXPECT_EQ(GroupedCount(12000, english), "12,000");
  EXPECT_EQ(GroupedCount(5000000, english), "5,000,000");
  EXPECT_EQ(GroupedCount(12000, std::locale::classic()), "12000");
  EXPECT_EQ(ZoneCountLine({{20, 30, 20}, 12000, 0}, english), "12,000 (X:20; Y:30; Z:20)");
  World w;
  auto form = w.Open();
  EXPECT_EQ(form->Control(gs::kZoneCells)->text, ZoneCountLine(w.counts, UserNumberLocale()));
  EXPECT_EQ(form->Control(gs::kTotalCells)->text, GroupedCount(15000, UserNumberLocale()));
  EXPECT_EQ(form->Control(gs::kZoneList)->items, (std::vector<std::string>{"Model", "Zone"}));
  EXPECT_EQ(form->Control(gs::kZoneList)->value, 0);
}

// Isotropic: the X count is copied to Y and Z, and OK stores the X values on every axis, X's
// context sensitivity kept; a maximum typed in the expert field below the count brings it down.
TEST(GridSettingsFormTest, AnIsotropicStoreTakesXOnEveryAxis) {
  World w;
  w.Model().NodesDistrib.Data[0].ContextSensitivity = 0.3;
  auto form = w.Open();
  EXPECT_FALSE(form->Control(gc::kMaxima[0])->shown);
  EXPECT_FALSE(form->Control(gc::kCells[1])->enabled);
  ASSERT_TRUE(form->SetText(gc::kCells[0], "500"));
  EXPECT_EQ(form->Control(gc::kCells[2])->text, "500");
  EXPECT_FALSE(form->Press(sheet_controls::kExpertKeys).refusal);
  EXPECT_TRUE(form->Control(gc::kMaxima[0])->shown);
  ASSERT_TRUE(form->SetText(gc::kMaxima[0], "100"));
  EXPECT_EQ(form->Control(gc::kMaxima[1])->text, "100");
  for (int id : gc::kCells) EXPECT_EQ(form->Control(id)->text, "100");
  ASSERT_TRUE(form->SetText(gc::kCells[0], "38"));
  EXPECT_EQ(form->Control(gc::kCells[2])->text, "38");
  ASSERT_TRUE(form->SetText(gc::kMaxima[0], "200"));  // a larger maximum leaves the count
  EXPECT_EQ(form->Control(gc::kCells[1])->text, "38");
  ASSERT_TRUE(form->SetText(gc::kFactors[0], "1.5"));
  EXPECT_EQ(form->Control(gc::kFactors[1])->text, "1.5");
  EXPECT_TRUE(form->Press(kOk).closed);
  const CGridGenSettings& s = w.Model();
  EXPECT_EQ(s.GenType, 3);
  EXPECT_EQ(s.NodesDistrib.Isotropic, 1);
  for (const TNodesDistribAxis& a : s.NodesDistrib.Data) {
    EXPECT_EQ(a.CellSize, 38);
    EXPECT_EQ(a.MaxNumCells, 200);
    EXPECT_DOUBLE_EQ(a.ChangeFactor, 1.5);
    EXPECT_DOUBLE_EQ(a.ContextSensitivity, 0.3);
  }
  EXPECT_TRUE(w.f.doc.IsModified());
}

// The grid type after a store: an isotropic store still at a preset's own values keeps it;
// another factor, another count or a per-axis grid is custom. Fewer than two cells store two.
TEST(GridSettingsFormTest, TheGridTypeAfterAStore) {
  struct Case {
    const char* name;
    int preset;
    bool isotropic;
    const char* factor;
    int cells;  // the X count typed
    int type;
    double storedCells;
  };
  const Case cases[] = {
      {"medium untouched", 1, true, "1.2", 20, 1, 20},
      {"coarse untouched", 0, true, "1.2", 10, 0, 10},
      {"medium at another factor", 1, true, "1.3", 20, 3, 20},
      {"medium at another count", 1, true, "1.2", 30, 3, 30},
      {"per axis", 1, false, "1.2", 20, 3, 20},
      {"a single cell", 1, false, "1.2", 1, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.Model().GenType = -1;
    w.Model().SetGridType(c.preset);
    auto form = w.Open();
    EXPECT_FALSE(form->SetCheck(gc::kIsotropic, c.isotropic));
    ASSERT_TRUE(form->SetText(gc::kFactors[0], c.factor));
    ASSERT_TRUE(form->SetText(gc::kCells[0], std::to_string(c.cells)));
    EXPECT_TRUE(form->Press(kOk).closed);
    EXPECT_EQ(w.Model().GenType, c.type);
    EXPECT_EQ(w.Model().NodesDistrib.Isotropic, c.isotropic ? 1 : 0);
    EXPECT_EQ(w.Model().NodesDistrib.Data[0].CellSize, c.storedCells);
  }
}

TEST(GridSettingsFormTest, ChecksRefuseAtTheirControls) {
  struct Case {
    const char* name;
    int page, id;
    const char* text;
    int message;
    const char* limit;  // in the refusal's text
  };
  const Case cases[] = {
      {"factor above 2", kSizePage, gc::kFactors[0], "2.5", form_messages::kNotAbove, "2"},
      {"factor below 1", kSizePage, gc::kFactors[0], "0.9", form_messages::kNotBelow, "1"},
      {"maximum below 2", kSizePage, gc::kMaxima[0], "1", form_messages::kNotBelow, "2"},
      {"cells past the maximum of 500", kSizePage, gc::kCells[0], "501", form_messages::kNotAbove, "500"},
      {"no cells", kSizePage, gc::kCells[0], "0", form_messages::kNotBelow, "1"},
      {"cells not whole", kSizePage, gc::kCells[0], "20.5", 0, ""},
      // Past the project reader's cells a side: the saved project would no longer open.
      {"maximum past a million", kSizePage, gc::kMaxima[0], "2000000", form_messages::kNotAbove, "1e+06"},
      {"anchor past a tenth of the model", kParamsPage, pc::kAnchor[0], "0.06", form_messages::kNotAbove, "0.05"},
      {"anchor below 1e-8 m", kParamsPage, pc::kAnchor[0], "1e-9", form_messages::kNotBelow, "1e-08"},
      {"editable past a tenth of the model", kParamsPage, pc::kEditable[0], "0.2", form_messages::kNotAbove, "0.05"},
      {"editable negative", kParamsPage, pc::kEditable[0], "-0.001", form_messages::kNotBelow, "0"},
      {"no cells in channels", kParamsPage, pc::kCellsInChannels, "0", form_messages::kNotBelow, "1"},
      {"cells in solids not whole", kParamsPage, pc::kCellsInSolids, "1.5", 0, ""},
      {"zone ratio 16", kParamsPage, pc::kZoneRatio, "16", form_messages::kNotAbove, "15"},
      {"zone ratio below 1", kParamsPage, pc::kZoneRatio, "0.5", form_messages::kNotBelow, "1"},
      {"minimum object size 1e-9 m", kParamsPage, pc::kMinSize, "1e-9", form_messages::kNotBelow, "1e-08"},
      {"stretch below 1", kParamsPage, pc::kStretch, "0.5", form_messages::kNotBelow, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.Model().IsDefaultMaxStretchRatio = 0;
    w.f.doc.GetProjectSettings()->minObjectSizeDefault = false;
    const CGridGenSettings before = w.Model();
    auto form = w.Open(c.page);
    ASSERT_TRUE(form->SetText(c.id, c.text));
    PressOutcome out = form->Press(kOk);
    EXPECT_FALSE(out.closed);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, c.message);
    EXPECT_EQ(out.refusal->control, c.id);
    EXPECT_NE(out.refusal->text.find(c.limit), std::string::npos) << out.refusal->text;
    EXPECT_TRUE(w.Model().IsEqual(before));
    EXPECT_FALSE(w.f.doc.IsModified());
  }
}

// Accepted edges of the Parameters page: a zone ratio of 15, isotropic tolerances stored on all
// axes relative to the model size, the ratio and the typed minimum size reaching the project.
TEST(GridSettingsFormTest, ParametersStoreRelativeTolerancesTheRatioAndTheMinimumSize) {
  World w;
  auto form = w.Open(kParamsPage);
  EXPECT_FALSE(form->Press(sheet_controls::kExpertKeys).refusal);
  ASSERT_TRUE(form->SetText(pc::kAnchor[0], "0.05"));
  EXPECT_EQ(form->Control(pc::kAnchor[2])->text, "0.05");
  ASSERT_TRUE(form->SetText(pc::kZoneRatio, "15"));
  EXPECT_FALSE(form->SetCheck(pc::kMinSizeAuto, false));
  ASSERT_TRUE(form->SetText(pc::kMinSize, "2e-5"));
  EXPECT_FALSE(form->SetCheck(pc::kAspectDefault, false));
  ASSERT_TRUE(form->SetText(pc::kAspect, "50"));
  EXPECT_TRUE(form->Press(kOk).closed);
  const CGridGenSettings& s = w.Model();
  for (double t : s.ATolerance.Data) EXPECT_DOUBLE_EQ(t, 0.1);
  EXPECT_EQ(s.ATolerance.Isotropic, 1);
  EXPECT_DOUBLE_EQ(s.MaxAspectRatio, 50);
  EXPECT_EQ(s.IsDefaultMaxAspectRatio, 0);
  EXPECT_DOUBLE_EQ(w.f.doc.GetSolverSettings()->gridZoneRatio, 15);
  const CProjectSettings& p = *w.f.doc.GetProjectSettings();
  EXPECT_DOUBLE_EQ(p.minObjectSize, 2e-5);
  EXPECT_FALSE(p.minObjectSizeDefault);
  EXPECT_EQ(p.minObjectSizeDigits, 5);
}

// Ticking the automatic minimum size shows 1e-6 m in the unit shown and stores it with six decimals.
TEST(GridSettingsFormTest, TheAutomaticMinimumSizeShowsAMicrometre) {
  World w;
  w.f.app.Units().Category(unit_categories::kLength).current = kMm;
  w.f.doc.GetProjectSettings()->SetMinObjectSize(0.01);
  auto form = w.Open(kParamsPage);
  EXPECT_TRUE(form->Control(pc::kMinSize)->enabled);
  EXPECT_FALSE(form->SetCheck(pc::kMinSizeAuto, true));
  EXPECT_EQ(form->Control(pc::kMinSize)->text, "0.001");
  EXPECT_FALSE(form->Control(pc::kMinSize)->enabled);
  EXPECT_TRUE(form->Press(kOk).closed);
  const CProjectSettings& p = *w.f.doc.GetProjectSettings();
  EXPECT_DOUBLE_EQ(p.minObjectSize, 1e-6);
  EXPECT_TRUE(p.minObjectSizeDefault);
  EXPECT_EQ(p.minObjectSizeDigits, 6);
}

// Reset writes the active page's defaults at once, in a step of its own: Cancel keeps them and
// one Undo takes them back.
TEST(GridSettingsFormTest, ResetWritesTheDefaultsAtOnceAndCancelKeepsThem) {
  World w;
  w.Model().SetGridType(2);
  w.Model().MinCellsInSolids = 7;
  w.f.doc.GetProjectSettings()->SetMinObjectSize(0.01);
  w.f.doc.ClearHistory();
  auto form = w.Open(kParamsPage);
  const std::int32_t before = w.f.doc.UndoPosition();
  EXPECT_FALSE(form->Press(sheet_controls::kReset).refusal);
  EXPECT_EQ(form->Control(pc::kCellsInSolids)->text, "1");
  EXPECT_EQ(w.Model().MinCellsInSolids, 1);
  EXPECT_EQ(w.Model().GenType, 1);
  EXPECT_TRUE(w.f.doc.GetProjectSettings()->minObjectSizeDefault);
  EXPECT_TRUE(form->Press(kCancel).closed);
  EXPECT_EQ(w.f.doc.UndoPosition(), before + 1);
  EXPECT_EQ(w.Model().MinCellsInSolids, 1);
  ASSERT_TRUE(w.f.doc.Undo(false));
  EXPECT_EQ(w.Model().MinCellsInSolids, 7);
  EXPECT_EQ(w.Model().GenType, 2);
}

// A zone switch reloads both pages from the other zone's settings (edits not applied are lost;
// the grid-zone ratio typed stays); OK stores into the zone shown.
TEST(GridSettingsFormTest, SwitchingZonesReloadsThePagesFromTheOtherZone) {
  World w;
  auto form = w.Open(kParamsPage);
  EXPECT_FALSE(form->Press(sheet_controls::kExpertKeys).refusal);
  ASSERT_TRUE(form->SetText(pc::kCellsInSolids, "9"));
  ASSERT_TRUE(form->SetText(pc::kZoneRatio, "4"));
  w.counts = {{10, 10, 10}, 1000, 15000};
  EXPECT_FALSE(form->Choose(gs::kZoneList, 1));
  EXPECT_EQ(w.switches, (std::vector<int>{1}));
  EXPECT_EQ(form->Control(pc::kCellsInSolids)->text, "4");
  EXPECT_EQ(form->Control(pc::kZoneRatio)->text, "4");
  EXPECT_EQ(form->Control(gs::kZoneCells)->text, ZoneCountLine(w.counts, UserNumberLocale()));
  EXPECT_FALSE(form->Choose(gs::kZoneList, 1));  // the zone shown: nothing switches
  EXPECT_EQ(w.switches.size(), 1u);
  ASSERT_TRUE(form->SetText(pc::kCellsInSolids, "5"));
  EXPECT_FALSE(form->Choose(sheet_controls::kTabs, kSizePage));
  EXPECT_EQ(form->Control(gc::kCells[0])->text, "50");
  EXPECT_TRUE(form->Press(kOk).closed);
  EXPECT_EQ(w.other.MinCellsInSolids, 5);
  EXPECT_EQ(w.Model().MinCellsInSolids, 1);
  EXPECT_DOUBLE_EQ(w.f.doc.GetSolverSettings()->gridZoneRatio, 4);
}

// Apply is there in grid mode only: it stores, regenerates and refreshes the counts, and the
// sheet goes on; Cancel after it keeps what was applied.
TEST(GridSettingsFormTest, ApplyInGridModeStoresRegeneratesAndGoesOn) {
  World w;
  EXPECT_EQ(w.Open()->Control(gs::kApply), nullptr);
  auto form = w.Open(kSizePage, true);
  ASSERT_NE(form->Control(gs::kApply), nullptr);
  ASSERT_TRUE(form->SetText(gc::kFactors[0], "3"));
  EXPECT_TRUE(form->Press(gs::kApply).refusal);
  EXPECT_EQ(w.applied, 0);
  ASSERT_TRUE(form->SetText(gc::kFactors[0], "1.4"));
  w.counts = {{30, 30, 30}, 27000, 27000};
  PressOutcome out = form->Press(gs::kApply);
  EXPECT_FALSE(out.refusal);
  EXPECT_FALSE(out.closed);
  EXPECT_EQ(w.applied, 1);
  EXPECT_DOUBLE_EQ(w.Model().NodesDistrib.Data[2].ChangeFactor, 1.4);
  EXPECT_EQ(form->Control(gs::kTotalCells)->text, GroupedCount(27000, UserNumberLocale()));
  EXPECT_TRUE(form->Press(kCancel).closed);
  EXPECT_DOUBLE_EQ(w.Model().NodesDistrib.Data[2].ChangeFactor, 1.4);
}

TEST(GridSettingsFormTest, ZonesAreTheGroupsHoldingAGridInTreeOrder) {
  DocFixture f;
  f.doc.InitNewDocument();
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  Ref<CGroupObj> plain(new CGroupObj);
  interior->AddChild(plain.get());
  Ref<CGroupObj> zone(new CGroupObj);
  zone->CreateObjectGrid(0);
  plain->AddChild(zone.get());
  const std::vector<CGroupObj*> zones = CollectGridZones(f.doc.GetRoot());
  EXPECT_EQ(zones, (std::vector<CGroupObj*>{f.doc.GetRoot(), zone.get()}));
}

}  // namespace grid_settings_form_test
}  // namespace modeller
