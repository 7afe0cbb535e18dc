#include "modeller/forms/composite/builder_pieces.hpp"

#include <cstdio>

#include "modeller/model/context/model_strings.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

std::string SegmentName(std::int32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(number));
  // The table's text is a pattern, never passed to printf: only its "%02d" is replaced.
  std::string pattern = LoadModelString(668);
  const auto at = pattern.find("%02d");
  if (at == std::string::npos) return std::string("Segment-") + digits;
  return pattern.replace(at, 4, digits);
}

CModelProps* CopyProps(const CModelProps* props) { return props != nullptr ? props->Clone() : nullptr; }

CCompObj* AddPiece(CGroupObj& group, CModelProps* own_props, std::int32_t geom_kind, const std::string& name,
                   const PiecePlacement& placement) {
  CCompObj* piece = CreateCompObjWithProps(own_props, geom_kind, false);
  piece->SetName(name);
  piece->SetSize(placement.size);
  CTransform t;
  common::SetAxisRotationIdentity(t.Rot);
  for (const auto& [axis, turns] : placement.turns) t.RotateQuarterTurns(axis, turns);
  t.Trans = {placement.at[0], placement.at[1], placement.at[2]};
  piece->SetTransform(t);
  group.AddChild(piece);
  piece->Release();  // the group keeps its own reference
  return piece;
}

}  // namespace modeller
