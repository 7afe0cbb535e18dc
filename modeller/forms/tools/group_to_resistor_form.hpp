// "Convert Complex Object to Resistor Model": a group holding one powered part and passive parts
// replaced by a two-resistor block (junction-to-board and junction-to-case), its resistances
// from the package-resistance program's run on the group's conductive parts, or typed. The group
// is kept, disabled, after the new block; a failed run converts nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modeller/forms/tools/tool_dlg_form.hpp"
#include "modeller/objects/packages/compact_model.hpp"

namespace modeller {

class CCompObj;
class CNodeObj;

namespace resistor_controls {
inline constexpr int kTopFirst = 11283;  // "+ x", "- x", "+ y", "- y", "+ z", "- z"
inline constexpr int kRjc = 11289, kRjb = 11290, kRjcLabel = 11291, kRjbLabel = 11292;
inline constexpr int kForced = 11293, kFree = 11294, kHeatSink = 11295;
inline constexpr int kTypeFirst = 11297;  // Vornholt 2R+, JEDEC 2R, Custom 2R
inline constexpr int kDialog = 1585;
inline constexpr int kProhibited = 1586, kSeveralPowered = 1832, kNonePowered = 1587;
}  // namespace resistor_controls

// What a group holds for the conversion: the kinds it may not hold (names, in flag order), the
// total power and how many parts carry power.
struct ResistorGroupCheck {
  std::vector<std::string> prohibited;
  double power = 0;
  int powered = 0;
};
ResistorGroupCheck CheckResistorGroup(CNodeObj& group);

class CGroupToResistorForm : public CToolDlgForm {
 public:
  // The document's current object is converted; `run` is where the resistance program runs.
  CGroupToResistorForm(CKelviaDoc* doc, FormHost host, TessarRunContext run);
  int DialogId() const override { return resistor_controls::kDialog; }
  // Why the group cannot be converted (1586, 1832, 1587): the dialog shows it and closes.
  const Check& Failure() const { return failure_; }
  int TopSide() const { return top_; }
  // The block made by OK (null when nothing was converted).
  CCompObj* Result() const { return result_; }

 protected:
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  void StoreProperties() override;

 private:
  void Convert();

  CNodeObj* object_ = nullptr;
  TessarRunContext run_;
  Check failure_;
  double power_ = 0;
  std::int32_t top_ = 4;
  std::int32_t type_ = 1;  // 1 Vornholt 2R+, 2 JEDEC 2R, 3 Custom 2R
  std::int32_t free_convection_ = 0;
  std::int32_t heat_sink_ = 0;
  double rjb_ = 0, rjc_ = 0;
  std::array<std::int32_t, 6> tops_{};
  std::array<std::int32_t, 3> types_{};
  std::array<std::int32_t, 2> convection_{};
  CCompObj* result_ = nullptr;
};

}  // namespace modeller
