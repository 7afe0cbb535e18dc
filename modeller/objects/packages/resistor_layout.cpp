#include "modeller/objects/packages/resistor_layout.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

const ClassInfo CChipObjLayout_RES::kClass =
    common::ClassOf<CChipObjLayout_RES>("CChipObjLayout_RES", &CChipObjLayout::kClass, kSchema);

CChipObjLayout_RES::CChipObjLayout_RES(const CChipObjLayout_RES& o)
    : Record(o), resistorProps(CloneSet(o.resistorProps.get())) {}

void CChipObjLayout_RES::SetDefaults(IModelDocument* document) {
  CChipObjLayout::SetDefaults(document);
  resistorProps.reset(CreateModelProps(kPropsRES));
  if (document != nullptr) resistorProps->InitForDocument(*document);
}

void CChipObjLayout_RES::SetFromLibraryData(const std::string& text, double size_y, double size_x, double size_z,
                                            double power, double rjc, double rjb, double rjs, double package_value) {
  SetNameAndSize(text, size_y, size_x, size_z);
  // The package's resistor.
  if (dynamic_cast<CProps_RES*>(resistorProps.get()) == nullptr) resistorProps.reset(CreateModelProps(kPropsRES));
  auto* r = static_cast<CProps_RES*>(resistorProps.get());
  r->heatSource->SetPower(power);
  r->rJunctionCase = rjc;
  r->rJunctionBoard = rjb;
  r->rJunctionSide = rjs;
  r->packageValue = package_value;
  r->resistorModel = 3;
  r->componentType = 5;
}

void CChipObjLayout_RES::BuildChildren(CParametricObj& owner) {
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  // The block shares the layout's set: editing the part edits the package.
  Ref<CCompObj> block(CreateCompObjWithProps(resistorProps.get(), kGeomBox, false));
  block->Release();
  const double size[3] = {sizeX, sizeY, sizeZ};
  block->SetSize(size);
  block->SetName(owner.GetName());
  owner.AppendChild(block.get());
  states.Restore(true);
}

bool CChipObjLayout_RES::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CChipObjLayout_RES*>(&other);
  return o != nullptr && IsEqualBase(*o) && SameSets(resistorProps.get(), o->resistorProps.get());
}

void CChipObjLayout_RES::serialize(Archive& ar) {
  if (ar.isLoading()) common::CheckObjectSchema(ar, kSchema);
  SerializeChipBase(ar);
  if (ar.isStoring())
    ar.writeObject(resistorProps.get());
  else
    ReadCounted(ar, resistorProps);
}

}  // namespace modeller
