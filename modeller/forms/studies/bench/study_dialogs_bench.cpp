// The Parameterization dialog over 50 rows of 100 values each (opening, the grid's rows, Create
// Map, refused at its count check, and a map of 10,000 cases with the case list's cells), and the
// model parameters dialog over a library of 1,000 parameters (opening, choosing one, adding and
// removing one). Run by hand on an optimised build, machine idle; not a test.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/studies/cmd_parameters_form.hpp"
#include "modeller/forms/studies/parametrization_form.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/studies/cmd_parameter.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/parametrization_center.hpp"
#include "modeller/studies/study_hooks.hpp"

using namespace modeller;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

FormHost units_host(doc_testing::DocFixture& f, common::ScriptedPrompt& prompt) {
  FormHost host;
  host.units = &f.app.Units();
  host.prompt = &prompt;
  return host;
}

void Parametrization() {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  CParametrizationCenter center;
  constexpr int kRows = 50, kValues = 100;
  for (int r = 0; r < kRows; ++r) {
    Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
    block->Release();
    block->SetName("Block-" + std::to_string(r));
    f.doc.GetRoot()->GetInterior()->AddChild(block.get());
    COptCaseInstance& row = center.InsertRow(-1, nullptr);
    row.object.reset(block.get());
    row.property = param_ids::kPower;
    for (int v = 0; v < kValues; ++v) row.parameter->AddValue(0.1 * (v + 1));
  }
  common::ScriptedPrompt prompt;
  ParametrizationContext context;
  context.doc = &f.doc;
  context.center = &center;
  const auto t0 = Clock::now();
  CParametrizationDlgForm form(units_host(f, prompt), context);
  form.Open();
  const auto t1 = Clock::now();
  std::size_t cells = 0;
  for (const ParametrizationRowView& row : form.RowViews()) cells += row.values.size();
  const auto t2 = Clock::now();
  const PressOutcome refused = form.Press(parametrization_controls::kCreateMap);
  const auto t3 = Clock::now();
  std::printf("Parameterization, %d rows of %d values: open %.2f ms, rows %.2f ms (%zu cells), Create Map %.3f ms "
              "(%d cases; refused: %s)\n",
              kRows, kValues, Ms(t0, t1), Ms(t1, t2), cells, Ms(t2, t3), form.CaseCount(),
              refused.refusal ? refused.refusal->text.substr(0, 60).c_str() : "no");
  // The largest map that builds: two rows keep their 100 values, the others one.
  for (int r = 2; r < kRows; ++r) {
    CCmdParameter& p = *center.Row(r).parameter;
    while (p.GetValueCount() > 1) p.RemoveValue(p.GetValueCount() - 1);
  }
  CParametrizationDlgForm built(units_host(f, prompt), context);
  built.Open();
  prompt.Then(common::PromptAnswer::Yes);
  const auto t4 = Clock::now();
  (void)built.Press(parametrization_controls::kCreateMap);
  const auto t5 = Clock::now();
  std::size_t texts = 0;
  for (int i = 0; i < built.CaseCount(); ++i) texts += built.CaseCells(i).size();
  const auto t6 = Clock::now();
  std::printf("Parameterization, 2 rows of %d values and %d of one: Create Map %.1f ms (%d cases), the list's cells "
              "%.1f ms (%zu)\n",
              kValues, kRows - 2, Ms(t4, t5), built.CaseCount(), Ms(t5, t6), texts);
}

void Parameters() {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  CCmdParametersLib lib;
  constexpr int kCount = 1000;
  const std::int32_t power = GetParamPropertyType(param_ids::kPower);
  for (int i = 0; i < kCount; ++i) {
    auto* p = new CCmdParameter;
    p->SetName("P" + std::to_string(i));
    p->SetType(power);
    for (int v = 0; v < 10; ++v) p->AddValue(v + i);
    lib.Add(p);
  }
  common::ScriptedPrompt prompt;
  ParametersDlgContext context;
  context.doc = &f.doc;
  context.lib = &lib;
  namespace ids = cmd_parameters_controls;
  const auto t0 = Clock::now();
  CCmdParametersDlgForm form(units_host(f, prompt), context);
  form.Open();
  const auto t1 = Clock::now();
  const std::size_t listed = form.Rows().size();
  (void)form.Choose(ids::kList, kCount / 2);
  const auto t2 = Clock::now();
  (void)form.SetText(ids::kName, "Fresh");
  (void)form.SetText(ids::kValues, "1;2;3");
  const PressOutcome added = form.Press(ids::kAdd);
  const auto t3 = Clock::now();
  const int after_add = lib.Count();
  const PressOutcome removed = form.Press(ids::kRemove);
  const auto t4 = Clock::now();
  std::printf("Parameters dialog, %d parameters (%zu listed): open %.2f ms, choose %.3f ms, Add %.2f ms (%d; %s), "
              "Remove %.2f ms (%d left; %s)\n",
              kCount, listed, Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), after_add,
              added.refusal ? added.refusal->text.c_str() : "taken", Ms(t3, t4), lib.Count(),
              removed.refusal ? removed.refusal->text.c_str() : "taken");
}

}  // namespace

int main() {
  RegisterStudyKinds();
  Parametrization();
  Parameters();
  return 0;
}
