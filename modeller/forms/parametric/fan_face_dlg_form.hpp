// What the dialogs of the parametric fans with one fan face share (the blower, the crossflow
// fan): the face's flow, a constant or a curve of the pressure drop, a velocity over the outlet or
// the restart file's; a failed fan; the turbulence level and the power, a table of time in a
// transient run. The kind gives the outlet's area as typed and what a failed fan disables; the
// object carries a working copy of its layout, with its own fan set, while the dialog is open.
#pragma once

#include <span>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/parametric/working_layout.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CParametricObj;
class CProps_FAN;

namespace fan_face_controls {
inline constexpr int kFailed = 10915, kFlowSpec = 10948, kFlow = 10395, kFlowCurve = 10396;
inline constexpr int kDerivedVelocity = 10494, kVelocity = 10738, kTurbulence = 10489;
inline constexpr int kPower = 10448, kPowerTable = 10449;
}  // namespace fan_face_controls

class CFanFaceDlgForm : public CPropDlgBaseForm {
 public:
  std::uint64_t AcceptedHints() const override;

 protected:
  CFanFaceDlgForm(FormHost host, CParametricObj& object);

  // The face's fields, after the kind's own; `curve` the text of the fan curve's button.
  void AddFanFaceFields(const char* curve);
  // The outlet's area from the lengths as typed; false while one does not read.
  virtual bool TypedOutletArea(double& area) const = 0;
  // What a failed fan disables.
  virtual std::span<const int> DisabledWhenFailed() const = 0;
  // The working copy's fan set (null for a layout of another kind).
  virtual CProps_FAN* Fan() const = 0;

  // The face's values from and into the working copy's fan set.
  void LoadFanFace();
  void StoreFanFace();
  Check ValidateFanFace();
  // Shown (on the page shown) and enabled by the flow given, the failed switch and the run.
  void FanFaceAfterLoad(bool page_shown);
  // A library fan's flow rate and power, the flow given as a flow rate.
  void TakeFlowAndPower(const CProps_FAN& from);
  // The typed lengths changed: the derived velocity (and in velocity mode the flow) follows.
  void OutletChanged();

  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;
  bool RevertChanges() override;

  CWorkingLayout working_;

 private:
  void ShowDerivedVelocity();
  void FollowVelocity();

  bool intensity_ = false, turbulence_ = false;
  std::int32_t failed_ = 0, spec_ = 0;
  // The fan curve is corrected for the project's air density ("Altit&ude Adjust" of its table).
  std::int32_t densityCorrection_ = 0;
  double flowValue_ = 0, velocity_ = 0, turbulenceValue_ = 0, powerValue_ = 0;
  CDependentPropImpl flow_, power_;
};

}  // namespace modeller
