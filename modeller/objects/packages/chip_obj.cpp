#include "modeller/objects/packages/chip_obj.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/objects/packages/to_layout.hpp"

namespace modeller {

namespace {
// The archive's factory: a resistor model, whose layout the stored one replaces.
common::Persistent* MakeChipObj() { return new CChipObj(package_kinds::kResistor); }

constexpr ChipParam kChipParams[] = {
    {param_ids::kPositionX, "Position X", false}, {param_ids::kPositionY, "Position Y", false},
    {param_ids::kPositionZ, "Position Z", false}, {param_ids::kSizeX, "Size X", true},
    {param_ids::kSizeY, "Size Y", true},          {param_ids::kSizeZ, "Size Z", true},
    {param_ids::kEnabled, "Enabled", false},      {param_ids::kPower, "Power", false},
};

}  // namespace

CChipObjLayout* NewChipLayout(std::int32_t kind) {
  switch (kind) {
    case package_kinds::kResistor: return new CChipObjLayout_RES;
    case package_kinds::kDelphi: return new CChipObjLayout_DEL;
    case package_kinds::kBga: return new CChipObjLayout_Bga;
    case package_kinds::kDip: return new CChipObjLayout_Dip;
    case package_kinds::kQfp: return new CChipObjLayout_Qfp;
    case package_kinds::kTO: return new CChipObjLayout_TO2;
    default: return nullptr;
  }
}

const ClassInfo CChipObj::kClass{"CChipObj", &CParametricObj::kClass, kSchema, true, &MakeChipObj};

const ChipParam* FindChipParam(std::int32_t id) {
  for (const ChipParam& p : kChipParams)
    if (p.id == id) return &p;
  return nullptr;
}

CChipObj::CChipObj(std::int32_t kind) : Record(NewChipLayout(kind)) { SetFlags(0, node_flags::kSizeLocked); }

CChipObj::CChipObj(CChipObjLayout* layout) : Record(layout) { SetFlags(0, node_flags::kSizeLocked); }

std::int32_t CChipObj::GetPackageKind() const {
  const CChipObjLayout* layout = Layout();
  return layout != nullptr ? layout->GetPackageKind() : -1;
}

void CChipObj::serialize(Archive& ar) {
  if (ar.isLoading()) common::CheckObjectSchema(ar, kSchema);
  SerializeTaggedParametricPart(ar, *this, true, 0);
  // Only package layouts belong to a package: anything else would be read as one later.
  if (ar.isLoading() && GetLayout() != nullptr && Layout() == nullptr)
    ar.fail(common::ArchiveCause::BadClass, "\"" + GetLayout()->runtimeClass().name + "\" in an IC package");
}

bool CChipObj::IsValidSize(const double[3]) const {
  const CChipObjLayout* layout = Layout();
  if (layout == nullptr) return false;
  for (int a = 0; a < 3; ++a)
    if (!layout->IsSizeValid(a, GetDocument())) return false;
  return true;
}

void CChipObj::SetSize(const double size[3]) {
  CChipObjLayout* layout = Layout();
  if (layout == nullptr) return;
  double minimum[3];
  layout->GetMinSize(GetDocument(), minimum);
  double* sizes[3] = {&layout->sizeX, &layout->sizeY, &layout->sizeZ};
  for (int a = 0; a < 3; ++a)
    if (!(size[a] < minimum[a])) *sizes[a] = size[a];
  RebuildAfterParamChange();
}

void CChipObj::GetSize(double size[3]) const {
  const CChipObjLayout* layout = Layout();
  size[0] = layout != nullptr ? layout->sizeX : 0;
  size[1] = layout != nullptr ? layout->sizeY : 0;
  size[2] = layout != nullptr ? layout->sizeZ : 0;
}

std::int32_t CChipObj::GetTypeStringId() const {
  const std::int32_t kind = GetPackageKind();
  return kind >= 0 && kind <= package_kinds::kTO ? GetPackageKindNameId(kind) : -1;
}

bool CChipObj::IsParamSupported(std::int32_t id) const {
  const ChipParam* param = FindChipParam(id);
  if (param == nullptr) return false;
  if (id == param_ids::kEnabled) return CParametricObj::IsParamSupported(id);
  const std::int32_t kind = GetPackageKind();
  if (param->resistorOnly) return kind == package_kinds::kResistor;
  if (id == param_ids::kPower) return kind >= 0 && kind <= package_kinds::kTO;
  return true;
}

std::int32_t CChipObj::GetParam(std::int32_t id, double& out) const {
  if (!IsParamSupported(id)) return 0;
  const CChipObjLayout* layout = Layout();
  if (id == param_ids::kPower) {
    if (const auto* delphi = dynamic_cast<const CChipObjLayout_DEL*>(layout)) {
      out = delphi->power.GetIndependentValue();
      return 1;
    }
    CModelProps* holder = layout->PowerHolder();
    return holder != nullptr ? holder->GetParam(id, out) : 0;
  }
  if (FindChipParam(id)->resistorOnly) {
    double size[3];
    GetSize(size);
    out = size[id - param_ids::kSizeX];
    return 1;
  }
  return CParametricObj::GetParam(id, out);
}

std::int32_t CChipObj::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  if (id != param_ids::kPower || !IsParamSupported(id)) return 0;
  const CChipObjLayout* layout = Layout();
  if (const auto* delphi = dynamic_cast<const CChipObjLayout_DEL*>(layout)) {
    out = delphi->power;
    return 1;
  }
  CModelProps* holder = layout->PowerHolder();
  return holder != nullptr ? holder->GetParamDependent(id, out) : 0;
}

