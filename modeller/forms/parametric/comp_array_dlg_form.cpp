#include "modeller/forms/parametric/comp_array_dlg_form.hpp"

#include <algorithm>
#include <cmath>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/parametric/array_extent.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/parametric/comp_array.hpp"

namespace modeller {

namespace ca = comp_array_controls;
namespace u = unit_categories;

namespace comp_array_dlg_form {
constexpr ArrayElementType kTypes[kArrayElementTypeCount] = {
    {"Solid Block", kPropsSBL, kGeomBox},   {"Planar Porous Resistance", kPropsPPR, kGeomRect},
    {"Cutout", kPropsCUT, kGeomFlatBox},    {"Gauge", kPropsGAU, kGeomRect},
    {"Contact Resistance", kPropsCTR, kGeomRect}, {"Resistor", kPropsRES, kGeomBox},
    {nullptr, kPropsSBL, kGeomCylinder},    {"Monitor Probe", kPropsMPO, kGeomPoint},
};
constexpr int kCutout = 2;

}  // namespace comp_array_dlg_form

const ArrayElementType& GetArrayElementType(int type) { return comp_array_dlg_form::kTypes[type]; }

std::string ArrayElementTypeName(int type) {
  const ArrayElementType& t = GetArrayElementType(type);
  return t.name != nullptr ? t.name : GetGeomKindName(t.geomKind);
}

CCompArrayDlgForm::CCompArrayDlgForm(FormHost host, CCompArrayObj& object)
    : CLayoutCopyForm(std::move(host), object) {
  AddNameField(ca::kName);
  for (int type = 0; type < kArrayElementTypeCount; ++type) typeOfIndex_.push_back(type);
  std::sort(typeOfIndex_.begin(), typeOfIndex_.end(),
            [](int a, int b) { return ArrayElementTypeName(a) < ArrayElementTypeName(b); });
  std::vector<std::string> names;
  for (int type : typeOfIndex_) names.push_back(ArrayElementTypeName(type));
  AddChoice(ca::kType, &typeIndex_, std::move(names));
  AddButton(ca::kProperties);
  for (int axis = 0; axis < 3; ++axis) {
    AddField(ca::kSize[axis], u::kLength, &size_[axis]);
    AddField(ca::kCount[axis], -1, &count_[axis]);
    AddField(ca::kOuter[axis], u::kLength, &outer_[axis]);
    AddField(ca::kPitch[axis], u::kLength, &pitch_[axis]);
  }
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  SetCaption("Components Array");
}

void CCompArrayDlgForm::OnOpen() {
  working_.Install();
  NameText() = working_.OpeningName();
  const CCompArrayLayout& w = Working();
  // The layout's own set for its type, a new one of its kind for each other type.
  int matched = -1;
  for (int type = 0; type < kArrayElementTypeCount; ++type) {
    const ArrayElementType& t = GetArrayElementType(type);
    if (matched < 0 && w.elementProps && w.elementProps->GetKind() == t.propsKind && w.elementGeomKind == t.geomKind) {
      typeProps_[type] = w.elementProps;
      matched = type;
      continue;
    }
    typeProps_[type].reset(CreateModelProps(t.propsKind));
    if (typeProps_[type] && Host().doc != nullptr) typeProps_[type]->InitForDocument(*Host().doc);
  }
  type_ = matched >= 0 ? matched : typeOfIndex_[0];
  typeIndex_ = static_cast<std::int32_t>(std::find(typeOfIndex_.begin(), typeOfIndex_.end(), type_) - typeOfIndex_.begin());
  for (int axis = 0; axis < 3; ++axis) {
    size_[axis] = w.elementSize[axis];
    count_[axis] = w.Count(axis);
    pitch_[axis] = w.pitch[axis];
  }
  ComputeOuterDimensions();
}

bool CCompArrayDlgForm::Planar() const { return IsPlanarPropsKind(GetArrayElementType(type_).propsKind); }

bool CCompArrayDlgForm::HasThirdSize() const {
  const std::int32_t kind = GetArrayElementType(type_).propsKind;
  return !Planar() || kind == kPropsPPR || kind == kPropsCTR;
}

std::string CCompArrayDlgForm::ThirdSizeLabel() const { return Planar() ? "Thickness :" : "dz :"; }

void CCompArrayDlgForm::AfterLoad() {
  Enable(ca::kSize[2], HasThirdSize());
  const CModelProps* set = typeProps_[type_].get();
  Enable(ca::kProperties, set != nullptr && static_cast<bool>(GetPropsKindForm(set->GetKind())));
}

bool CCompArrayDlgForm::SizesUsable() const {
  if (type_ == comp_array_dlg_form::kCutout) return size_[0] >= 0 && size_[1] >= 0 && size_[2] >= 0;
  return size_[0] > 0 && size_[1] > 0 && (!HasThirdSize() || size_[2] > 0);
}

void CCompArrayDlgForm::ComputeOuterDimensions() {
  const double last = Planar() ? 0.0 : size_[2];
  const double element[3] = {size_[0], size_[1], last};
  for (int axis = 0; axis < 3; ++axis) outer_[axis] = ArrayOuterSize(pitch_[axis], count_[axis], element[axis]);
}

void CCompArrayDlgForm::ComputePitches() {
  const double element[3] = {size_[0], size_[1], Planar() ? 0.0 : size_[2]};
  for (int axis = 0; axis < 3; ++axis) pitch_[axis] = ArrayPitch(outer_[axis], count_[axis], element[axis], pitch_[axis]);
}

void CCompArrayDlgForm::ShowLengths(const int (&ids)[3], const double (&values)[3]) {
  updating_ = true;
  for (int axis = 0; axis < 3; ++axis)
    Controls().FindIn(ids[axis], kDialogItself)->text =
        common::FormatDouble(Host().units->FromSICurrent(u::kLength, values[axis], false));
  updating_ = false;
}

void CCompArrayDlgForm::FollowTypedLengths(int id) {
  if (updating_ || id == ca::kName) return;
  const bool outer = std::find(std::begin(ca::kOuter), std::end(ca::kOuter), id) != std::end(ca::kOuter);
  // Partial input stops here; the values reach the members only when every field holds a number.
  if (Save()) return;
  if (outer) {
    ComputePitches();
    ShowLengths(ca::kPitch, pitch_);
    return;
  }
  if (!SizesUsable()) return;
  ComputeOuterDimensions();
  ShowLengths(ca::kOuter, outer_);
}

PressOutcome CCompArrayDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed()) {
    FollowTypedLengths(id);
    return std::nullopt;
  }
  if (id == ca::kType) {
    typeIndex_ = Controls().FindIn(ca::kType, kDialogItself)->value;
    if (typeIndex_ >= 0 && typeIndex_ < static_cast<std::int32_t>(typeOfIndex_.size())) type_ = typeOfIndex_[typeIndex_];
    AfterLoad();
    FollowTypedLengths(ca::kSize[0]);
    return std::nullopt;
  }
  if (id != ca::kProperties) return PressOutcome::Unknown();
  if (Check refused = Save()) return PressOutcome::Refused(*refused);
  PressOutcome opens = OpenSetWindow(typeProps_[type_].get());
  // The set may change: Cancel then puts the opening layout back and rebuilds.
  if (opens.child) working_.MarkStored();
  return opens;
}

