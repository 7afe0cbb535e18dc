#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/studies/cmd_parameters_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/studies/cmd_parameter.hpp"

namespace modeller {
namespace cmd_parameters_form_test {

namespace ids = cmd_parameters_controls;
namespace msg = cmd_parameters_messages;
using doc_testing::DocFixture;

// A project whose length unit is the millimetre, its parameter library and a scripted prompt.
struct World {
  World() {
    common::CUnitsCategory& length = f.app.Units().Category(unit_categories::kLength);
    for (std::size_t u = 0; u < length.units.size(); ++u)
      if (length.units[u].factor == 0.001 && length.units[u].offset == 0) length.current = static_cast<std::int32_t>(u);
    f.doc.SetModifiedFlag(false);
  }
  std::unique_ptr<CCmdParametersDlgForm> Open(ParametersMode mode = ParametersMode::kManage, std::int32_t filter = -1) {
    ParametersDlgContext context;
    context.doc = &f.doc;
    context.lib = &lib;
    context.mode = mode;
    context.typeFilter = filter;
    context.resolveConflict = [this](const std::function<bool(const std::string&)>& is_free, const std::string& name,
                                     std::string& renamed) {
      conflicts.push_back(name);
      if (conflictAnswer.empty() || !is_free(conflictAnswer)) return false;
      renamed = conflictAnswer;
      return true;
    };
    auto form = std::make_unique<CCmdParametersDlgForm>(FormHost{.units = &f.app.Units(), .prompt = &prompt},
                                                        std::move(context));
    form->Open();
    return form;
  }
  int TypeIndex(CCmdParametersDlgForm& form, std::int32_t category) {
    const auto& t = form.TypeCategories();
    const auto it = std::find(t.begin(), t.end(), category);
    EXPECT_NE(it, t.end()) << category;
    return static_cast<int>(it - t.begin());
  }
  // Name, type, kind and values typed, then `button` pressed.
  PressOutcome Define(CCmdParametersDlgForm& form, const std::string& name, std::int32_t type, int kind,
                      const std::string& values, int button = ids::kAdd) {
    EXPECT_TRUE(form.SetText(ids::kName, name));
    form.Choose(ids::kType, TypeIndex(form, type));
    form.Choose(ids::kDependency, kind);
    if (kind != kParamFunction) EXPECT_TRUE(form.SetText(ids::kValues, values));
    return form.Press(button);
  }
  DocFixture f;
  CCmdParametersLib lib;
  common::ScriptedPrompt prompt;
  std::vector<std::string> conflicts;
  std::string conflictAnswer;
};

TEST(CmdParametersForm, AddTakesTypedValuesInTheShownUnitAndMarksTheProject) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Control(form_buttons::kOk)->shown);
  ASSERT_FALSE(w.Define(*form, "Width", unit_categories::kLength, kParamIndependent, "10;x;20").refusal);
  ASSERT_EQ(w.lib.Count(), 1);
  const CCmdParameter& p = *w.lib.At(0);
  EXPECT_EQ(p.GetName(), "Width");
  EXPECT_EQ(p.GetType(), unit_categories::kLength);
  ASSERT_EQ(p.GetValueCount(), 2);  // the row that is no number is left out
  EXPECT_DOUBLE_EQ(p.Values()[0], 0.010);
  EXPECT_DOUBLE_EQ(p.Values()[1], 0.020);
  EXPECT_TRUE(w.f.doc.IsModified());
  EXPECT_EQ(form->Control(ids::kList)->value, 0);
  EXPECT_EQ(form->ValuesCaption(),
            "Values (" + w.f.app.Units().Category(unit_categories::kLength).CurrentUnit().name + ")");
  EXPECT_FALSE(form->UpdatePending());
}

