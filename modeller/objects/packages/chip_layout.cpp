#include "modeller/objects/packages/chip_layout.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/packages/package_materials.hpp"

namespace modeller {

namespace chip_ranges {
// The package's stored sizes (m) and properties, each with its range.
constexpr double kL = common::kMaxModelLength;
constexpr common::ValueRange
    kSizeY{"Size y", 0, kL},
    kSizeX{"Size x", 0, kL},
    kSizeZ{"Size z", 0, kL},
    kOldConductivity{"Conductivity", 0, 1e7};
}  // namespace chip_ranges


using common::ArchiveCause;

namespace {

constexpr std::int32_t kKindNameIds[6] = {4922, 4907, 4914, 4915, 4921, 5046};
constexpr double kNoSideResistance = 1e10;
}  // namespace

const ClassInfo CChipObjLayout::kClass =
    common::ClassOf<CChipObjLayout>("CChipObjLayout", &CObjLayout::kClass, CChipObjLayout::kSchema);

std::int32_t GetPackageKindNameId(std::int32_t kind) { return kind >= 0 && kind < 6 ? kKindNameIds[kind] : 4922; }

CChipObjLayout::CChipObjLayout(const CChipObjLayout& o)
    : Record(o),
      name(o.name),
      sizeX(o.sizeX),
      sizeY(o.sizeY),
      sizeZ(o.sizeZ),
      modelMode(o.modelMode),
      compactType(o.compactType),
      freeConvection(o.freeConvection),
      heatSink(o.heatSink) {
  compactModel.CopyResults(o.compactModel);
}

void CChipObjLayout::SetDefaults(IModelDocument*) {
  sizeX = sizeY = 0.04;
  sizeZ = 0.003;
  modelMode = kDetailed;
  compactType = kVornholt2RPlus;
  freeConvection = heatSink = 0;
}

void CChipObjLayout::SetDefaultsSized(IModelDocument* document, double x, double y, double z) {
  SetDefaults(document);
  sizeX = x;
  sizeY = y;
  sizeZ = z;
}

void CChipObjLayout::GetMinSize(const IModelDocument* document, double out[3]) const {
  out[0] = out[1] = out[2] = GetModelTolerance(document);
}

bool CChipObjLayout::GetExtent(double& x, double& y, double& z) const {
  double m[3];
  GetMinSize(nullptr, m);
  x = m[0];
  y = m[1];
  z = m[2];
  return true;
}

bool CChipObjLayout::IsSizeValid(int axis, const IModelDocument* document) const {
  double m[3];
  GetMinSize(document, m);
  const double size[3] = {sizeX, sizeY, sizeZ};
  return axis >= 0 && axis < 3 && !(size[axis] < m[axis]);
}

void CChipObjLayout::SetNameAndSize(const std::string& text, double size_y, double size_x, double size_z) {
  name = text;
  sizeY = size_y;
  sizeX = size_x;
  sizeZ = size_z;
  modelMode = kDetailed;
  heatSink = 0;
  compactType = kVornholt2RPlus;
  freeConvection = 0;
}

bool CChipObjLayout::IsEqualBase(const CChipObjLayout& o) const {
  return name == o.name && sizeX == o.sizeX && sizeY == o.sizeY && sizeZ == o.sizeZ && modelMode == o.modelMode &&
         compactType == o.compactType && freeConvection == o.freeConvection && heatSink == o.heatSink &&
         compactModel.IsEqual(o.compactModel);
}

bool CChipObjLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CChipObjLayout*>(&other);
  return o != nullptr && IsEqualBase(*o);
}

void CChipObjLayout::SerializeChipPart(Archive& ar, std::uint32_t schema) {
  SerializeBaseTag(ar);
  if (ar.isStoring()) {
    ar.writeString(name);
    ar.writeF64(sizeY);
    ar.writeF64(sizeX);
    ar.writeF64(sizeZ);
    ar.writeI32(modelMode);
    ar.writeI32(compactType);
    ar.writeI32(freeConvection);
    ar.writeI32(heatSink);
    compactModel.Serialize(ar);
    return;
  }
  name = ar.readString();
  sizeY = common::ReadInRange(ar, chip_ranges::kSizeY);
  sizeX = common::ReadInRange(ar, chip_ranges::kSizeX);
  sizeZ = common::ReadInRange(ar, chip_ranges::kSizeZ);
  modelMode = ar.readI32();
  compactType = schema >= 2 ? ar.readI32() : kVornholt2RPlus;
  freeConvection = ar.readI32();
  heatSink = ar.readI32();
  if (schema >= 1)
    compactModel.Serialize(ar);
  else
    compactModel = CCompactModel();
}

