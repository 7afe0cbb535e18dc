#include "modeller/model/geometry/kind_rules.hpp"

#include <array>
#include <initializer_list>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/props/wall_patch.hpp"

namespace modeller {

namespace {

constexpr std::uint32_t Kinds(std::initializer_list<std::int32_t> kinds) {
  std::uint32_t mask = 0;
  for (std::int32_t k : kinds) mask |= 1u << k;
  return mask;
}

// Per earlier kind, the later kinds that split it where they touch.
constexpr std::array<std::uint32_t, kPropsKindCount> MakeContactTable() {
  std::array<std::uint32_t, kPropsKindCount> t{};
  t[kPropsSBL] = Kinds({kPropsSBL, kPropsPVR, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsCTR, kPropsTEC,
                        kPropsRES, kPropsTHV, kPropsRGN, kPropsHPP, kPropsCPL, kPropsPCM});
  t[kPropsPVR] = Kinds({kPropsSBL, kPropsPVR, kPropsPLT, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsCTR,
                        kPropsTEC, kPropsRES, kPropsTHV, kPropsRGN, kPropsHPP, kPropsCPL, kPropsPCM});
  t[kPropsPLT] = Kinds({kPropsPVR, kPropsPLT, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsFSR, kPropsCTR,
                        kPropsTEC, kPropsRES, kPropsTHV, kPropsRGN, kPropsHPP, kPropsCPL});
  t[kPropsPPR] = Kinds({kPropsSBL, kPropsPVR, kPropsPLT, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsFSR,
                        kPropsCTR, kPropsTEC, kPropsRES, kPropsTHV, kPropsRGN, kPropsHPP, kPropsCPL, kPropsPCM});
  t[kPropsFAN] = Kinds({kPropsPLT, kPropsCTR});
  const std::uint32_t sides = Kinds({kPropsEWP, kPropsEVT, kPropsEFN, kPropsEOP, kPropsESW});
  t[kPropsEWP] = t[kPropsEVT] = t[kPropsEOP] = t[kPropsESW] = sides;
  t[kPropsCTR] = Kinds({kPropsSBL, kPropsPVR, kPropsPLT, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsFSR,
                        kPropsCTR, kPropsTEC, kPropsRES, kPropsTHV, kPropsRGN, kPropsPCM});
  t[kPropsECY] = Kinds({kPropsECY});
  t[kPropsTHV] = Kinds({kPropsSBL, kPropsPVR, kPropsPLT, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsCTR,
                        kPropsTHV, kPropsRGN, kPropsPCM});
  t[kPropsRGN] = Kinds({kPropsFSR});
  t[kPropsPCM] = Kinds({kPropsSBL, kPropsPVR, kPropsPPR, kPropsFAN, kPropsCUT, kPropsCLP, kPropsCTR, kPropsTEC,
                        kPropsRES, kPropsTHV, kPropsRGN, kPropsHPP, kPropsCPL, kPropsPCM});
  return t;
}

constexpr auto kContacts = MakeContactTable();

bool IsFacedBox(std::int32_t geom) { return geom == kGeomRect || geom == kGeomBox || geom == kGeomFlatBox; }
bool IsSolidBox(std::int32_t geom) { return geom == kGeomBox || geom == kGeomFlatBox; }

}  // namespace

std::uint8_t GetKindDrawStyle(std::int32_t later_kind, std::int32_t later_geom, std::int32_t earlier_kind,
                              std::int32_t earlier_geom) {
  // Only axis-aligned faces can be cut into pieces: boxes and rectangles against each other, or a
  // box against an earlier cylinder or prism.
  const bool shapes = (IsFacedBox(earlier_geom) && IsFacedBox(later_geom)) ||
                      ((earlier_geom == kGeomCylinder || earlier_geom == kGeomPrism) && IsSolidBox(later_geom));
  if (!shapes) return 0;
  if (earlier_kind < 0 || earlier_kind >= kPropsKindCount || later_kind < 0 || later_kind >= kPropsKindCount)
    return 0;
  return (kContacts[earlier_kind] >> later_kind) & 1u ? 1 : 0;
}

bool TakesSolarLoad(const CModelProps* set, double* transmissivity) {
  if (set == nullptr) return false;
  const std::int32_t kind = set->GetKind();
  if (const auto* patch = dynamic_cast<const CProps_EWP*>(set)) return patch->solarEnabled != 0;
  if (const auto* vent = dynamic_cast<const CProps_EVT*>(set)) {
    if (transmissivity != nullptr) *transmissivity = vent->solarTransmissivity;
    return vent->solarEnabled != 0;
  }
  if (const auto* fan = dynamic_cast<const CProps_EFN*>(set)) return fan->solarEnabled != 0;
  return kind >= 0 && kind < kPropsKindCount && (GetPropsKindInfo(kind).flags & 0x200u) != 0;
}

}  // namespace modeller
