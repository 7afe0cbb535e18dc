#include "modeller/objects/parametric/comp_array.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/objects/parametric/array_copies.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

constexpr std::int32_t kCountIds = kArrayCountIds, kSizeIds = 56, kPitchIds = kArrayPitchIds;  // x, y, z in turn

}  // namespace

const ClassInfo CCompArrayLayout::kClass =
    common::ClassOf<CCompArrayLayout>("CCompArrayLayout", &CObjLayout::kClass, kSchema);
const ClassInfo CCompArrayObj::kClass =
    common::ClassOf<CCompArrayObj>("CCompArrayObj", &CParametricObj::kClass, kSchema);

CCompArrayLayout::CCompArrayLayout(const CCompArrayLayout& o)
    : CLayoutKind(o),
      elementProps(CloneSet(o.elementProps.get())),
      elementSize{o.elementSize[0], o.elementSize[1], o.elementSize[2]},
      elementGeomKind(o.elementGeomKind),
      countX(o.countX),
      countY(o.countY),
      countZ(o.countZ),
      pitch{o.pitch[0], o.pitch[1], o.pitch[2]},
      oldKindMark(o.oldKindMark) {}

void CCompArrayLayout::SetDefaults(IModelDocument* document) {
  elementProps.reset(CreateModelProps(kPropsSBL));
  if (document != nullptr) elementProps->InitForDocument(*document);
  elementSize[0] = elementSize[1] = 0.01;
  elementSize[2] = 0.004;
  elementGeomKind = kGeomBox;
  countX = countY = 2;
  countZ = 1;
  pitch[0] = pitch[1] = pitch[2] = 0.015;
}

void CCompArrayLayout::BuildChildren(CParametricObj& owner) {
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  if (countX < 1 || countY < 1 || countZ < 1 || !elementProps) return;
  if (IsPlanarPropsKind(elementProps->GetKind())) {
    ScalarView thickness;
    if (elementProps->GetThickness(thickness) && thickness) thickness->Set(elementSize[2]);
  }
  const double origin[3] = {0, 0, 0};
  Ref<CCompObj> templ = MakePart(elementProps.get(), elementGeomKind, "", elementSize, origin);
  templ->SetFlags(0x1000, 0);
  char name[64];
  for (std::int32_t iz = 0; iz < countZ; ++iz)
    for (std::int32_t iy = 0; iy < countY; ++iy)
      for (std::int32_t ix = 0; ix < countX; ++ix) {
        Ref<CNodeObj> copy(templ->Clone());
        std::snprintf(name, sizeof name, "z%d-y%d-x%d", iz + 1, iy + 1, ix + 1);
        copy->SetName(name);
        CTransform t = copy->GetTransform();
        t.Trans = {ix * pitch[0], iy * pitch[1], iz * pitch[2]};
        copy->SetTransform(t);
        owner.AppendChild(copy.get());
      }
  states.Restore(false);
  owner.SetFlags(kNoDisassembleFlag, 0);
}

bool CCompArrayLayout::IsEmissivityUpdateNeeded(double threshold) const {
  return elementProps &&
         threshold > std::max({std::fabs(elementSize[0]), std::fabs(elementSize[1]), std::fabs(elementSize[2])}) &&
         EmissivityUpdateDue(elementProps.get());
}

void CCompArrayLayout::UpdateEmissivity(double threshold) {
  // The copies hold clones of the set: the next rebuild gives them the change.
  if (IsEmissivityUpdateNeeded(threshold)) elementProps->DisableRadiation();
}

bool CCompArrayLayout::GetExtent(double& x, double& y, double& z) const {
  x = countX * elementSize[0];
  y = countY * elementSize[1];
  z = countZ * elementSize[2];
  return true;
}

bool CCompArrayLayout::CanResizeAlong(int axis) const {
  if (axis < 0 || axis > 2) return false;
  return Count(axis) != 1 && pitch[axis] >= 0;
}

bool CCompArrayLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CCompArrayLayout*>(&other);
  return o != nullptr && elementGeomKind == o->elementGeomKind && SameSets(elementProps.get(), o->elementProps.get()) &&
         std::equal(elementSize, elementSize + 3, o->elementSize) && std::equal(pitch, pitch + 3, o->pitch) &&
         countX == o->countX && countY == o->countY && countZ == o->countZ && oldKindMark == o->oldKindMark;
}

void CCompArrayLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBaseTag(ar);
    ar.writeObject(elementProps.get());
    for (double v : elementSize) ar.writeF64(v);
    ar.writeI32(elementGeomKind);
    for (std::int32_t n : {countX, countY, countZ}) ar.writeI32(n);
    for (double v : pitch) ar.writeF64(v);
    ar.writeI32(0);  // a list always written empty
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  if (schema >= 2) SerializeBaseTag(ar);
  ReadCounted(ar, elementProps);
  for (double& v : elementSize) v = ar.readF64();
  if (schema >= 1)
    elementGeomKind = ar.readI32();
  else
    elementGeomKind = elementProps && IsPlanarPropsKind(elementProps->GetKind()) ? kGeomRect : kGeomBox;
  countX = ar.readI32();
  countY = ar.readI32();
  countZ = ar.readI32();
  // Counts are checked before a build makes that many copies.
  if (countX < 0 || countY < 0 || countZ < 0 || ArrayCopiesOf(countX, countY, countZ) > kMaxCopies)
    ar.fail(common::ArchiveCause::Generic, "a components array of " + std::to_string(countX) + " x " +
                                               std::to_string(countY) + " x " + std::to_string(countZ) + " copies");
  for (double& v : pitch) v = ar.readF64();
  constexpr double kL = common::kMaxModelLength;
  common::RequireEachInRange(ar, "",
                             {{{"Element size X", 0, kL}, elementSize[0]},
                              {{"Element size Y", 0, kL}, elementSize[1]},
                              {{"Element size Z", 0, kL}, elementSize[2]},
                              {{"Pitch X", -kL, kL}, pitch[0]},
                              {{"Pitch Y", -kL, kL}, pitch[1]},
                              {{"Pitch Z", -kL, kL}, pitch[2]}});
  if (schema >= 3) {
    const std::uint32_t n = ar.readU32();
    ar.checkCount(n, 4);
    for (std::uint32_t i = 0; i < n; ++i) ar.readI32();
  }
  if (schema <= 3)
    oldKindMark = elementProps && (elementProps->GetKind() == kPropsHS2 || elementProps->GetKind() == kPropsCLP) ? 1 : 0;
}

void CCompArrayObj::serialize(Archive& ar) {
  const std::uint32_t schema = ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema;
  SerializeTaggedParametricPart(ar, *this, ar.isStoring() || schema >= 3, schema);
  if (ar.isLoading() && schema <= 3 && GetLayout() != nullptr) SetFlags(0, node_flags::kSizeLocked);
}

void CCompArrayObj::SetSize(const double size[3]) {
  CCompArrayLayout* layout = Layout();
  if (layout == nullptr) return;
  double minimum[3];
  layout->GetExtent(minimum[0], minimum[1], minimum[2]);
  const std::int32_t counts[3] = {layout->countX, layout->countY, layout->countZ};
  StretchArrayCopies(*this, GetGeneratedCount(), counts, layout->pitch, layout->elementSize, minimum, size);
}

bool CCompArrayObj::IsParamSupported(std::int32_t id) const {
  return (id >= kCountIds && id < kPitchIds + 3) || CParametricObj::IsParamSupported(id);
}

CModelProps* CCompArrayObj::PowerSet() const {
  const CCompArrayLayout* layout = Layout();
  return layout != nullptr ? layout->elementProps.get() : nullptr;
}

std::int32_t CCompArrayObj::GetParam(std::int32_t id, double& out) const {
  const CCompArrayLayout* layout = Layout();
  if (id < kCountIds || id >= kPitchIds + 3) return CParametricObj::GetParam(id, out);
  if (layout == nullptr) return 0;
  const int axis = (id - kCountIds) % 3;
  out = id < kSizeIds ? layout->Count(axis) : id < kPitchIds ? layout->elementSize[axis] : layout->pitch[axis];
  return 1;
}

std::int32_t CCompArrayObj::SetParam(std::int32_t id, double value) {
  CCompArrayLayout* layout = Layout();
  if (id < kCountIds || id >= kPitchIds + 3) return CParametricObj::SetParam(id, value);
  if (layout == nullptr || !(value > 0) || !std::isfinite(value)) return 0;
  const int axis = (id - kCountIds) % 3;
  if (id < kSizeIds) {
    const double whole = std::trunc(value);
    std::int64_t counts[3] = {layout->countX, layout->countY, layout->countZ};
    if (whole < 1 || whole > static_cast<double>(CCompArrayLayout::kMaxCopies)) return 0;
    counts[axis] = static_cast<std::int64_t>(whole);
    if (ArrayCopiesOf(counts[0], counts[1], counts[2]) > CCompArrayLayout::kMaxCopies) return 0;
    layout->Count(axis) = static_cast<std::int32_t>(whole);
  } else if (id < kPitchIds) {
    if (value > std::fabs(layout->pitch[axis])) return 0;
    layout->elementSize[axis] = value;
  } else {
    if (layout->elementSize[axis] > std::fabs(value)) return 0;
    layout->pitch[axis] = value;
  }
  RebuildAfterParamChange();
  return 1;
}

}  // namespace modeller
