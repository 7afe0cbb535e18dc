// The board project's "Enclosure Properties" without a window: the enclosure's size with the axes
// along which the content moves with it, the boundary condition of each of the six sides (with
// presets, and Cyclic always in pairs across an axis), gravity, fluid, flow and radiation, in one
// place. Modal: the code that runs it makes the commit. With a submodel's boundary data the size
// and the sides are shown but not stored. A side's "Properties..." opens the dialog of the set of
// the side's chosen kind above this one (enabled for the kinds that have one); what it stores
// belongs to this dialog's edit, kept by OK and put back by Cancel with the rest.
#pragma once

#include <array>
#include <utility>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CCompObj;
class CKelviaDoc;
class CModelProps;

namespace enclosure_controls {
inline constexpr int kSizeX = 10098, kSizeY = 10099, kSizeZ = 10100, kSizeLabel = 10096;
inline constexpr int kShiftX = 10081, kShiftY = 10082, kShiftZ = 10083;
// X min, X max, Y min, Y max, Z min, Z max.
inline constexpr std::array<int, 6> kSides = {10091, 10090, 10093, 10092, 10095, 10094};
// Each side's "Properties...": the chosen kind's set in its own dialog.
inline constexpr std::array<int, 6> kSideProperties = {10085, 10084, 10087, 10086, 10089, 10088};
inline constexpr int kPreset = 11137;
inline constexpr int kGravityX = 10171, kGravityY = 10172, kGravityZ = 10173, kGravityLabel = 10174;
inline constexpr int kFluid = 11246, kFlow = 11351, kRadiation = 11415;
}  // namespace enclosure_controls

// A side choice's property kind ("Wall", "Open", "Fan", "Vent", "Symmetry", "Cyclic") and back.
std::int32_t SideChoiceKind(int choice);
int SideChoiceOf(std::int32_t kind);
// The preset the six choices make ("Wind Tunnel", "Card Slot", "Free Convection"), else 3 "Custom".
int PresetOf(const std::array<std::int32_t, 6>& sides);

class CEnclosurePropertiesDlgPCBForm : public CPropDlgBaseForm {
 public:
  CEnclosurePropertiesDlgPCBForm(CKelviaDoc& doc, FormHost host);
  std::uint64_t AcceptedHints() const override;

 protected:
  void AfterLoad() override;
  Check Validate() override;
  void StoreProperties() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 public:
  // The side's set of its chosen kind and the side's component (nulls: none).
  std::pair<CModelProps*, CCompObj*> SideSetOf(std::size_t side);
  // The side whose "Properties..." opened the last dialog (-1: none yet).
  int LastEditedSide() const { return lastEditedSide_; }

 private:
  void ShowPreset();
  void RefreshSides();
  int lastEditedSide_ = -1;

  CKelviaDoc& doc_;
  bool submodel_;
  double size_[3] = {0, 0, 0};
  std::int32_t shift_[3] = {0, 0, 0};
  std::array<std::int32_t, 6> sides_{};
  std::int32_t preset_ = 3;
  double gravity_[3] = {0, 0, 0};
  std::int32_t fluid_ = -1, flow_ = 0, radiation_ = 0;
};

}  // namespace modeller
