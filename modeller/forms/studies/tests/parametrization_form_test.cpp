#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/forms/studies/parametrization_form.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/parametrization_center.hpp"

namespace modeller {
namespace parametrization_form_test {

namespace ids = parametrization_controls;
using doc_testing::DocFixture;

// A new project in millimetres with two solid blocks "A" and "B" in the interior.
struct World {
  World() {
    common::CUnitsCategory& length = f.app.Units().Category(unit_categories::kLength);
    for (std::size_t u = 0; u < length.units.size(); ++u)
      if (length.units[u].factor == 0.001 && length.units[u].offset == 0) length.current = static_cast<std::int32_t>(u);
    f.doc.InitNewDocument();
    for (const char* name : {"A", "B"}) blocks.push_back(doc_testing::AddComp(f.doc, kPropsSBL, kGeomBox, name));
    f.doc.SetModifiedFlag(false);
  }
  std::unique_ptr<CParametrizationDlgForm> Open() {
    ParametrizationContext context;
    context.doc = &f.doc;
    context.center = &center;
    context.selectObjects = [this] { return chosen; };
    context.writeBatch = [this](const std::vector<std::string>& projects, const std::string&) {
      batched = projects;
      return true;
    };
    auto form = std::make_unique<CParametrizationDlgForm>(FormHost{.units = &f.app.Units(), .prompt = &prompt},
                                                          std::move(context));
    form->Open();
    return form;
  }
  // The first property the block offers in `category`.
  std::int32_t PropertyOf(std::int32_t category) {
    for (std::int32_t id = 0; id < ParamPropertyEnd(); ++id)
      if (IsParamPropertyId(id) && GetParamPropertyType(id) == category && blocks[0]->IsParamSupported(id)) return id;
    ADD_FAILURE() << "no property of category " << category;
    return -1;
  }
  DocFixture f;
  CParametrizationCenter center;
  common::ScriptedPrompt prompt;
  std::vector<CCompObj*> blocks;
  std::vector<CNodeObj*> chosen;
  std::vector<std::string> batched;
};

TEST(ParametrizationForm, AddObjectGivesEachRowAPropertyNoOtherRowOfItsObjectUses) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Control(ids::kCreateMap)->enabled);
  w.chosen = {w.blocks[0], w.blocks[0], w.blocks[1]};
  ASSERT_FALSE(form->Press(ids::kAddObject).refusal);
  ASSERT_EQ(w.center.RowCount(), 3);
  EXPECT_EQ(w.center.Row(0).property, param_ids::kPositionX);
  EXPECT_EQ(w.center.Row(1).property, param_ids::kPositionY);
  EXPECT_EQ(w.center.Row(2).property, param_ids::kPositionX);
  EXPECT_EQ(form->RowViews()[0].object, "A");
  EXPECT_EQ(form->RowViews()[0].property, GetParamPropertyName(param_ids::kPositionX) + " (mm)");
  EXPECT_EQ(form->Control(ids::kRows)->value, 2);  // the last row added is current
  EXPECT_TRUE(form->Control(ids::kCreateMap)->enabled);
  EXPECT_TRUE(w.f.doc.IsModified());
  // Row 0's choices leave out row 1's property.
  const std::vector<std::int32_t> choices = form->PropertyChoices(0);
  EXPECT_EQ(std::count(choices.begin(), choices.end(), param_ids::kPositionY), 0);
  EXPECT_EQ(std::count(choices.begin(), choices.end(), param_ids::kPositionX), 1);
  // Remove Row takes the selected block's rows.
  form->SetSelection(0, 1, 0, 0);
  form->Press(ids::kRemoveRow);
  ASSERT_EQ(w.center.RowCount(), 1);
  EXPECT_EQ(w.center.Row(0).object.get(), w.blocks[1]);
}