TEST(CmdParametersForm, AddDistributionWritesTheValuesOrRefuses) {
  struct Case {
    int kind;  // 0 Max, 1 # of Steps
    const char *min, *max, *step, *steps;
    std::vector<std::string> rows;
    int refused;
  };
  const Case cases[] = {
      {0, "0", "1", "0.25", "2", {"0", "0.25", "0.5", "0.75", "1"}, 0},
      {1, "10", "1", "5", "2", {"10", "15", "20"}, 0},
      {1, "10", "1", "5", "2.5", {"10", "15", "20", "25"}, 0},
      {0, "1", "1", "0.25", "2", {}, msg::kMinMax},
      {0, "0", "1", "0", "2", {}, msg::kStepSize},
      {1, "0", "1", "1", "0", {}, msg::kSteps},
      {0, " 2 ", "3", "abc", "2", {"2", "2.25", "2.5", "2.75", "3"}, 0},  // a non-number keeps 0.25
  };
  for (const Case& c : cases) {
    World w;
    auto form = w.Open();
    form->Choose(ids::kDistributionKind, c.kind);
    form->SetText(ids::kMin, c.min);
    if (c.kind == 0) form->SetText(ids::kMax, c.max);
    form->SetText(ids::kStepSize, c.step);
    if (c.kind == 1) form->SetText(ids::kSteps, c.steps);
    const PressOutcome out = form->Press(ids::kAddDistribution);
    std::vector<std::string> expected = c.rows;
    expected.emplace_back();
    EXPECT_EQ(form->ValueRows(), expected) << c.min << " " << c.step;
    EXPECT_EQ(out.refusal ? out.refusal->message : 0, c.refused) << c.min << " " << c.step;
  }
}

TEST(CmdParametersForm, NamesAreCheckedAndADuplicateGoesToTheConflictDialog) {
  World w;
  auto form = w.Open();
  const PressOutcome blank = w.Define(*form, "my width", -1, kParamIndependent, "1");
  ASSERT_TRUE(blank.refusal);
  EXPECT_EQ(blank.refusal->message, msg::kInvalidName);
  EXPECT_EQ(blank.refusal->control, ids::kName);
  EXPECT_EQ(w.lib.Count(), 0);
  ASSERT_FALSE(w.Define(*form, "W", -1, kParamIndependent, "1").refusal);
  // Cancelled: nothing added.
  EXPECT_TRUE(w.Define(*form, "W", -1, kParamIndependent, "2").refusal);
  EXPECT_EQ(w.lib.Count(), 1);
  w.conflictAnswer = "W2";
  ASSERT_FALSE(w.Define(*form, "W", -1, kParamIndependent, "2").refusal);
  EXPECT_EQ(w.conflicts, (std::vector<std::string>{"W", "W"}));
  ASSERT_EQ(w.lib.Count(), 2);
  EXPECT_EQ(w.lib.At(1)->GetName(), "W2");
}

TEST(CmdParametersForm, FunctionsLinkTheirArgumentsAndARenameReachesTheFormula) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(w.Define(*form, "A", -1, kParamIndependent, "1;2").refusal);
  ASSERT_FALSE(w.Define(*form, "L", -1, kParamLinked, "5;6", -1).refusal);  // typed only
  form->Choose(ids::kLinked, 0);
  ASSERT_FALSE(form->Press(ids::kAdd).refusal);
  form->SetText(ids::kName, "F");
  form->Choose(ids::kDependency, kParamFunction);
  form->SetText(ids::kFormula, "L*2");
  const PressOutcome linked_name = form->Press(ids::kAdd);
  ASSERT_TRUE(linked_name.refusal);
  EXPECT_EQ(linked_name.refusal->message, msg::kFunctionNames);
  form->SetText(ids::kFormula, "nobody+1");
  EXPECT_EQ(form->Press(ids::kAdd).refusal->message, msg::kCannotEvaluate);
  form->SetText(ids::kFormula, "sqrt(a)*2");
  ASSERT_FALSE(form->Press(ids::kAdd).refusal);
  ASSERT_EQ(w.lib.Count(), 3);
  CCmdParameter* a = w.lib.At(0);
  CCmdParameter* f = w.lib.At(2);
  EXPECT_TRUE(f->HasArgument(a));
  EXPECT_EQ(a->GetDependentCount(), 2);  // L and F
  // The independent parameter renamed: the function's formula follows.
  form->Choose(ids::kList, 0);
  form->SetText(ids::kName, "Base");
  ASSERT_FALSE(form->Press(ids::kUpdate).refusal);
  EXPECT_EQ(a->GetName(), "Base");
  EXPECT_EQ(f->GetFormula(), "sqrt(Base)*2");
  EXPECT_EQ(form->Control(ids::kList)->items[0].substr(0, 5), "Base\t");
  // It influences others: it stays, and so does its kind.
  const PressOutcome removed = form->Press(ids::kRemove);
  ASSERT_TRUE(removed.refusal);
  EXPECT_EQ(removed.refusal->message, msg::kInfluences);
  form->Choose(ids::kDependency, kParamLinked);
  EXPECT_EQ(form->Press(ids::kUpdate).refusal->message, msg::kDependencyInUse);
  EXPECT_EQ(form->Control(ids::kDependency)->value, kParamIndependent);
  EXPECT_EQ(w.lib.Count(), 3);
}

