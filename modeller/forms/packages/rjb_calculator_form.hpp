// The "Rjb Estimate" dialog without a window: the count, size and conductivity of a package's
// leads, pins or balls; the estimate follows every input typed (emptied while one is missing),
// the inputs stay for the next opening while the program runs, and OK hands the estimate as
// shown to the page that opened it.
#pragma once

#include <functional>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/packages/rjb_estimate.hpp"

namespace modeller {

namespace rjb_controls {
inline constexpr int kCount = 13112, kWidth = 13115, kLength = 13114, kThickness = 13113, kConductivity = 13116;
inline constexpr int kResult = 13117;
}  // namespace rjb_controls

class CRjbCalculatorForm : public CPropDlgBaseForm {
 public:
  CRjbCalculatorForm(FormHost host, std::function<void(double rjb)> accepted);

 protected:
  void OnOpen() override;
  void AfterLoad() override { Compute(); }
  PressOutcome OnControl(const ControlEvent& event) override {
    if (!event.Typed()) return PressOutcome::Unknown();
    Compute();
    return std::nullopt;
  }
  Check Validate() override;
  void StoreProperties() override;

 private:
  // The inputs as typed into the kept state, each as soon as it reads; the result shown or emptied.
  bool Compute();

  std::function<void(double)> accepted_;
  RjbInputs typed_;
  double result_ = -1;
};

}  // namespace modeller
