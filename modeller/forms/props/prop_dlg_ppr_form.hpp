// The planar porous resistance's property dialog without a window: the flow-resistance kind and
// its page, the conductivity, the power, "Air Filter" (asked of the given coefficients only),
// the emissivity with its switch and the solar absorptivity. The power takes the heat source's
// kinds through the same popup, edited on a copy of the set's heat source that only OK or Apply
// write back. The views hear of a thickness the
// library kind changed when the dialog goes away.
#pragma once

#include "modeller/forms/props/resistance_pages.hpp"
#include "modeller/model/props/heat_source.hpp"

namespace modeller {

namespace ppr_controls {
inline constexpr int kConductivity = resistance_controls::kConductivity, kPower = 10448, kAirFilter = 10349;
inline constexpr int kEnableEmissivity = 10381, kEmissivity = 10373, kSolarAbsorptivity = 11241;
inline constexpr int kMaterial = resistance_controls::kMaterial;
}  // namespace ppr_controls

class CPropDlgPPRForm : public CResistanceKindForm<CProps_PPR> {
 public:
  CPropDlgPPRForm(FormHost host, CProps_PPR& set, double area);
  ~CPropDlgPPRForm() override;

  std::uint64_t AcceptedHints() const override;

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  bool EmissivityApplies() const;

  std::int32_t airFilter_ = 0, enableEmissivity_ = 1, enableEmissivityAtOpen_ = 1;
  double emissivity_ = 0, emissivityAtOpen_ = 0, solarAbsorptivity_ = 0, thicknessAtOpen_ = 0;
  bool turbulenceOn_ = false;
};

}  // namespace modeller
