// The tile's dialog without a window (no pages): name, colour, the tile's type with the values the
// type needs (percent open and damper, cutout area, a custom flow at a pressure drop, the flow a
// constant or a curve of pressure), and whether it lies in the floor or in the ceiling; the room
// decides that when it has only one of them.
#pragma once

#include "modeller/forms/datacentre/dc_unit_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/objects/datacentre/tile.hpp"

namespace modeller {

class CTile;

namespace tile_controls {
inline constexpr int kName = 14143;
inline constexpr int kType = 14178;  // "Solid Tile", "Perforated Tile", "Tile with Cutout", "Custom Tile", "Missing Tile"
inline constexpr int kPercentOpen = 14147, kDamper = 14159, kDamperOpen = 14161, kCutoutArea = 14145;
inline constexpr int kFlow = 14149, kCurve = 14158, kPressureDrop = 14151;
inline constexpr int kPlacement = 14197;  // 0 floor, 1 ceiling, -1 neither
}  // namespace tile_controls

class CTileDlgForm : public CDCUnitFormOf<CTileLayout> {
 public:
  CTileDlgForm(FormHost host, CTile& tile, bool view_only = false);

 protected:
  void LoadPages() override;
  void StorePage(int page) override;
  Check ValidatePage(int page) override;
  bool StoresEachCheckedPage() const override { return false; }
  void ApplyPageRules() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

 private:
  void ApplyTypeRules();

  std::int32_t type_ = 0, placement_ = 0, damper_ = 0;
  double percentOpen_ = 0, damperOpen_ = 0, cutoutArea_ = 0, pressureDrop_ = 0, flowValue_ = 0;
  CDependentPropImpl flow_;
};

}  // namespace modeller