TEST(CmdParametersForm, AParameterHeldByAStudyKeepsItsTypeAndSurvivesRemoveAll) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(w.Define(*form, "Held", unit_categories::kLength, kParamIndependent, "1").refusal);
  ASSERT_FALSE(w.Define(*form, "Free", unit_categories::kLength, kParamIndependent, "1").refusal);
  CCmdParameter* held = w.lib.At(0);
  held->AddRef();  // as a study's entry holds it
  form->Choose(ids::kList, 0);
  form->SetText(ids::kName, "Held2");
  form->Choose(ids::kType, w.TypeIndex(*form, unit_categories::kPower));
  const PressOutcome typed = form->Press(ids::kUpdate);
  ASSERT_TRUE(typed.refusal);
  EXPECT_EQ(typed.refusal->message, msg::kTypeInUse);
  EXPECT_EQ(held->GetType(), unit_categories::kLength);
  EXPECT_EQ(form->Control(ids::kType)->value, w.TypeIndex(*form, unit_categories::kLength));
  EXPECT_EQ(held->GetName(), "Held2");  // applied before the refusal
  // Remove All: No keeps everything; Yes removes what nobody else holds and marks the project.
  w.f.doc.SetModifiedFlag(false);
  form->Press(ids::kRemoveAll);
  EXPECT_EQ(w.lib.Count(), 2);
  w.prompt.Then(common::PromptAnswer::Yes);
  form->Press(ids::kRemoveAll);
  ASSERT_EQ(w.lib.Count(), 1);
  EXPECT_EQ(w.lib.At(0), held);
  EXPECT_TRUE(w.f.doc.IsModified());
  EXPECT_NE(w.prompt.last().find("Some parameters have not been deleted"), std::string::npos);
  EXPECT_EQ(form->Control(ids::kList)->value, 0);
  const PressOutcome removed = form->Press(ids::kRemove);
  ASSERT_TRUE(removed.refusal);
  EXPECT_EQ(removed.refusal->message, msg::kUsedInCases);
  w.lib.Clear();
  held->Release();
}

TEST(CmdParametersForm, SelectionModeReturnsAParameterOfTheAskedType) {
  World w;
  {
    auto manage = w.Open();
    ASSERT_FALSE(w.Define(*manage, "P", unit_categories::kPower, kParamIndependent, "1").refusal);
    ASSERT_FALSE(w.Define(*manage, "Len", unit_categories::kLength, kParamIndependent, "1").refusal);
  }
  auto form = w.Open(ParametersMode::kSelect, unit_categories::kLength);
  EXPECT_TRUE(form->Control(form_buttons::kOk)->shown);
  EXPECT_FALSE(form->Control(form_buttons::kOk)->enabled);  // nothing chosen yet
  form->Choose(ids::kList, 0);
  const PressOutcome wrong = form->Press(form_buttons::kOk);
  ASSERT_TRUE(wrong.refusal);
  EXPECT_EQ(wrong.refusal->message, msg::kWrongType);
  EXPECT_EQ(wrong.refusal->text,
            "Please select a parameter with '" + w.f.app.Units().Category(unit_categories::kLength).name + "' type.");
  EXPECT_FALSE(form->Closed());
  form->Choose(ids::kList, 1);
  ASSERT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(form->Result(), w.lib.At(1));
}

TEST(CmdParametersForm, ChangingRowsWithAPendingEditAsksToUpdateIt) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(w.Define(*form, "A", -1, kParamIndependent, "1").refusal);
  ASSERT_FALSE(w.Define(*form, "B", -1, kParamIndependent, "2").refusal);
  form->Choose(ids::kList, 0);
  form->SetText(ids::kValues, "7;8");
  w.prompt.Then(common::PromptAnswer::Ok);
  form->Choose(ids::kList, 1);
  EXPECT_EQ(w.lib.At(0)->Values(), (std::vector<double>{7, 8}));
  EXPECT_EQ(form->ValueRows(), (std::vector<std::string>{"2", ""}));
  // Close with an edit pending, answered Cancel: nothing stored, nothing returned.
  form->SetText(ids::kValues, "9");
  ASSERT_TRUE(form->Press(form_buttons::kCancel).closed);
  EXPECT_EQ(w.lib.At(1)->Values(), (std::vector<double>{2}));
  EXPECT_EQ(form->Result(), nullptr);
}

}  // namespace cmd_parameters_form_test
}  // namespace modeller
