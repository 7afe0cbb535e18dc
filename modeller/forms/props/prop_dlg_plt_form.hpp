// The plate's property dialog without a window. One of three thermal models shows its panel over
// one place: a held temperature (0), conduction through the plate with an in-plane and a
// through-plane conductivity and a power (1), a cold plate (2; kept for plates of older projects,
// never offered to others). Each side has its roughness and emissivity; a plate that is not
// axis-aligned has its inclination about x, which turns a flat rectangle into a baffle. The power
// has the heat source's four kinds (tables and Joule heating included) on the conduction panel.
//
// The power variant edits a set shared by several selected plates: it has no object and adds
// the "distribute power" switch its caller reads back.
#pragma once

#include "modeller/forms/props/power_kinds_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CCompObj;
class CProps_PLT;

namespace plt_controls {
inline constexpr int kModel = 10491, kRoughnessPlus = 10460, kRoughnessMinus = 10458;
inline constexpr int kEnableEmissivity = 10381, kEmissivityPlus = 10376, kEmissivityMinus = 10374;
inline constexpr int kSolar = 11241, kAngle = 11564, kMaterial = 10506;
// Panels by model.
inline constexpr int kTemperaturePanel = 0, kHeatTransferPanel = 1, kColdPlatePanel = 2;
inline constexpr int kTemperature = 10478;                                  // temperature panel
inline constexpr int kIsotropic = 10753, kInPlane = 10471, kThroughPlane = 10476;  // heat transfer panel
inline constexpr int kPower = 10448, kDistributePower = 10741;
inline constexpr int kInletTemp = 10478, kThermalResistance = 10485, kFlowRate = 10395;  // cold plate panel
// The units category of roughnesses.
inline constexpr int kSurfaceRoughnessCategory = 18;
}  // namespace plt_controls

class CPropDlgPLTForm : public CPowerKindsForm {
 public:
  // `comp` may be null (several plates edited at once); `power_variant` adds the distribute switch.
  CPropDlgPLTForm(FormHost host, CProps_PLT& plate, CCompObj* comp, bool power_variant = false);

  std::uint64_t AcceptedHints() const override;
  std::int32_t Model() const { return model_; }
  bool GetDistributePower() const { return distributePower_ != 0; }
  void SetDistributePower(bool on) { distributePower_ = on ? 1 : 0; }

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  // An isotropic plate: the through-plane value follows the in-plane one as it is typed.
  void ThroughPlaneFollows(int id);
  bool EmissivityApplies() const;
  void UpdateCaption();
  void StoreAngle();

  CProps_PLT& plate_;
  CCompObj* comp_;
  std::string kindName_;
  bool roughness_ = false;
  std::int32_t model_ = 1;
  std::int32_t enableEmissivity_ = 1, enableEmissivityAtOpen_ = 1;
  double emissivityPlus_ = 0, emissivityMinus_ = 0, emissivityPlusAtOpen_ = 0, emissivityMinusAtOpen_ = 0;
  double solar_ = 0, roughnessPlus_ = 0, roughnessMinus_ = 0, angle_ = 0;
  double temperature_ = 0;
  std::int32_t isotropic_ = 1, distributePower_ = 0;
  double inPlane_ = 0, throughPlane_ = 0;
  double inletTemp_ = 0, resistance_ = 0, flowRate_ = 0;
  bool temperatureTable_ = false;
};

}  // namespace modeller
