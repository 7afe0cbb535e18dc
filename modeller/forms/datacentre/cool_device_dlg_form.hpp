// The cooling device's dialog without a window: "General" (name, nameplate, colour, operating
// status, flow rate) and "Thermal Model". "Reset Device" gives the working copy its device type's
// defaults; a library pick takes them too.
#pragma once

#include "modeller/forms/datacentre/dc_thermal_page.hpp"
#include "modeller/forms/datacentre/dc_unit_form.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"

namespace modeller {

class CCoolDevice;

namespace cool_device_controls {
inline constexpr int kTabs = 14044;
inline constexpr int kName = 14000, kNameplate = 14001;
inline constexpr int kStatus = 14060;  // 0 operational, 1 cooling failed, 2 cooling and fans failed
inline constexpr int kFlowRate = 14048, kResetDevice = 14058;
}  // namespace cool_device_controls

class CCoolDeviceDlgForm : public CDCUnitFormOf<CCoolDeviceLayout> {
 public:
  static constexpr int kGeneral = 0, kThermal = 1;
  CCoolDeviceDlgForm(FormHost host, CCoolDevice& device, bool view_only = false);

 protected:
  void LoadPages() override;
  void StorePage(int page) override;
  Check ValidatePage(int page) override;
  // Both pages pass before either is stored.
  bool StoresEachCheckedPage() const override { return false; }
  void AfterPick() override;
  void ApplyPageRules() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  void ResetDevice();

  CCoolDevice& device_;
  std::int32_t status_ = 0, deviceType_ = 0;
  double flowRate_ = 0;
  CDCThermalPage thermal_;
};

}  // namespace modeller
