#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/studies/case_map_list.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/study_kinds.hpp"

namespace modeller {
namespace case_map_list_test {

using doc_testing::DocFixture;

// A centre with one case of a block "Chip": its x position 0.01 m (shown in mm), its switch on,
// one objective never set and one constraint of value 350.
struct World {
  World() {
    common::CUnitsCategory& length = f.app.Units().Category(unit_categories::kLength);
    for (std::size_t u = 0; u < length.units.size(); ++u)
      if (length.units[u].factor == 0.001 && length.units[u].offset == 0) length.current = static_cast<std::int32_t>(u);
    chip = Ref<CCompObj>(CreateCompObj(kPropsSBL, kGeomBox));
    chip->Release();
    chip->SetName("Chip");
    auto c = std::make_unique<COptCenterCase>();
    c->name = "ex-1.hcb";
    for (std::int32_t property : {param_ids::kPositionX, param_ids::kEnabled}) {
      auto part = std::make_unique<COptCenterCasePart>();
      part->object.reset(chip.get());
      part->property = property;
      part->value = property == param_ids::kEnabled ? 1 : 0.01;
      c->params.push_back(std::move(part));
    }
    auto objective = std::make_unique<COptCenterFuncPart>();
    objective->object.reset(chip.get());
    objective->function = 0;
    objective->value = -DBL_MAX;
    c->objectives.push_back(std::move(objective));
    auto constraint = std::make_unique<COptCenterConstraintPart>();
    constraint->object.reset(chip.get());
    constraint->constraint = 0;
    constraint->value = 350;
    c->constraints.push_back(std::move(constraint));
    center.AddCase(std::move(c));
  }
  std::string Unit(std::int32_t category) {
    return category >= 0 ? f.app.Units().Category(category).CurrentUnit().name : std::string();
  }
  DocFixture f;
  Ref<CCompObj> chip;
  COptCenter center;
};

TEST(CaseMapList, CaptionsAndCellsFollowTheFirstCasesPartsInTheShownUnits) {
  World w;
  const std::vector<std::string> captions = CaseMapCaptions(w.center, w.f.app.Units());
  ASSERT_EQ(captions.size(), 6u);
  EXPECT_EQ(captions[0], "Status/File");
  EXPECT_EQ(captions[1], "Runs");
  EXPECT_EQ(captions[2], "Chip\n" + GetParamPropertyName(param_ids::kPositionX) + "(mm)");
  EXPECT_EQ(captions[3], "Chip\n" + GetParamPropertyName(param_ids::kEnabled));  // no unit, no "()"
  EXPECT_EQ(captions[4], "Chip\n" + GetObjFuncKindName(0) + "(" + w.Unit(GetObjFuncKindType(0)) + ")");
  const std::vector<std::string> cells = CaseMapCells(w.center.GetCase(0), w.f.app.Units());
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells[0], "ex-1.hcb");
  EXPECT_EQ(cells[1], "Locally");
  EXPECT_EQ(cells[2], "      10");
  EXPECT_EQ(cells[3], "Enabled");
  EXPECT_EQ(cells[4], "(undefined)");
  const std::int32_t type = GetConstraintKindType(0);
  char expected[64];
  std::snprintf(expected, sizeof expected, "%15.7e",
                type >= 0 ? w.f.app.Units().FromSICurrent(type, 350, false) : 350.0);
  EXPECT_EQ(cells[5], expected);
  COptCenter empty;
  EXPECT_EQ(CaseMapCaptions(empty, w.f.app.Units()), (std::vector<std::string>{"Status/File", "Runs"}));
}

TEST(CaseMapList, IconClicksCycleTheStatesAndARunningCaseStays) {
  struct Case {
    std::int32_t before;
    bool restartable;
    std::int32_t after;
  };
  for (const Case& c : {Case{kCasePending, true, kCaseRestartable}, Case{kCasePending, false, kCaseInvalid},
                        Case{kCaseRestartable, true, kCaseInvalid}, Case{kCaseInvalid, false, kCasePending},
                        Case{kCaseSolved, false, kCasePending}, Case{kCaseFailed, false, kCasePending},
                        Case{kCaseRunning, true, kCaseRunning}})
    EXPECT_EQ(StateAfterIconClick(c.before, c.restartable), c.after) << c.before << " " << c.restartable;
}

TEST(CaseMapList, CopyWritesTheHeaderAndEachRowWithItsStatesText) {
  const std::vector<std::string> captions{"Status/File", "Runs", "Chip\nPower(W)"};
  const std::vector<std::vector<std::string>> rows{
      {"ex-1.hcb", "Locally", "       1"}, {"ex-2.hcb", "Locally", ""}, {}};
  EXPECT_EQ(CaseMapCopyText(captions, {kCaseRestartable, kCaseSolved, kCasePending}, rows),
            "Status/File\tRuns\tChip-Power(W)\r\n"
            "Diverged( File : ex-1.hcb)\tLocally\t       1\r\n"
            "Successfully Solved( File : ex-2.hcb)\tLocally\t \r\n"
            "Invalid Case\t\r\n");
  EXPECT_EQ(CaseMapCopyText(captions, {}, {}), "");
}

}  // namespace case_map_list_test
}  // namespace modeller
