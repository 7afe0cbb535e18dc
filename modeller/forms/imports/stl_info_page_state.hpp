// The part page of the import window without its window: what the selected parts become (the
// import kind), their colour and, for the detailed kinds, the approximation step along x, y and z,
// each automatic (1 % of the part's extent) or given. Loaded from the first selected part and
// stored into every selected part; steps and extents in metres.
#pragma once

#include <cstdint>

#include "modeller/forms/frame/refusal.hpp"
#include "modeller/imports/stl/stl_object.hpp"

namespace common {
class CUnitsTable;
}

namespace modeller {

inline constexpr int kStlLengthCategory = 9;
// The page's step edits, one per axis; a refused step focuses its edit.
inline constexpr int kStlStepEdit = 11535;

class CStlInfoPageState {
 public:
  // `fileUnit`: the length unit the parts' coordinates are read in. `sameKind`: whether every
  // selected part has this part's kind ("&Edit..." is offered only then).
  void ShowPart(const CStlObject& part, const common::CUnitsTable& units, std::int32_t fileUnit, bool sameKind);
  // Nothing when the page passes, else why (443 for a given step not above 1e-8).
  Check Validate(const common::CUnitsTable& units) const;
  // The page into the part, unless it is refused (then the part is left as it was). The step of
  // an automatic axis stays what the part held.
  Check StorePart(CStlObject& part, const common::CUnitsTable& units) const;

  // The check box of an axis: checked puts 1 % of the extent into the step.
  void SetAutomatic(int axis, bool automatic);
  void SetKind(std::int32_t kind);
  void SetStep(int axis, double metres) { step_[axis] = metres; }
  void SetColour(std::uint32_t colour) { colour_ = colour; }

  std::int32_t Kind() const { return kind_; }
  std::uint32_t Colour() const { return colour_; }
  double Step(int axis) const { return step_[axis]; }
  double Extent(int axis) const { return extent_[axis]; }
  bool Automatic(int axis) const { return automatic_[axis]; }
  // The detailed kinds alone are approximated by blocks, so only they take steps.
  bool ResolutionEnabled() const { return kind_ >= 0 && kind_ <= stl_kind::kDetailedBoard; }
  bool StepEnabled(int axis) const { return ResolutionEnabled() && !automatic_[axis]; }
  // Whether "&Edit..." may open the kind's property set: one kind among the selection and a kind
  // that has a set (the detailed board and the LED have none).
  bool EditEnabled() const { return editEnabled_; }

 private:
  std::int32_t kind_ = 0;
  std::uint32_t colour_ = 0x808080;
  double step_[3] = {};
  double extent_[3] = {};
  bool automatic_[3] = {true, true, true};
  bool editEnabled_ = false;
};

// Whether a kind has a property set to edit.
bool StlKindHasProps(std::int32_t kind);

}  // namespace modeller
