// The PCM block's property dialog without a window: conductivity, density and heat capacity,
// each a constant or a table of temperature; the initial, melting and maximum temperatures, the
// melting range (a temperature difference) and the latent heat; the surface's emissivity and
// solar absorptivity. The tables are edited on copies that only OK writes.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CProps_PCM;

namespace pcm_controls {
inline constexpr int kConductivity = 10471, kDensity = 10363, kHeatCapacity = 10398;
inline constexpr int kInitialTemp = 10408, kMeltingTemp = 11499, kMeltingRange = 11501, kLatentHeat = 11504;
inline constexpr int kMaxTemp = 11347, kEnableEmissivity = 10381, kEmissivity = 10373, kSolar = 11241;
inline constexpr int kMaterial = 10506;
}  // namespace pcm_controls

class CPropDlgPCMForm : public CPropDlgBaseForm {
 public:
  CPropDlgPCMForm(FormHost host, CProps_PCM& pcm);

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  // The melting range as typed (in the temperature difference's unit), kept when it reads.
  void KeepMeltingRange(int id);
  bool EmissivityApplies() const;

  CProps_PCM& pcm_;
  CDependentPropImpl conductivity_, density_, heatCapacity_;
  double conductivityShown_ = 0, densityShown_ = 0, heatCapacityShown_ = 0;
  double initialTemp_ = 0, meltingTemp_ = 0, latentHeat_ = 0, maxTemp_ = 0, emissivity_ = 0, solar_ = 0;
  // A difference of temperatures: shown without the unit's offset, so kept out of the bindings.
  double meltingRange_ = 0;
  bool meltingRangeTyped_ = true;
  std::int32_t enableEmissivity_ = 1;
};

}  // namespace modeller
