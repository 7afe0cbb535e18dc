// The floor tile: one square of a raised floor (or of a drop ceiling) through which air passes
// between the plenum and the room: solid, perforated (with a damper), with a cable cutout,
// custom (a flow at a pressure drop) or missing. It snaps to the floor's or ceiling's height.
#pragma once

#include <cstdint>

#include "common/archive/record_of.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/objects/datacentre/cool_mdl.hpp"

namespace modeller {

namespace tile_types {
inline constexpr std::int32_t kSolid = 0, kPerforated = 1, kCutout = 2, kCustom = 3, kMissing = 4;
}

// The damper's open fraction of its flow at a damper opening (percent): 0 outside [-1, 101] and
// below 20, linear between the table's keys.
double DamperFactor(double percent_open);
// A perforated tile's flow (m3/s) at its open area (percent), the damper not counted.
double PerforatedTileFlow(double percent_open);

class CTileLayout : public common::RecordOf<CTileLayout, 1, CCoolMdlLayout> {
 public:
  static const ClassInfo kClass;

  CTileLayout();
  CTileLayout(const CTileLayout& other) = default;
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CTileLayout(*this); }
  void BuildChildren(CParametricObj& owner) override;
  bool CanResizeAlong(int axis) const override { return axis != 1; }
  std::int32_t GetKind() const override { return dc_kinds::kTile; }
  bool IsSameAs(const CTileLayout& other) const;

  std::int32_t tileType = tile_types::kPerforated;
  double percentOpen = 25;
  double damperPercentOpen = 100;
  bool hasDamper = false;
  double cutoutArea = 0.016129;  // m2
  double pressureDrop = 24.90889;  // Pa
  CDependentPropImpl tileFlow{0.5403798};  // m3/s
  std::int32_t placement = 0;  // 0 floor, 1 ceiling, -1 neither found
};

class CTile : public CCoolKind<CTile, CTileLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 5367;  // "Tile"

  CTile() { SetFlags(0, node_flags::kSizeLocked); }
  CTile(const CTile& other) = default;
  std::int32_t GetImageIndex() const override { return 57; }
  std::int32_t GetMountKind() const override;
  bool IsFloorTile() const override { return true; }
  // The catalogue's entry: a perforated tile (with a damper), a tile with a cutout or a custom one.
  void SetFromCatalogue(const std::string& name, double cutout_area, double percent_open, double damper_percent_open,
                        double flow_pressure);
};

}  // namespace modeller
