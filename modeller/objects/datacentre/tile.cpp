#include "modeller/objects/datacentre/tile.hpp"

#include <algorithm>
#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "common/archive/value_range.hpp"

namespace modeller {

namespace tile_ranges {
// A floor tile's stored values (SI), each with its range.
constexpr common::ValueRange kOpen{"Percent open", 0, 100}, kDamperOpen{"Damper percent open", 0, 100},
    kCutoutArea{"Cutout area", 0, common::kMaxModelLength * common::kMaxModelLength},
    kPressureDrop{"Pressure drop", -1e9, 1e9};
}  // namespace tile_ranges

namespace {

// A porous sheet of the custom-filter kind passing `flow` at `drop` over the tile's face.
Ref<CModelProps> TileSheet(const CDependentPropImpl& flow, double face_area, double drop, double open_ratio) {
  Ref<CModelProps> set(CreateModelProps(kPropsPPR));
  auto& ppr = static_cast<CProps_PPR&>(*set);
  ppr.objectType = CProps_PPR::kCustomFilter;
  ppr.flowSpec = 0;
  ppr.pressureDropTable = flow;
  ppr.customFilterVelocity = flow.GetIndependentValue() / face_area;
  ppr.customFilterPressureDrop = drop;
  ppr.customFilterOpenRatio = std::clamp(open_ratio, 0.0, kMostOpenRatio);
  ppr.thickness = 0.05;
  return set;
}
}  // namespace

const ClassInfo CTileLayout::kClass = common::ClassOf<CTileLayout>("CTileLayout", &CCoolMdlLayout::kClass, kSchema);
const ClassInfo CTile::kClass = common::ClassOf<CTile>("CTile", &CCoolMdl::kClass, kSchema);

double DamperFactor(double p) {
  static constexpr double kKeys[] = {-1, 20, 30, 40, 50, 60, 70, 80, 101};
  static constexpr double kFactors[] = {0, 0.462661, 0.563948, 0.655794, 0.739914, 0.793991, 0.827468, 0.901288, 0.939914};
  constexpr int n = 9;
  if (!(p >= kKeys[0]) || p > kKeys[n - 1]) return 0;
  for (int i = 0; i < n; ++i)
    if (p == kKeys[i]) return kFactors[i];
  for (int i = 1; i < n; ++i) {
    if (p > kKeys[i]) continue;
    const double lo = kFactors[i - 1], hi = kFactors[i];
    // A zero neighbour gives 0: below 20 the damper passes nothing.
    if (lo == 0 || hi == 0) return 0;
    return lo + (hi - lo) * (p - kKeys[i - 1]) / (kKeys[i] - kKeys[i - 1]);
  }
  return 0;
}

double PerforatedTileFlow(double p) { return (p * 0.245 + 23.7) * (p * 0.000472); }

CTileLayout::CTileLayout() {
  sizeX = sizeZ = 0.6096;
  sizeY = 0;
  UseDefaultOperatingPoint();
  flowRate = 0.5403798;
  colour = 0xB1C1CC;
}

bool CTileLayout::IsSameAs(const CTileLayout& o) const {
  return IsEqualBase(o) && tileType == o.tileType && percentOpen == o.percentOpen &&
         damperPercentOpen == o.damperPercentOpen && hasDamper == o.hasDamper && cutoutArea == o.cutoutArea &&
         pressureDrop == o.pressureDrop && tileFlow.IsEqual(o.tileFlow) && placement == o.placement;
}

void CTileLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeCoolBase(ar);
    ar.writeI32(tileType);
    ar.writeF64(percentOpen);
    ar.writeF64(damperPercentOpen);
    WriteSwitch(ar, hasDamper);
    ar.writeF64(cutoutArea);
    ar.writeF64(pressureDrop);
    tileFlow.WriteArchive(ar);
    ar.writeI32(placement);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  SerializeCoolBase(ar);
  tileType = ar.readI32();
  if (tileType < tile_types::kSolid || tileType > tile_types::kMissing)
    ar.fail(common::ArchiveCause::Generic, "tile type " + std::to_string(tileType));
  percentOpen = common::ReadInRange(ar, tile_ranges::kOpen);
  damperPercentOpen = common::ReadInRange(ar, tile_ranges::kDamperOpen);
  hasDamper = ReadSwitch(ar);
  cutoutArea = common::ReadInRange(ar, tile_ranges::kCutoutArea);
  pressureDrop = common::ReadInRange(ar, tile_ranges::kPressureDrop);
  tileFlow.ReadArchive(ar);
  placement = schema >= 1 ? ar.readI32() : 0;
}

