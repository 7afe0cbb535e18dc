#include "modeller/objects/packages/delphi_layout.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/objects/packages/package_materials.hpp"
#include "modeller/objects/packages/package_texts.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace delphi_ranges {
// The compact model's stored values, each with its range.
constexpr common::ValueRange kAux{"Auxiliary value", -1e30, 1e30},
    kInitialTemperature{"Initial temperature", 0, 1e5}, kResistance{"Resistance", 0, 1e12};
}  // namespace delphi_ranges

namespace {
constexpr std::int32_t kNodeNameIds[kDelphiNodeCount] = {4931, 4918, 4920, 4923, 4925, 4927, 4929};
// One record is two int32 and a double.
constexpr std::uint64_t kResistorBytes = 16;
}  // namespace

const ClassInfo CChipObjLayout_DEL::kClass =
    common::ClassOf<CChipObjLayout_DEL>("CChipObjLayout_DEL", &CChipObjLayout::kClass, kSchema);

std::string DelphiNodeName(std::int32_t node) {
  return PackageText(node >= 0 && node < kDelphiNodeCount ? kNodeNameIds[node] : kNodeNameIds[0]);
}

CChipObjLayout_DEL::CChipObjLayout_DEL() : bodyProps(CreateModelProps(kPropsSBL)) {}

CChipObjLayout_DEL::CChipObjLayout_DEL(const CChipObjLayout_DEL& o)
    : Record(o),
      auxValues(o.auxValues),
      auxValue5(o.auxValue5),
      initialTemperature(o.initialTemperature),
      power(o.power),
      objectPower(o.objectPower),
      objectPowerFlag(o.objectPowerFlag),
      network(o.network),
      bodyProps(CloneSet(o.bodyProps.get())) {}

void CChipObjLayout_DEL::SetDefaults(IModelDocument* document) {
  CChipObjLayout::SetDefaults(document);
  sizeX = sizeY = 0.027;
  sizeZ = 0.003;
  auxValues = {0.012, 0.012, 0.001, 0.001};
  auxValue5 = 0.9;
  initialTemperature = 293.15;
  power = CDependentPropImpl(0.0);
  objectPower = CDependentPropObjImpl();
  objectPowerFlag = false;
  bodyProps = CreatePackageProps(document, kPropsSBL, kCopperRow);
}

void CChipObjLayout_DEL::SetFromLibraryData(const std::string& text, double width_mm, double length_mm,
                                            double thickness_mm, std::vector<TNetworkResistor> resistors) {
  SetDefaults(nullptr);
  name = text;
  sizeX = width_mm * 0.001;
  sizeY = length_mm * 0.001;
  sizeZ = thickness_mm * 0.001;
  network = std::move(resistors);
}

void CChipObjLayout_DEL::BuildChildren(CParametricObj& owner) {
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  if (modelMode == kDetailed) {
    Ref<CModelProps> set(CreateModelProps(kPropsRNT));
    if (IModelDocument* document = owner.GetDocument()) set->InitForDocument(*document);
    auto* rnt = static_cast<CProps_RNT*>(set.get());
    rnt->resistors = network;
    rnt->power.Assign(power);
    rnt->objectPower.Assign(objectPower);
    rnt->useObjectPower = objectPowerFlag ? 1 : 0;
    const double origin[3] = {0, 0, 0}, size[3] = {sizeX, sizeY, sizeZ};
    AddLayoutBox(&owner, nullptr, set.get(), origin, size, PackageText(package_text::kNetwork));
  }
  states.Restore(true);
  owner.SetFlags(kNoDisassembleFlag, 0);
}

bool CChipObjLayout_DEL::IsEmissivityUpdateNeeded(double threshold) const {
  return SmallBodyRadiates(bodyProps.get(), threshold, std::max({sizeX, sizeY, sizeZ}));
}

void CChipObjLayout_DEL::UpdateEmissivity(double threshold) {
  if (IsEmissivityUpdateNeeded(threshold)) bodyProps->DisableRadiation();
}

void CChipObjLayout_DEL::GetMinSize(const IModelDocument* document, double out[3]) const {
  out[0] = out[1] = out[2] = 3 * GetModelTolerance(document);
}

bool CChipObjLayout_DEL::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CChipObjLayout_DEL*>(&other);
  return o != nullptr && IsEqualBase(*o) && auxValues == o->auxValues && auxValue5 == o->auxValue5 &&
         initialTemperature == o->initialTemperature && power.IsEqual(o->power) &&
         objectPower.IsEqual(o->objectPower) && objectPowerFlag == o->objectPowerFlag && network == o->network &&
         SameSets(bodyProps.get(), o->bodyProps.get());
}

void CChipObjLayout_DEL::serialize(Archive& ar) {
  const std::uint32_t schema = ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema;
  SerializeChipBase(ar);
  if (ar.isStoring()) {
    for (double v : auxValues) ar.writeF64(v);
    ar.writeObject(bodyProps.get());
    ar.writeF64(auxValue5);
    ar.writeF64(initialTemperature);
    power.WriteArchive(ar);
    ar.writeI32(static_cast<std::int32_t>(network.size()));
    for (const TNetworkResistor& r : network) {
      ar.writeI32(r.node1);
      ar.writeI32(r.node2);
      ar.writeF64(r.resistance);
    }
    objectPower.WriteArchive(ar);
    ar.writeU8(objectPowerFlag ? 1 : 0);
    return;
  }
  for (double& v : auxValues) v = common::ReadInRange(ar, delphi_ranges::kAux);
  ReadCounted(ar, bodyProps);
  auxValue5 = common::ReadInRange(ar, delphi_ranges::kAux);
  initialTemperature = common::ReadInRange(ar, delphi_ranges::kInitialTemperature);
  power.ReadArchive(ar);
  RequireArgumentsInOrder(ar, "Power (table)", power);
  const std::int32_t count = ar.readI32();
  if (count < 0) ar.fail(common::ArchiveCause::Generic, "a resistor network of " + std::to_string(count) + " records");
  // The count is checked against the bytes left before anything is allocated.
  ar.checkCount(static_cast<std::uint64_t>(count), kResistorBytes);
  network.assign(static_cast<std::size_t>(count), TNetworkResistor{});
  for (TNetworkResistor& r : network) {
    r.node1 = ar.readI32();
    r.node2 = ar.readI32();
    r.resistance = common::ReadInRange(ar, delphi_ranges::kResistance);
  }
  if (schema >= 1) {
    objectPower.ReadArchive(ar);
    objectPowerFlag = ar.readU8() != 0;
  } else {
    objectPower = CDependentPropObjImpl();
    objectPower.SetValue(power.GetIndependentValue());
    objectPowerFlag = power.IsDependent();
  }
}

}  // namespace modeller