std::int32_t CChipObj::SetParam(std::int32_t id, double value) {
  if (!IsParamSupported(id)) return 0;
  CChipObjLayout* layout = Layout();
  if (id == param_ids::kPower) {
    if (auto* delphi = dynamic_cast<CChipObjLayout_DEL*>(layout)) {
      delphi->power.SetFunction(nullptr);
      delphi->power.SetValue(value);
    } else {
      CModelProps* holder = layout->PowerHolder();
      if (holder == nullptr || holder->SetParam(id, value) == 0) return 0;
    }
    RebuildAfterParamChange();
    return 1;
  }
  if (FindChipParam(id)->resistorOnly) {
    if (!(value > 0) || !std::isfinite(value)) return 0;
    double* sizes[3] = {&layout->sizeX, &layout->sizeY, &layout->sizeZ};
    const int axis = id - param_ids::kSizeX;
    const double before = *sizes[axis];
    *sizes[axis] = value;
    if (!layout->IsSizeValid(axis, GetDocument())) {
      *sizes[axis] = before;
      return 0;
    }
    RebuildAfterParamChange();
    return 1;
  }
  return CParametricObj::SetParam(id, value);
}

std::int32_t CChipObj::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  if (id != param_ids::kPower || !IsParamSupported(id)) return 0;
  CChipObjLayout* layout = Layout();
  if (auto* delphi = dynamic_cast<CChipObjLayout_DEL*>(layout)) {
    delphi->power = value;
  } else {
    CModelProps* holder = layout->PowerHolder();
    if (holder == nullptr || holder->SetParamDependent(id, value) == 0) return 0;
  }
  RebuildAfterParamChange();
  return 1;
}

bool CChipObj::ChildTakesPackageName(const CNodeObj* child) const {
  const CChipObjLayout* layout = Layout();
  if (layout == nullptr || child == nullptr || GetGeneratedCount() != 1) return false;
  return layout->GetPackageKind() == package_kinds::kResistor ||
         (layout->modelMode == CChipObjLayout::kCompact && layout->GetPackageKind() != package_kinds::kDelphi);
}

CProps_RES* CChipObj::ResistorModelProps() {
  auto* layout = dynamic_cast<CChipObjLayout_RES*>(GetLayout());
  return layout != nullptr ? dynamic_cast<CProps_RES*>(layout->resistorProps.get()) : nullptr;  // the package's resistor
}

}  // namespace modeller