void CChipObjLayout::serialize(Archive& ar) {
  SerializeChipPart(ar, ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema);
}

void CChipObjLayout::SerializeChipBase(Archive& ar) {
  if (ar.isStoring()) {
    common::WriteClassTag(ar, kClass);
    SerializeChipPart(ar, kSchema);
    return;
  }
  const Archive::ClassTag tag = common::ReadClassTag(ar, kClass);
  if (tag.info != &kClass)
    ar.fail(ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CChipObjLayout\" belongs");
  if (tag.schema > kSchema)
    ar.fail(ArchiveCause::BadSchema, "a package layout base of schema " + std::to_string(tag.schema));
  SerializeChipPart(ar, tag.schema);
}

void CheckPartCount(Archive& ar, std::int32_t count, const char* what) {
  if (count > kMostPackageParts) ar.fail(ArchiveCause::Generic, "a package of " + std::to_string(count) + " " + what);
}

Ref<CChipObjLayout> ReadChipObjLayout(Archive& ar) {
  Ref<CChipObjLayout> layout;
  ReadCounted(ar, layout);
  if (!layout) ar.fail(ArchiveCause::BadClass, "no package layout");
  return layout;
}

Ref<CModelProps> CreatePackageProps(IModelDocument* document, std::int32_t kind, std::int32_t row) {
  Ref<CModelProps> set(CreateModelProps(kind));
  if (!set) return set;
  if (document != nullptr) set->InitForDocument(*document);
  const PackageMaterial& m = GetPackageMaterial(row);
  if (auto* block = dynamic_cast<CProps_SBL*>(set.get())) {  // a package's part takes its material as a block
    block->conductivityCurve = CDependentPropImpl(m.conductivity);
    std::fill(block->conductivity, block->conductivity + 3, m.conductivity);
    block->density = CDependentPropImpl(m.density);
    block->heatCapacity = CDependentPropImpl(m.specificHeat);
  } else if (auto* plate = dynamic_cast<CProps_PLT*>(set.get())) {  // or as a plate layer
    std::fill(plate->conductivity, plate->conductivity + 3, m.conductivity);
  }
  return set;
}

void SetPlateLayerProps(CModelProps* set, double thickness, double conductivity, double emissivity) {
  auto* plate = dynamic_cast<CProps_PLT*>(set);  // a package's plate layer
  if (plate == nullptr) return;
  plate->thickness = thickness;
  std::fill(plate->conductivity, plate->conductivity + 3, conductivity);
  plate->emissivityPlus = plate->emissivityMinus = emissivity;
}

Ref<CModelProps> NewPlateLayer(IModelDocument* document, double thickness, double conductivity) {
  Ref<CModelProps> set(CreateModelProps(kPropsPLT));
  if (document != nullptr) set->InitForDocument(*document);
  SetPlateLayerProps(set.get(), thickness, conductivity, 0.9);
  return set;
}

double ConductivityX(const CModelProps* set) {
  // The part's in-plane conductivity: block.
  if (const auto* block = dynamic_cast<const CProps_SBL*>(set)) return block->conductivity[0];
  if (const auto* plate = dynamic_cast<const CProps_PLT*>(set)) return plate->conductivity[0];  // or plate
  return 0.0;
}

double DependentConductivity(const CModelProps* set) {
  const auto* block = dynamic_cast<const CProps_SBL*>(set);  // the block's conductivity curve
  return block != nullptr ? DependentValueAtZero(block->conductivityCurve) : 0.0;
}

bool IsThermallyActive(const CModelProps* set) {
  const auto* block = dynamic_cast<const CProps_SBL*>(set);  // a conducting block's own rule
  return block != nullptr && block->blockType == CProps_SBL::kConducting &&
         (block->conductivityCurve.IsDependent() || !block->IsConductivityZero());
}

Ref<CModelProps> CloneWithConductivity(const CModelProps* set, double k) {
  Ref<CModelProps> copy(set != nullptr ? set->Clone() : CreateModelProps(kPropsSBL));
  // The copied block's conductivity.
  if (auto* block = dynamic_cast<CProps_SBL*>(copy.get())) std::fill(block->conductivity, block->conductivity + 3, k);
  return copy;
}

bool SmallBodyRadiates(const CModelProps* body, double threshold, double largest_size) {
  auto* set = const_cast<CModelProps*>(body);
  return set != nullptr && threshold > largest_size && HasSurfaceProp(set) && IsThermallyActive(set);
}