void CTileLayout::BuildChildren(CParametricObj& owner) {
  CChildStateMap states(owner);
  states.SetKeepAppearance(true);
  states.Store();
  owner.ReleaseChildren();
  IModelDocument* document = owner.GetDocument();
  double sx = sizeX, sy = sizeZ;
  const double face = sizeX * sizeZ;
  Ref<CModelProps> set;
  std::int32_t geom = kGeomRect;
  switch (tileType) {
    case tile_types::kPerforated: {
      flowRate = PerforatedTileFlow(percentOpen) * (hasDamper ? DamperFactor(damperPercentOpen) : 1.0);
      // A tile that passes no air is a solid one: the solver refuses a sheet of no flow.
      if (flowRate > 0 && face > 0)
        set = TileSheet(CDependentPropImpl(flowRate), face, 24.90889, std::max(0.0, percentOpen / 100 - 0.001));
      break;
    }
    case tile_types::kCutout:
      sx = sy = std::sqrt(std::max(0.0, cutoutArea));
      [[fallthrough]];
    case tile_types::kMissing:
      set.reset(CreateModelProps(kPropsCUT));
      // The hole has no thickness: the flat box, the one box kind a cutout may keep at zero
      // thickness (the CRAC's ceiling opening is built the same way).
      geom = kGeomFlatBox;
      break;
    case tile_types::kCustom:
      flowRate = tileFlow.GetIndependentValue();
      if ((flowRate > 0 || tileFlow.IsDependent()) && face > 0) set = TileSheet(tileFlow, face, pressureDrop, percentOpen / 100);
      break;
    default: break;
  }
  if (!set) {
    set.reset(CreateModelProps(kPropsPLT));
    geom = kGeomRect;
  }
  if (document != nullptr) set->InitForDocument(*document);
  Ref<CCompObj> part(CreateCompObjWithProps(set.get(), geom, true));
  part->Release();
  part->SetName("Tile");
  part->SetId(NewRandomGuid());
  const double size[3] = {sx, sy, 0};
  part->SetSize(size);
  part->Transform().RotateQuarterTurns(0, 1);
  part->SetFlags(0x240000 | 0x1000, 0);
  if (part->GetVisualProps() != nullptr) part->GetVisualProps()->SetColor(colour);
  owner.AppendChild(part.get());
  owner.SetFlags(0x200, 0);
  states.Restore(false);

  // Snap to the raised floor or the drop ceiling of the document's room.
  const CKelviaDoc* doc = KelviaDocOf(owner);
  if (doc == nullptr || doc->GetRoomSettings() == nullptr || owner.GetParent() == nullptr) return;
  const RoomLevels room = RoomLevelsOf(doc);
  CTransform t;
  if (!GetRelativeTransform(t, &owner, doc->GetRoot())) return;
  double target = t.Trans[1];
  if (placement == 0 && room.raisedFloor)
    target = room.floor;
  else if (placement == 1 && room.dropCeiling)
    target = room.ceiling;
  else
    return;
  // The world move into the tile's own axes.
  const double world[3] = {0, target - t.Trans[1], 0};
  double local[3];
  common::ApplyAxisRotationInverse(world, t.Rot, local);
  owner.Transform().TranslateLocal(local);
}

std::int32_t CTile::GetMountKind() const {
  const CTileLayout* l = Layout();
  return l != nullptr ? l->placement : 0;
}

void CTile::SetFromCatalogue(const std::string& name, double cutout_area, double percent_open,
                             double damper_percent_open, double flow_pressure) {
  SetName(name);
  CTileLayout* l = Layout();
  if (l == nullptr) return;
  if (percent_open > 0) {
    l->tileType = tile_types::kPerforated;
    l->percentOpen = percent_open;
    if (damper_percent_open > 0) {
      l->damperPercentOpen = damper_percent_open;
      l->hasDamper = true;
    }
  } else if (cutout_area > 0) {
    l->cutoutArea = cutout_area;
    l->tileType = tile_types::kCutout;
  } else if (flow_pressure > 0) {
    l->tileType = tile_types::kCustom;
    l->tileFlow = CDependentPropImpl(0.32);
    l->pressureDrop = flow_pressure * 0.6;
  }
}

}  // namespace modeller
