#include "modeller/forms/packages/rjb_calculator_form.hpp"

#include <cmath>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/packages/chip_sheet.hpp"
#include "modeller/forms/packages/fields_page.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace rjb_calculator_form {
namespace r = rjb_controls;
namespace u = unit_categories;
FormHost WithoutDocument(FormHost host) {
  // A modal helper of a page: it stores into the page, never into the project, and remembers its
  // inputs in the project's program.
  host.memory = ProgramMemoryOf(host);
  host.doc = nullptr;
  return host;
}
}  // namespace rjb_calculator_form

namespace r = rjb_controls;
namespace u = unit_categories;

CRjbCalculatorForm::CRjbCalculatorForm(FormHost host, std::function<void(double)> accepted)
    : CPropDlgBaseForm(rjb_calculator_form::WithoutDocument(std::move(host))), accepted_(std::move(accepted)) {
  AddField(r::kCount, -1, &typed_.count);
  AddField(r::kWidth, u::kLength, &typed_.width);
  AddField(r::kLength, u::kLength, &typed_.length);
  AddField(r::kThickness, u::kLength, &typed_.thickness);
  AddField(r::kConductivity, u::kThermalConductivity, &typed_.conductivity);
  Controls().Add(r::kResult, ControlKind::kEdit).enabled = false;
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
  SetCaption("Rjb Estimate");
}

void CRjbCalculatorForm::OnOpen() { typed_ = Remembered<RjbInputs>(); }

bool CRjbCalculatorForm::Compute() {
  RjbInputs& kept = Remembered<RjbInputs>();
  struct Input {
    int id;
    int category;
    double RjbInputs::*value;
  };
  static constexpr Input kInputs[] = {{r::kCount, -1, &RjbInputs::count},
                                      {r::kThickness, u::kLength, &RjbInputs::thickness},
                                      {r::kLength, u::kLength, &RjbInputs::length},
                                      {r::kWidth, u::kLength, &RjbInputs::width},
                                      {r::kConductivity, u::kThermalConductivity, &RjbInputs::conductivity}};
  bool complete = true;
  for (const Input& in : kInputs) {
    double si = 0;
    const bool reads = !ReadPageValue(Host().units, in.category, *Controls().FindIn(in.id, kDialogItself), si);
    const bool counts = in.id == r::kCount ? std::trunc(si) > 0 : si > 0;
    if (reads && counts && std::isfinite(si)) kept.*in.value = si;
    else complete = false;
  }
  const std::optional<double> rjb = complete ? EstimateRjb(kept) : std::nullopt;
  result_ = rjb ? *rjb : -1;
  Controls().FindIn(r::kResult, kDialogItself)->text = rjb ? ShowPageValue(Host().units, u::kThermalResistance, *rjb) : "";
  return rjb.has_value();
}

Check CRjbCalculatorForm::Validate() {
  // The count is a whole number; a live estimate of 2.9 counted 2, OK wants it typed so.
  std::int32_t count = 0;
  return ReadPageCount(*Controls().FindIn(r::kCount, kDialogItself), count);
}

void CRjbCalculatorForm::StoreProperties() {
  if (!Compute() || !accepted_) return;
  // The estimate as shown, at the program's significant digits.
  double shown = result_;
  (void)ReadPageValue(Host().units, u::kThermalResistance, *Controls().FindIn(r::kResult, kDialogItself), shown);
  accepted_(shown);
}

}  // namespace modeller
