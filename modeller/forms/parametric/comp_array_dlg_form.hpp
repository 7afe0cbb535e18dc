// The components array's dialog without a window: the element's type, size and properties, the
// counts, the pitches and the outer dimensions, which follow each other as they are typed (the
// outer size from the pitches, the pitches from the outer size). Edited on a working copy of the
// layout; an array of more than 1000000 elements is refused before anything is rebuilt.
#pragma once

#include <array>
#include <cstdint>

#include "modeller/forms/parametric/layout_copy_form.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {

class CCompArrayObj;
class CCompArrayLayout;

namespace comp_array_controls {
inline constexpr int kName = 10415, kType = 10491, kProperties = 10452;
inline constexpr int kSize[3] = {10368, 10369, 10370};
inline constexpr int kCount[3] = {10416, 10418, 10420};
inline constexpr int kOuter[3] = {10354, 10355, 10356};
inline constexpr int kPitch[3] = {10434, 10435, 10436};
}  // namespace comp_array_controls

// The element types the array offers, by their type number.
struct ArrayElementType {
  const char* name;  // null: the geometry kind's name is shown
  std::int32_t propsKind;
  std::int32_t geomKind;
};
inline constexpr int kArrayElementTypeCount = 8;
const ArrayElementType& GetArrayElementType(int type);
std::string ArrayElementTypeName(int type);

class CCompArrayDlgForm : public CLayoutCopyForm<CCompArrayLayout> {
 public:
  CCompArrayDlgForm(FormHost host, CCompArrayObj& object);

  int ComponentType() const { return type_; }
  // The third size's label: a planar element's is its thickness.
  std::string ThirdSizeLabel() const;

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;

 private:
  // Outer sizes typed: the pitches follow; sizes or pitches typed: the outer sizes (once every
  // field holds a number).
  void FollowTypedLengths(int id);
  bool Planar() const;
  bool HasThirdSize() const;  // not a planar element without a thickness
  bool SizesUsable() const;
  void ComputeOuterDimensions();
  void ComputePitches();
  void ShowLengths(const int (&ids)[3], const double (&values)[3]);

  std::vector<int> typeOfIndex_;  // the combo's sorted items' type numbers
  std::array<Ref<CModelProps>, kArrayElementTypeCount> typeProps_;
  std::int32_t typeIndex_ = 0;
  int type_ = 0;
  double size_[3] = {0, 0, 0}, count_[3] = {1, 1, 1}, pitch_[3] = {0, 0, 0}, outer_[3] = {0, 0, 0};
  bool updating_ = false;
};

}  // namespace modeller