TEST(ParametrizationForm, ValueCellsReplaceAppendRemoveOrIgnoreAndAPropertyChangeKeepsTheShownNumbers) {
  World w;
  auto form = w.Open();
  w.chosen = {w.blocks[0]};
  form->Press(ids::kAddObject);
  struct Step {
    int column;
    const char* text;
    bool changed;
    std::vector<std::string> shown;
  };
  const Step steps[] = {
      {0, "10", true, {"10"}},
      {1, " 20 ", true, {"10", "20"}},
      {5, "30", true, {"10", "20", "30"}},
      {1, "x", false, {"10", "20", "30"}},
      {1, "", true, {"10", "30"}},
      {0, "12.5", true, {"12.5", "30"}},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(form->EditValue(0, s.column, s.text), s.changed) << s.column << " " << s.text;
    EXPECT_EQ(form->RowViews()[0].values, s.shown) << s.column << " " << s.text;
  }
  EXPECT_DOUBLE_EQ(w.center.Row(0).parameter->Values()[0], 0.0125);
  const std::int32_t power = w.PropertyOf(unit_categories::kPower);
  ASSERT_TRUE(form->SetRowProperty(0, power));
  EXPECT_EQ(form->RowViews()[0].values, (std::vector<std::string>{"12.5", "30"}));
  EXPECT_DOUBLE_EQ(w.center.Row(0).parameter->Values()[0], 12.5);  // watts are SI
  // A row without a property takes no value.
  w.center.Row(0).property = -1;
  EXPECT_FALSE(form->EditValue(0, 0, "1"));
}

TEST(ParametrizationForm, CreateMapListsEveryCombinationAndACaseCanBeLeftOutOrRenamed) {
  World w;
  auto form = w.Open();
  w.chosen = {w.blocks[0], w.blocks[1]};
  form->Press(ids::kAddObject);
  form->Choose(ids::kRows, 0);
  ASSERT_TRUE(form->SetText(ids::kRowValues, "1;2"));
  form->Choose(ids::kRows, 1);
  ASSERT_TRUE(form->SetText(ids::kRowValues, "5;6;7"));
  ASSERT_FALSE(form->Press(ids::kCreateMap).refusal);
  ASSERT_EQ(form->CaseCount(), 6);
  const std::string x = GetParamPropertyName(param_ids::kPositionX);
  EXPECT_EQ(form->CaseHeaders(), (std::vector<std::string>{"Status/File", "A\n" + x + "(mm)", "B\n" + x + "(mm)"}));
  const std::vector<std::string> last = form->CaseCells(5);
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(last[1], "       2");
  EXPECT_EQ(last[2], "       7");
  EXPECT_TRUE(form->Control(ids::kSaveFiles)->enabled);
  form->Choose(ids::kCases, 2);
  form->SetCheck(ids::kCaseIncluded, false);
  EXPECT_FALSE(form->CaseIncluded(2));
  EXPECT_EQ(w.center.CountIncludedCases(), 5);
  form->ToggleCase(2);
  EXPECT_TRUE(form->CaseIncluded(2));
  form->RenameCase(0, "run1.txt");
  EXPECT_EQ(w.center.Case(0).name, "run1.hcb");
  form->Press(ids::kClearMap);
  EXPECT_EQ(form->CaseCount(), 0);
  EXPECT_FALSE(form->Control(ids::kSaveFiles)->enabled);
}

TEST(ParametrizationForm, SavingMoreThanAHundredCasesAsksFirstAndNoWritesNothing) {
  for (const auto& [count, asked] : {std::pair{100, false}, std::pair{150, true}}) {
    World w;
    auto form = w.Open();
    w.chosen = {w.blocks[0]};
    form->Press(ids::kAddObject);
    for (int v = 0; v < count; ++v) form->EditValue(0, v, std::to_string(v));
    form->Press(ids::kCreateMap);
    ASSERT_EQ(form->CaseCount(), count);
    w.prompt.ThenFile(std::nullopt);  // the batch file's chooser, cancelled
    form->Press(ids::kSaveFiles);
    const std::string question = "Case map contains " + std::to_string(count) + " cases. Proceed?";
    EXPECT_EQ(!w.prompt.shown().empty() && w.prompt.shown().front() == question, asked) << count;
    // Past the question, No: the chooser never came; else it proposed the project's batch file.
    EXPECT_EQ(w.prompt.unusedAnswers(), asked ? 1u : 0u) << count;
    EXPECT_EQ(w.prompt.saveRequests().size(), asked ? 0u : 1u) << count;
    if (!asked) {
      EXPECT_EQ(w.prompt.saveRequests()[0].initialName, DefaultBatchFileName(w.f.doc.GetPathName()));
      EXPECT_EQ(w.prompt.saveRequests()[0].initialName.rfind("-batch.bqf"), w.prompt.saveRequests()[0].initialName.size() - 10);
      EXPECT_EQ(w.prompt.saveRequests()[0].extension, "bqf");
    }
    EXPECT_TRUE(w.batched.empty());
  }
}

