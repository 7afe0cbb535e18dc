// The layered board's dialog without a window: "Properties" (the board's shape, how its
// conductivity is found, the dielectric, power, emissivity, density, heat capacity, initial
// temperature and the copper layer stack) and "Components" (the resistors on the board). The
// pages change the board at once; the dialog keeps a clone of the whole board from its opening
// and puts it back on Cancel, in the same place of the tree and made current, after the document
// dropped every pointer into the edited one.
//
// Grid cells: a row is chosen in the grid's list, its cells are typed in the cell fields and the
// edit ends with the grid's Enter button; a layer cell that is no fit value leaves the layer as it
// was (as the grid does), a component cell is refused with its message.
#pragma once

#include <cstdint>
#include <vector>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/props/power_kinds_form.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CCompObj;
class CNewPcbObj;
class CNewPcbBoardGrp;

namespace new_pcb_controls {
inline constexpr int kPropertiesPage = 0, kComponentsPage = 1, kPageCount = 2;
inline constexpr int kPages = 11113;
// Properties
inline constexpr int kShape = 11424, kMode = 11394, kInPlane = 10450, kThrough = 11125, kDielectric = 11098,
                     kDielectricK = 11400, kPower = 11216, kEmissivity = 10373, kHeatCapacity = 10398,
                     kDensity = 10363, kInitialTemperature = 10408;
// The power's dependence box (its kinds' drop-down, "Edit..." and "Joule" are the heat source's
// 11302, 11458 and 11426), the in-plane conductivity's "&Material..." and "&Vias Properties".
inline constexpr int kPowerDependence = 10453, kInPlaneMaterial = 11128, kVias = 11353;
inline constexpr int kLayers = 11094, kLayerEnter = 11099, kAddLayer = 11095, kImport = 11212, kRemoveLayer = 11096,
                     kRemoveAllLayers = 11097;
// The current layer's cells: name, material, conductivity, thickness, position z, coverage, current.
inline constexpr int kLayerCell[7] = {11500, 11501, 11502, 11503, 11504, 11505, 11506};
// Components
inline constexpr int kResistors = 11110, kResistorEnter = 11111, kAddResistor = 11130, kRemoveResistor = 11131,
                     kRemoveAllResistors = 11132;
// The current resistor's cells: power, x_pcb, y_pcb, length, width, height, Rjb, Rjc, Rjs.
inline constexpr int kResistorCell[9] = {11601, 11602, 11603, 11604, 11605, 11606, 11607, 11608, 11609};
}  // namespace new_pcb_controls

// Views are told of every store with this (the model's geometry and materials changed).
inline constexpr std::uint64_t kNewPcbStoreHints =
    doc_hints::kModel | doc_hints::kTree | doc_hints::kObjects | doc_hints::kObjectProps;

// The board block's power is edited on the power kinds' private copy (Constant, T Curve,
// Transient, Joule Heating), written into the block at Apply and OK.
class CNewPcbPropsDlgForm : public CPowerKindsForm {
 public:
  CNewPcbPropsDlgForm(FormHost host, CNewPcbObj& board);
  ~CNewPcbPropsDlgForm() override;

  static const char* PageTitle(int page);
  // The page the program remembers for the board dialog by this name (the one shown at the last
  // OK).
  static constexpr const char* kMemoryName = "PCB";
  int LastPage() const;
  void SetLastPage(int page) const;
  int Page() const { return page_; }
  // The board edited now: after a Cancel, the clone put in its place.
  CNewPcbObj& Board() const { return *board_; }
  std::uint64_t AcceptedHints() const override { return kNewPcbStoreHints; }

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;
  bool RevertChanges() override;

 private:
  CNewPcbBoardGrp& Group() const;
  // Properties (new_pcb_layers_page.cpp)
  void AddPropertiesPage();
  void LoadPropertiesPage();
  void EnablePropertiesPage();
  Check CheckPropertiesPage() const;
  void StorePropertiesPage();
  void Recompute();
  void FillLayerRows();
  void ShowLayerCells();
  void EndLayerEdit();
  PressOutcome OnLayersButton(int id);
  PressOutcome PickInPlaneMaterial();
  PressOutcome OpenViasProperties();
  // Components (new_pcb_components_page.cpp)
  void AddComponentsPage();
  std::vector<CCompObj*> Resistors() const;
  void FillResistorRows();
  void ShowResistorCells();
  void ResistorPosition(const CCompObj& part, double& x, double& y) const;
  Check EndResistorEdit();
  PressOutcome OnComponentsButton(int id);
  FormControl& At(int id, int page);

  CNewPcbObj* board_;
  Ref<CNewPcbObj> backup_;
  std::vector<Ref<CNodeObj>> removed_;  // resistors taken off the board: alive until the dialog goes
  int page_ = 0;
  std::int32_t pageChoice_ = 0;
  // Properties, SI
  std::int32_t shape_ = 0, mode_ = 0, dielectric_ = 0;
  double inPlane_ = 0, through_ = 0, dielectricK_ = 0, emissivity_ = 0, heatCapacity_ = 0,
         density_ = 0, initialTemperature_ = 0;
};

// The dielectric presets: name, conductivity, density, heat capacity ("Custom" takes the typed
// conductivity).
struct DielectricPreset {
  const char* name;
  double conductivity, density, heatCapacity;
};
inline constexpr DielectricPreset kDielectrics[4] = {
    {"FR4", 0.3, 1200, 880}, {"FR4 (25% fiber)", 0.5, 1200, 880}, {"FR4 (30% fiber)", 0.55, 1200, 880}, {"Custom", 0.3, 1200, 880}};

}  // namespace modeller
