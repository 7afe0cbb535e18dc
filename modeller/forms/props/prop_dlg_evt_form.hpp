// The enclosure vent's property dialog without a window: the flow-resistance kind and its page,
// the gauge pressure and the temperature outside (constants, or tables of time in a transient
// run), the vent's conductivity, the entering air's turbulence, emissivity and solar values.
// The views hear of a thickness the library kind changed when the dialog goes away.
#pragma once

#include "modeller/forms/props/resistance_pages.hpp"
#include "modeller/forms/props/side_conditions.hpp"

namespace modeller {

namespace evt_controls {
using namespace side_controls;
inline constexpr int kConductivity = resistance_controls::kConductivity, kEmissivity = 10373;
inline constexpr int kSolarAbsorptivity = 11241, kSolarTransmissivity = 11559, kSolarSpecified = 11548;
inline constexpr int kMaterial = resistance_controls::kMaterial;
}  // namespace evt_controls

class CPropDlgEVTForm : public CResistanceKindForm<CProps_EVT> {
 public:
  // `area`: the vent's face (the velocity of its custom filter is the flow over it).
  CPropDlgEVTForm(FormHost host, CProps_EVT& set, double area);
  // The window is gone: the views are told of a changed thickness.
  ~CPropDlgEVTForm() override;

  std::uint64_t AcceptedHints() const override;

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  CDependentPropImpl gauge_, temperature_;
  double gaugeValue_ = 0, temperatureValue_ = 0;
  SideSettings settings_;
  double emissivity_ = 0, emissivityAtOpen_ = 0, thicknessAtOpen_ = 0;
  double turbulence_ = 0, solarAbsorptivity_ = 0, solarTransmissivity_ = 0;
  std::int32_t solarSpecified_ = 1;
};

}  // namespace modeller