TEST(ParametrizationForm, PasteFillsConsecutiveSlotsRowByRowAndCopyGivesTheBlockBack) {
  World w;
  auto form = w.Open();
  w.chosen = {w.blocks[0], w.blocks[1]};
  form->Press(ids::kAddObject);
  form->EditValue(1, 0, "9");
  form->SetSelection(0, 0, 0, 0);
  // An empty cell and a word take no slot; a third line finds no row.
  ASSERT_FALSE(form->Paste("1\t2\t3\r\n4\t\tx\t5\r\n6\r\n"));
  EXPECT_EQ(form->RowViews()[0].values, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(form->RowViews()[1].values, (std::vector<std::string>{"4", "5"}));
  EXPECT_DOUBLE_EQ(w.center.Row(0).parameter->Values()[2], 0.003);  // millimetres shown
  form->SetSelection(0, 1, 1, 2);
  EXPECT_EQ(form->CopyText(), "2\t3\r\n5\t\r\n");
  // A row without a property is no paste target.
  w.center.Row(1).property = -1;
  form->SetSelection(1, 1, 0, 0);
  const Check outside = form->Paste("7");
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->message, kPasteOutsideMessage);
  // A text the clipboard's buffer does not hold changes nothing.
  form->SetSelection(0, 0, 0, 0);
  EXPECT_FALSE(form->Paste(std::string(4096, '8')));
  EXPECT_EQ(form->RowViews()[0].values.front(), "1");
}

TEST(ParametrizationForm, UndoAndRedoWalkTheLastTenSnapshotsWithoutMarkingTheProject) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Control(ids::kUndo)->enabled);
  w.chosen = {w.blocks[0]};
  form->Press(ids::kAddObject);
  w.f.doc.SetModifiedFlag(false);
  ASSERT_FALSE(form->Press(ids::kUndo).refusal);
  EXPECT_EQ(w.center.RowCount(), 0);
  EXPECT_TRUE(form->Control(ids::kRedo)->enabled);
  form->Press(ids::kRedo);
  ASSERT_EQ(w.center.RowCount(), 1);
  EXPECT_EQ(w.center.Row(0).object.get(), w.blocks[0]);
  EXPECT_FALSE(w.f.doc.IsModified());
  // Ten more changes: the opening and the added row's first state are pushed out.
  for (int v = 0; v < 10; ++v) form->EditValue(0, v, std::to_string(v + 1));
  int undone = 0;
  while (form->CanUndo()) {
    form->Undo();
    ++undone;
  }
  EXPECT_EQ(undone, 9);
  ASSERT_EQ(w.center.RowCount(), 1);
  EXPECT_EQ(form->RowViews()[0].values, (std::vector<std::string>{"1"}));
}

TEST(ParametrizationForm, ColumnWidthsComeFromTheStudysTwipsAndAnOldListGainsTheRowHeading) {
  World w;
  auto form = w.Open();
  const double scale = 96.0 / 1440.0;  // 15 twips a pixel
  EXPECT_EQ(form->ColumnWidths(5, scale), (std::vector<int>{20, 150, 150, 50, 50}));
  form->StoreColumnWidths({20, 100, 200, 60}, scale);
  EXPECT_EQ(w.center.ColumnWidths(), (std::vector<std::int32_t>{300, 1500, 3000, 900}));
  EXPECT_EQ(form->ColumnWidths(5, scale), (std::vector<int>{20, 100, 200, 60, 50}));
  // Written before the row heading: its first column is the object's.
  w.center.ColumnWidths() = {1500, 3000, 900};
  EXPECT_EQ(form->ColumnWidths(4, scale), (std::vector<int>{20, 100, 200, 60}));
  EXPECT_EQ(w.center.ColumnWidths().size(), 4u);
}

}  // namespace parametrization_form_test
}  // namespace modeller
