// "Object Size": three lengths with a check box each, for the callers that apply them: new sizes
// of the selected objects (or a planar object's size and thickness), or, in move mode, a shift
// along x, y and z ("Move Object"). The form edits the three numbers and the check-box bits it is
// given and writes them back on OK.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "modeller/forms/tools/tool_dlg_form.hpp"

namespace modeller {

namespace size_controls {
inline constexpr int kUnitLabel = 10062, kLabelX = 10064, kLabelY = 10066, kLabelZ = 10068;
inline constexpr int kX = 10063, kY = 10065, kZ = 10067;
inline constexpr int kCheckX = 11226, kCheckY = 10930, kCheckZ = 11227;
inline constexpr int kDialog = 503;
}  // namespace size_controls

struct ObjectSizeModes {
  bool thickness = false;    // the third value is a thickness (above 0)
  bool move = false;         // a shift: any values, no check boxes
  bool restricted = false;   // only the axes of `allowed` may be edited
  std::uint8_t allowed = 7;  // bit 0 x, bit 1 y, bit 2 z
};

class CObjectSizeDlgForm : public CToolDlgForm {
 public:
  // `values` (metres) are read now and written on OK; `check_bits` as `allowed`.
  CObjectSizeDlgForm(FormHost host, std::array<double, 3>& values, ObjectSizeModes modes, std::uint8_t check_bits);
  int DialogId() const override { return size_controls::kDialog; }
  const ObjectSizeModes& Modes() const { return modes_; }
  // After OK: x | y << 1 | z << 2 of the check boxes (0 in move mode).
  std::uint8_t GetCheckBits() const { return bits_; }
  // The labels' texts in the current modes: the unit label, then x, y, z.
  std::array<const char*, 4> Labels() const;
  // Told when the dialog closes: whether by OK, and the check-box bits then.
  std::function<void(bool accepted, std::uint8_t bits)> onClose;

 protected:
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;
  void Finish(bool accepted) override;

 private:
  bool Allowed(int axis) const { return !modes_.restricted || ((modes_.allowed >> axis) & 1) != 0; }

  std::array<double, 3>& caller_;
  std::array<double, 3> values_;
  ObjectSizeModes modes_;
  std::array<std::int32_t, 3> checked_{0, 0, 0};
  std::uint8_t bits_ = 0;
};

}  // namespace modeller
