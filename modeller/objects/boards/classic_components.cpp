#include "modeller/objects/boards/classic_components.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/units/number_text.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/boards/classic_board_model.hpp"

namespace modeller {

const ClassInfo CPcbComp_Box::kClass =
    common::ClassOf<CPcbComp_Box>("CPcbComp_Box", &common::CObjBase::kClass, CPcbComp_Box::kSchema);
const ClassInfo CPcbCompInterface::kClass{"CPcbCompInterface", nullptr, 1, false, &common::MakeNew<CPcbCompInterface>};
const ClassInfo CPcbCompInstance::kClass =
    common::ClassOf<CPcbCompInstance>("CPcbCompInstance", nullptr, CPcbCompInstance::kSchema);
const ClassInfo CPcbCompsContainer::kClass{"CPcbCompsContainer", nullptr, 1, false,
                                           &common::MakeNew<CPcbCompsContainer>};

CPcbComp_Box::CPcbComp_Box(const CPcbComp_Box& o)
    : Record(o),
      name(o.name),
      type(o.type),
      body(o.body),
      power(o.power),
      k{o.k[0], o.k[1], o.k[2]},
      isotropic(o.isotropic),
      junctionToCase(o.junctionToCase),
      caseToBoard(o.caseToBoard),
      visual(o.visual ? o.visual->Clone() : nullptr),
      emissivity(o.emissivity),
      emissivityOn(o.emissivityOn) {}

void CPcbComp_Box::Reset() {
  name.clear();
  type = kSolidBlock;
  body = TBox3D{0.0, 0.0, 0.0, 0.005, 0.005, 0.005};
  power = junctionToCase = caseToBoard = 0.0;
  k[0] = k[1] = k[2] = kBoardDefaultConductivity;
  isotropic = 1;
  visual = Ref<common::CVisualProps>(CreateVisualProps(GetGeomKind(), GetPropsKind(), nullptr));
  emissivity = 0.9;
  emissivityOn = 1;
}

std::int32_t CPcbComp_Box::GetGeomKind() const {
  if (type == kPlate) return kGeomRect;
  return type >= 3 && type <= 5 ? kGeomCylinder : kGeomBox;
}

std::int32_t CPcbComp_Box::GetPropsKind() const {
  if (type == kPlate) return kPropsPLT;
  return type == kHeatSource ? kPropsHS3 : kPropsSBL;
}

bool CPcbComp_Box::IsEqual(const CPcbComp_Box& o) const {
  return name == o.name && type == o.type && body.xmin == o.body.xmin && body.ymin == o.body.ymin &&
         body.zmin == o.body.zmin && body.xmax == o.body.xmax && body.ymax == o.body.ymax && body.zmax == o.body.zmax &&
         power == o.power && k[0] == o.k[0] && k[1] == o.k[1] && k[2] == o.k[2] && junctionToCase == o.junctionToCase &&
         caseToBoard == o.caseToBoard && emissivity == o.emissivity && emissivityOn == o.emissivityOn;
}

void CPcbComp_Box::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeString(name);
    ar.writeI32(type);
    for (double v : {body.xmin, body.ymin, body.zmin, body.xmax, body.ymax, body.zmax}) ar.writeF64(v);
    ar.writeF64(power);
    ar.writeI32(isotropic);
    ar.writeF64(k[0]);
    if (isotropic == 0) {
      ar.writeF64(k[1]);
      ar.writeF64(k[2]);
    }
    ar.writeF64(junctionToCase);
    ar.writeF64(caseToBoard);
    ar.writeObject(visual.get());
    ar.writeF64(emissivity);
    ar.writeI32(emissivityOn);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  name = ar.readString();
  type = ar.readI32();
  for (double* v : {&body.xmin, &body.ymin, &body.zmin, &body.xmax, &body.ymax, &body.zmax}) *v = ar.readF64();
  power = ar.readF64();
  isotropic = ar.readI32();
  k[0] = ar.readF64();
  if (isotropic == 0) {
    k[1] = ar.readF64();
    k[2] = ar.readF64();
  } else {
    k[1] = k[2] = k[0];
  }
  junctionToCase = ar.readF64();
  caseToBoard = ar.readF64();
  emissivity = 0.9;
  emissivityOn = 1;
  if (schema >= 3) {
    ReadCounted(ar, visual);
    emissivity = ar.readF64();
    emissivityOn = ar.readI32();
    return;
  }
  Ref<common::CVisualProps> templ;
  if (schema >= 1) ReadCounted(ar, templ);
  visual = Ref<common::CVisualProps>(CreateVisualProps(GetGeomKind(), GetPropsKind(), templ.get()));
  if (schema == 2) {
    emissivity = ar.readF64();
    emissivityOn = ar.readI32();
  }
}

void CPcbCompInterface::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(gapType);
    ar.writeF64(gapHeight);
    ar.writeF64(gapConductivity);
    return;
  }
  gapType = ar.readI32();
  gapHeight = ar.readF64();
  gapConductivity = ar.readF64();
}

