// The fluid region's property dialog without a window: the fluid type (liquid, water, gas) and
// its panel over one place (water has none), the liquid's viscosity and density as constants or
// tables of temperature, the gas's molecular values and humidity, the initial temperature of a
// transient run, "Material..." from the library's liquids or gases. Both panels are checked
// and stored whatever the type; the panel of the stored type is the one shown at the opening,
// also when the stored values fail their check.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class CProps_RGN;

namespace rgn_controls {
inline constexpr int kFluidType = 11199, kInitialTemperature = 11349, kMaterial = 10506;
inline constexpr int kLiquidPanel = 0, kGasPanel = 1;
inline constexpr int kViscosity = 10166, kViscosityTable = 11189, kConductivity = 10200, kHeatCapacity = 10175;
inline constexpr int kDensity = 10164, kDensityTable = 11190;  // liquid panel
inline constexpr int kHumidity = 10704, kMolecularMass = 10187, kGasHeatCapacity = 10180, kMonatomic = 10189;
inline constexpr int kCollisionDiameter = 10160, kCharacteristicEnergy = 10158;  // gas panel
}  // namespace rgn_controls

class CPropDlgRGNForm : public CPropDlgBaseForm {
 public:
  CPropDlgRGNForm(FormHost host, CProps_RGN& set);

  std::int32_t FluidType() const { return type_; }
  Check OpeningRefusal() const override { return openingRefusal_; }

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  void ShowTypePanel();
  bool PickLiquid();
  bool PickGas();

  CProps_RGN& set_;
  Check openingRefusal_;
  std::int32_t type_ = 0, monatomic_ = 0;
  CDependentPropImpl viscosity_, density_;
  double viscosityValue_ = 0, densityValue_ = 0, conductivity_ = 0, heatCapacity_ = 0;
  double molecularMass_ = 0, gasHeatCapacity_ = 0, energy_ = 0, diameter_ = 0, humidity_ = 0, initialTemperature_ = 0;
};

}  // namespace modeller
