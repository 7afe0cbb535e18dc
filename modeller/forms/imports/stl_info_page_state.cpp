#include "modeller/forms/imports/stl_info_page_state.hpp"

#include "common/units/units_table.hpp"

namespace modeller {
namespace {

constexpr double kAutomaticShare = 0.01;
constexpr double kSmallestStep = 1e-8;

}  // namespace

bool StlKindHasProps(std::int32_t kind) {
  return kind >= 0 && kind < kStlImportKindCount && kind != stl_kind::kDetailedBoard && kind != stl_kind::kLed;
}

void CStlInfoPageState::ShowPart(const CStlObject& part, const common::CUnitsTable& units, std::int32_t fileUnit,
                                 bool sameKind) {
  kind_ = part.importKind;
  colour_ = part.colour;
  for (int a = 0; a < 3; ++a) {
    automatic_[a] = part.stepMode[a] != 0;
    extent_[a] = part.bounds.IsEmpty()
                     ? 0.0
                     : units.ToSI(kStlLengthCategory, static_cast<std::size_t>(fileUnit), part.bounds.Extent(a), true);
    step_[a] = automatic_[a] ? kAutomaticShare * extent_[a] : part.step[a];
  }
  editEnabled_ = sameKind && StlKindHasProps(kind_);
}

void CStlInfoPageState::SetAutomatic(int axis, bool automatic) {
  automatic_[axis] = automatic;
  if (automatic) step_[axis] = kAutomaticShare * extent_[axis];
}

void CStlInfoPageState::SetKind(std::int32_t kind) {
  if (kind < 0 || kind >= kStlImportKindCount) return;
  kind_ = kind;
  editEnabled_ = StlKindHasProps(kind_);
}

Check CStlInfoPageState::Validate(const common::CUnitsTable& units) const {
  if (!ResolutionEnabled()) return std::nullopt;
  for (int a = 0; a < 3; ++a) {
    if (automatic_[a]) continue;
    if (Check refused = ValidateAbove(step_[a], kSmallestStep, {&units, kStlLengthCategory, kStlStepEdit + a}))
      return refused;
  }
  return std::nullopt;
}

Check CStlInfoPageState::StorePart(CStlObject& part, const common::CUnitsTable& units) const {
  if (Check refused = Validate(units)) return refused;
  part.importKind = kind_;
  part.colour = colour_;
  for (int a = 0; a < 3; ++a) {
    part.stepMode[a] = automatic_[a] ? 1 : 0;
    if (!automatic_[a]) part.step[a] = step_[a];
  }
  return std::nullopt;
}

}  // namespace modeller
