// The solid block's property dialog without a window. A choice of the thermal model shows one of
// three panels over one place: the specified temperature (0), the conjugate heat transfer's
// material, power and temperatures (1), the cold plate's inlet temperature, resistance and flow
// (2). Beside them the emissivity and the solar absorptivity. The power has the heat source's four
// kinds, edited on a copy of the block's heat source. Every panel is exchanged and
// checked whichever is shown; a model switch is refused while any value is. The variant for several
// blocks at once has no maximum temperature and a "distribute power" switch its caller reads back;
// its power kinds, the Joule dialog included, are those of one block.
#pragma once

#include "modeller/forms/props/power_kinds_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/forms/props/temperature_curves.hpp"

namespace modeller {

class CProps_SBL;

namespace sbl_controls {
inline constexpr int kModel = 10491, kEnableEmissivity = 10381, kEmissivity = 10373, kSolar = 11241;
inline constexpr int kMaterial = 10506;
// Panels by model.
inline constexpr int kTemperaturePanel = 0, kHeatTransferPanel = 1, kColdPlatePanel = 2;
inline constexpr int kTemperature = 10478;                                            // temperature panel
inline constexpr int kIsotropic = 10753, kLamX = 10471, kLamY = 10474, kLamZ = 10476;  // heat transfer panel
inline constexpr int kLamCurve = 11027;  // the conductivity's table editor, over x's place
// The "T Curve" boxes of the three tables (a press makes a table or the constant again); each
// table's "Edit Table..." button is its editor's id + 30000.
inline constexpr int kLamTCurve = 11028, kDensityTCurve = 11494, kHeatCapacityTCurve = 11495;
inline constexpr int kPower = 10448, kDensity = 10363, kHeatCapacity = 10398, kInitialTemp = 10408, kMaxTemp = 11347;
inline constexpr int kInletTemp = 10478, kThermalResistance = 10485, kFlowRate = 10395;  // cold plate panel
inline constexpr int kDistributePower = 10741;  // heat transfer panel of the several-blocks variant
}  // namespace sbl_controls

class CPropDlgSBLForm : public CPowerKindsForm {
 public:
  // `several`: the variant for several selected blocks, edited on one set.
  CPropDlgSBLForm(FormHost host, CProps_SBL& block, bool several = false);

  std::uint64_t AcceptedHints() const override;
  std::int32_t Model() const { return model_; }
  // Opened from an import's window: a block whose three conductivities are equal stays isotropic
  // ("Isotropic" disabled). Before Open.
  void LockIsotropy();
  bool GetDistributePower() const { return distributePower_ != 0; }
  void SetDistributePower(bool on) { distributePower_ = on ? 1 : 0; }

 protected:
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  // A curve confirmed or dropped: the tables' marks and the enabling follow (every text stays as
  // typed, a bad one to be refused at OK).
  void CurvesChanged(int id);
  struct CurveRow {
    int box, editor;
    CDependentPropImpl* value;
    bool* table;
    const TemperatureCurveKind* kind;
  };
  std::vector<CurveRow> CurveRows();
  bool EmissivityApplies() const;
  void CopyXToOtherAxes();

  CProps_SBL& block_;
  // The tables edited here, written to the block by OK or Apply only.
  CDependentPropImpl lamCurve_, densityCurve_, heatCapacityCurve_;
  std::int32_t model_ = 1;
  std::int32_t enableEmissivity_ = 1, enableEmissivityAtOpen_ = 1;
  double emissivity_ = 0, emissivityAtOpen_ = 0, solar_ = 0;
  double temperature_ = 0;
  std::int32_t isotropic_ = 1;
  double lam_[3] = {0, 0, 0};
  double density_ = 0, heatCapacity_ = 0, initialTemp_ = 0, maxTemp_ = 0;
  double inletTemp_ = 0, resistance_ = 0, flowRate_ = 0;
  // Values that are tables here keep them: their constants are not edited.
  bool temperatureTable_ = false, densityTable_ = false, heatCapacityTable_ = false;
  bool lamTable_ = false;
  bool isotropyLocked_ = false;
  bool several_ = false;
  std::int32_t distributePower_ = 0;
};

}  // namespace modeller
