// The room's dialog without a window: "Dimensions" (the room's size, the raised floor and the drop
// ceiling with their leakage, return ducts for the CRACs) and "Global Settings" (altitude,
// reference temperature, humidity, gravity, steady or transient, turbulence model). It edits no
// object: OK stores into the project's settings and builds the room's floor and ceiling; Cancel
// changes nothing.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

namespace room_controls {
inline constexpr int kTabs = 14169;
// Dimensions (panel 0)
inline constexpr int kWidth = 14062, kHeight = 14063, kDepth = 14064;
inline constexpr int kRaisedFloor = 11510, kFloorHeight = 11506, kTileSize = 11507, kFloorLeakage = 11515;
inline constexpr int kDropCeiling = 11511, kCeilingHeight = 11512, kCeilingLeakage = 11516, kReturnDucts = 11513;
// Global Settings (panel 1)
inline constexpr int kAltitude = 14068, kTemperature = 14172, kHumidity = 14202;
inline constexpr int kGravityX = 14191, kGravityY = 14192, kGravityZ = 14193;
inline constexpr int kTemporal = 14195;    // 0 "Steady", 1 "Transient"
inline constexpr int kTurbulence = 14199;  // 0 "Algebraic", 1 "Eddy Viscosity"
}  // namespace room_controls

class CRoomDlgForm : public CPropDlgBaseForm {
 public:
  static constexpr int kDimensions = 0, kGlobal = 1;
  // `host.doc` is required.
  explicit CRoomDlgForm(FormHost host);

  int Page() const { return page_; }
  void SelectPage(int page);
  std::uint64_t AcceptedHints() const override;

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;

 private:
  void EnableRoomParts();

  std::int32_t page_ = 0;
  double size_[3] = {0, 0, 0};
  std::int32_t raisedFloor_ = 0, dropCeiling_ = 0, returnDucts_ = 0;
  double floorHeight_ = 0, tileSize_ = 0, floorLeakage_ = 0, ceilingHeight_ = 0, ceilingLeakage_ = 0;
  double altitude_ = 0, temperature_ = 0, humidity_ = 0, gravity_[3] = {0, 0, 0};
  std::int32_t transient_ = 0, turbulence_ = 0;
};

}  // namespace modeller