CPcbCompInstance::CPcbCompInstance(const CPcbCompInstance& o)
    : Record(o),
      name(o.name),
      x(o.x),
      y(o.y),
      rotation(o.rotation),
      side(o.side),
      powerOverride(o.powerOverride),
      ownPower(o.ownPower),
      gap(o.gap ? std::make_unique<CPcbCompInterface>(*o.gap) : nullptr),
      component(o.component),
      visual(o.visual ? o.visual->Clone() : nullptr) {}

double CPcbCompInstance::GetPower() const {
  if (powerOverride != 0 || !component) return ownPower;
  return component->power;
}

void CPcbCompInstance::Clear(CPcbComp_Box* type) {
  name.clear();
  component.reset(nullptr);
  gap.reset();
  x = y = 0.0;
  rotation = side = 0;
  ownPower = 0.0;
  powerOverride = type == nullptr ? 1 : 0;
  component = Ref<CPcbComp_Box>(type);
  gap = std::make_unique<CPcbCompInterface>();
  gap->SetDefaults();
  if (type != nullptr && type->visual) visual = Ref<common::CVisualProps>(type->visual->Clone());
}

void CPcbCompInstance::BindToContainer(CPcbCompsContainer& container) {
  if (!component) return;
  const std::int32_t equal = container.FindEqual(*component);
  if (equal >= 0) {
    component = Ref<CPcbComp_Box>(container.GetAt(equal));
    return;
  }
  const CPcbCompNameChecker checker(&container, component.get());
  component->name =
      common::MakeUniqueName(component->name, [&](const std::string& n) { return checker.IsFree(n); }, "-%d", 0).first;
  container.InsertNear(component.get(), nullptr, false);
}

void CPcbCompInstance::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeString(name);
    ar.writeF64(x);
    ar.writeF64(y);
    ar.writeI32(rotation);
    ar.writeI32(side);
    ar.writeI32(powerOverride);
    ar.writeF64(ownPower);
    ar.writeObject(gap.get());
    ar.writeObject(component.get());
    ar.writeObject(visual.get());
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  name.clear();
  component.reset(nullptr);
  gap.reset();
  name = ar.readString();
  x = ar.readF64();
  y = ar.readF64();
  rotation = ar.readI32();
  // The build turns by these quarter turns: anything else is not a board file.
  if (rotation < 0 || rotation > 3) ar.fail(common::ArchiveCause::Generic, "a placed component turned outside 0 to 3");
  side = ar.readI32();
  powerOverride = ar.readI32();
  ownPower = ar.readF64();
  gap = ReadOwned<CPcbCompInterface>(ar);
  ReadCounted(ar, component);
  if (!gap || !component) ar.fail(common::ArchiveCause::Generic, "a placed component without its type or gap");
  Ref<common::CVisualProps> stored;
  if (schema >= 2) ReadCounted(ar, stored);
  if (schema >= 3)
    visual = stored;
  else
    visual = Ref<common::CVisualProps>(CreateVisualProps(component->GetGeomKind(), component->GetPropsKind(), stored.get()));
  if (!visual) visual = Ref<common::CVisualProps>(new common::CVisualProps);
}

std::int32_t CPcbCompsContainer::FindEqual(const CPcbComp_Box& type) const {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i]->IsEqual(type)) return static_cast<std::int32_t>(i);
  return -1;
}

bool CPcbCompsContainer::InsertNear(CPcbComp_Box* type, const CPcbComp_Box* anchor, bool before) {
  if (type == nullptr) return false;
  if (anchor == nullptr) {
    entries.insert(before ? entries.begin() : entries.end(), Ref<CPcbComp_Box>(type));
    return true;
  }
  for (auto it = entries.begin(); it != entries.end(); ++it)
    if (it->get() == anchor) {
      entries.insert(before ? it : it + 1, Ref<CPcbComp_Box>(type));
      return true;
    }
  return false;
}

void CPcbCompsContainer::Remove(const CPcbComp_Box* type) {
  for (auto it = entries.begin(); it != entries.end(); ++it)
    if (it->get() == type) {
      entries.erase(it);
      return;
    }
}

void CPcbCompsContainer::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(GetCount());
    for (const auto& e : entries) ar.writeObject(e.get());
    return;
  }
  RemoveAll();
  const std::int32_t n = ar.readI32();
  if (n < 0) ar.fail(common::ArchiveCause::Generic, "a negative count of component types");
  ar.checkCount(static_cast<std::uint64_t>(n), 2);
  for (std::int32_t i = 0; i < n; ++i) {
    Ref<CPcbComp_Box> type;
    ReadCounted(ar, type);
    if (!type) ar.fail(common::ArchiveCause::Generic, "an empty entry among the component types");
    entries.push_back(type);
  }
}

bool CPcbCompNameChecker::IsFree(const std::string& name) const {
  if (container_ == nullptr) return true;
  for (const auto& e : container_->entries)
    if (e.get() != named_ && e->name == name) return false;
  return true;
}

bool CPcbCompInstNameChecker::IsFree(const std::string& name) const {
  if (list_ == nullptr) return true;
  for (const auto& e : *list_)
    if (e.get() != named_ && e->name == name) return false;
  return true;
}

}  // namespace modeller