Check CCompArrayDlgForm::Validate() {
  namespace m = form_messages;
  if (type_ == comp_array_dlg_form::kCutout) {
    for (int axis = 0; axis < 3; ++axis)
      if (!(size_[axis] >= 0)) return WarnAndFocus(m::kNotNegative, ca::kSize[axis]);
  } else {
    for (int axis = 0; axis < 3; ++axis)
      if ((axis < 2 || HasThirdSize()) && !(size_[axis] > 0)) return WarnAndFocus(m::kGreaterThanZero, ca::kSize[axis]);
  }
  if (Check r = ValidateArrayCounts(count_, ca::kCount)) return r;
  for (int axis = 0; axis < 3; ++axis)
    if (!(pitch_[axis] > 0)) return WarnAndFocus(m::kGreaterThanZero, ca::kPitch[axis]);
  for (int axis = 0; axis < 3; ++axis) {
    if (axis == 2 && Planar()) continue;  // a planar element has no outer z to hold
    if (Check r = ValidateArrayOuterSize(axis, outer_[axis], count_[axis], size_[axis], Limit(u::kLength, ca::kOuter[axis])))
      return r;
  }
  if (GetArrayElementType(type_).propsKind == kPropsSBL &&
      !(std::min({std::fabs(size_[0]), std::fabs(size_[1]), std::fabs(size_[2])}) < 0.004))
    return Refusal{1589, "At least one component dimension must be less than 4 mm.", ca::kSize[0]};
  return std::nullopt;
}

void CCompArrayDlgForm::StoreProperties() {
  CCompArrayLayout& w = Working();
  w.elementProps = typeProps_[type_];
  w.elementGeomKind = GetArrayElementType(type_).geomKind;
  for (int axis = 0; axis < 3; ++axis) {
    w.elementSize[axis] = size_[axis];
    w.Count(axis) = static_cast<std::int32_t>(count_[axis]);
    w.pitch[axis] = pitch_[axis];
  }
  working_.Store(NameText(), Host().doc);
}

}  // namespace modeller