void ReadOldDiePower(Archive& ar, std::uint32_t schema, const CDependentPropImpl& old, CModelProps* die) {
  CDependentPropObjImpl current;
  bool transient = old.IsDependent();
  if (schema >= 1) {
    current.ReadArchive(ar);
    transient = ar.readU8() != 0;
  } else {
    current.SetValue(old.GetIndependentValue());
  }
  auto* block = dynamic_cast<CProps_SBL*>(die);  // an old die's power lives in its block's source
  if (block == nullptr) return;
  CProps_HSx& heat = *block->heatSource;
  heat.timePower = old;
  heat.tempPower = current;
  heat.powerMode = transient ? CProps_HSx::kTime : CProps_HSx::kConstant;
}

void SetOldConductivity(CModelProps* set, double k, bool all_axes) {
  if (auto* block = dynamic_cast<CProps_SBL*>(set))  // an old file's block conductivity
    std::fill(block->conductivity, block->conductivity + (all_axes ? 3 : 1), k);
}

void AddLayoutBox(CParametricObj* owner, CGroupObj* group, CModelProps* set, const double at[3], const double size[3],
                  const std::string& name) {
  const std::int32_t shape = set != nullptr && set->GetKind() == kPropsPLT ? kGeomRect : kGeomBox;
  Ref<CCompObj> part(CreateCompObjWithProps(set, shape, false));
  part->Release();  // the creator's reference passes to the holder
  part->SetSize(size);
  part->SetName(name);
  CTransform t;
  t.Trans = {at[0], at[1], at[2]};
  part->SetTransform(t);
  part->SetFlags(kGeneratedPartFlag, 0);
  if (group != nullptr)
    group->AddChild(part.get());
  else if (owner != nullptr)
    owner->AppendChild(part.get());
}

PackagePartSink::PackagePartSink(CChipObjLayout& layout, CParametricObj& owner) : layout_(layout), owner_(owner) {}

void PackagePartSink::Add(CModelProps* set, const std::string& name, const double at[3], const double size[3],
                          const double k[3], std::int32_t kind, double power_fraction, CGroupObj* group) {
  if (Detailed())
    AddLayoutBox(&owner_, group, set, at, size, name);
  else if (Listing())
    layout_.compactModel.AddSolid(at, size, k, kind, power_fraction);
}

void PackagePartSink::Add(CModelProps* set, const std::string& name, const double at[3], const double size[3], double k,
                          std::int32_t kind, double power_fraction, CGroupObj* group) {
  const double ks[3] = {k, k, k};
  Add(set, name, at, size, ks, kind, power_fraction, group);
}

void BuildResistorBlock(CChipObjLayout& layout, CParametricObj& owner, const CModelProps* mold, const CModelProps* die,
                        double side_resistance) {
  if (layout.compactType != CChipObjLayout::kCustom2R)
    layout.compactModel.Solve(layout.compactType, layout.heatSink != 0, layout.freeConvection != 0,
                              TessarContextFor(owner), owner.GetName());
  IModelDocument* document = owner.GetDocument();
  Ref<CModelProps> set(CreateModelProps(kPropsRES));
  if (document != nullptr) set->InitForDocument(*document);
  auto* resistor = static_cast<CProps_RES*>(set.get());
  if (const auto* m = dynamic_cast<const CProps_SBL*>(mold)) {  // the mold block's values
    resistor->emissivity = m->emissivity;
    resistor->initialTemperature = m->initialTemperature;
  }
  resistor->resistorModel = 3;
  resistor->rJunctionCase = layout.compactModel.Rjc;
  resistor->rJunctionBoard = layout.compactModel.Rjb;
  // The die block's source.
  if (const auto* d = dynamic_cast<const CProps_SBL*>(die)) resistor->heatSource->CopyFrom(*d->heatSource);
  switch (layout.compactType) {
    case CChipObjLayout::kVornholt14R:
      resistor->componentType = 4;
      break;
    case CChipObjLayout::kVornholt2RPlus:
      resistor->componentType = 3;
      break;
    default:
      resistor->componentType = 5;
      break;
  }
  resistor->rJunctionSide = layout.compactType == CChipObjLayout::kVornholt14R ? side_resistance : kNoSideResistance;
  const double origin[3] = {0, 0, 0}, size[3] = {layout.sizeX, layout.sizeY, layout.sizeZ};
  AddLayoutBox(&owner, nullptr, set.get(), origin, size, owner.GetName());
}

}  // namespace modeller
