// The enclosure opening's property dialog without a window: the gauge pressure and temperature
// outside (constants, or tables of time in a transient run), the entering air's turbulence, and
// for radiation the opening's emissivity and the sky temperature, which may follow the ambient
// temperature as it is typed.
#pragma once

#include "modeller/forms/props/side_conditions.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CProps_EOP;

namespace eop_controls {
using namespace side_controls;
inline constexpr int kEmissivity = 10373, kSkyTemperature = 11009, kSkyFromAmbient = 10686;
}  // namespace eop_controls

class CPropDlgEOPForm : public CPropDlgBaseForm {
 public:
  CPropDlgEOPForm(FormHost host, CProps_EOP& set);

  std::uint64_t AcceptedHints() const override;

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  // The sky temperature takes a valid number typed in `from` and shows it.
  void SkyFrom(int from);

  CProps_EOP& set_;
  SideSettings settings_;
  CDependentPropImpl gauge_, temperature_;
  double gaugeValue_ = 0, temperatureValue_ = 0;
  double turbulence_ = 0, emissivity_ = 0, emissivityAtOpen_ = 0, skyTemperature_ = 0;
  std::int32_t skyFromAmbient_ = 0;
};

}  // namespace modeller
