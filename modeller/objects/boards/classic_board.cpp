#include "modeller/objects/boards/classic_board.hpp"

#include <algorithm>
#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

// A new component of a kind and shape, named, sized and placed; the caller holds the reference.
Ref<CCompObj> NewPart(std::int32_t props_kind, std::int32_t geom_kind, const std::string& name, const double size[3]) {
  Ref<CCompObj> part(CreateCompObj(props_kind, geom_kind));
  part->Release();
  part->SetName(name);
  part->SetSize(size);
  return part;
}

void SetConstantPower(CCompObj& part, double watts) {
  CDependentPropImpl* power = nullptr;
  if (part.GetProps()->GetPower(power) && power != nullptr) power->SetValue(watts);
}

void SetSolid(CCompObj& part, const double k[3], const double* emissivity, const std::int32_t* on) {
  auto* s = dynamic_cast<CProps_SBL*>(part.GetProps());  // the board part's block
  if (s == nullptr) return;
  std::copy_n(k, 3, s->conductivity);
  if (emissivity != nullptr) s->emissivity = *emissivity;
  if (on != nullptr) s->radiationEnabled = *on;
}

void SetPlate(CCompObj& part, const double k[3], double thickness, const double* emissivity, const std::int32_t* on) {
  auto* p = dynamic_cast<CProps_PLT*>(part.GetProps());  // the board part's plate
  if (p == nullptr) return;
  std::copy_n(k, 3, p->conductivity);
  p->thickness = thickness;
  if (emissivity != nullptr) p->emissivityPlus = p->emissivityMinus = *emissivity;
  if (on != nullptr) p->radiationEnabled = *on;
}

// The component child of a placed component, by its type's kind and shape (types 3 to 5 are
// cylinders of the solid-block kind).
Ref<CCompObj> ComponentChild(const CPcbCompInstance& placed, double power) {
  const CPcbComp_Box& t = *placed.component;
  const double size[3] = {t.body.xmax - t.body.xmin, t.body.ymax - t.body.ymin, t.body.zmax - t.body.zmin};
  Ref<CCompObj> child = NewPart(t.GetPropsKind(), t.GetGeomKind(), placed.name, size);
  SetConstantPower(*child, power);
  if (t.GetPropsKind() == kPropsSBL) SetSolid(*child, t.k, &t.emissivity, &t.emissivityOn);
  if (t.GetPropsKind() == kPropsPLT) SetPlate(*child, t.k, t.Height(), &t.emissivity, &t.emissivityOn);
  return child;
}
}  // namespace

const ClassInfo CPcbLayout::kClass =
    common::ClassOf<CPcbLayout>("CPcbLayout", &CObjLayout::kClass, CPcbLayout::kSchema);
const ClassInfo CPcbObj::kClass = common::ClassOf<CPcbObj>("CPcbObj", &CParametricObj::kClass, CPcbObj::kSchema);

CPcbLayout::CPcbLayout(const CPcbLayout& o) : Record(o) {
  if (o.board) board = std::make_unique<CPcbBoard>(*o.board);
  for (const auto& c : o.components) components.push_back(std::make_unique<CPcbCompInstance>(*c));
}

void CPcbLayout::Clear() {
  board.reset();
  components.clear();
}

void CPcbLayout::SetDefaults(IModelDocument*) {
  Clear();
  board = std::make_unique<CPcbBoard>();
  board->SetDefaults(0.1);
}

bool CPcbLayout::IsComplete() const {
  if (!board || !board->geometry || !board->geometry->outline || !board->material) return false;
  return std::all_of(components.begin(), components.end(), [](const auto& c) { return c->gap && c->component; });
}

void CPcbLayout::BindComponents(CPcbCompsContainer& container) {
  for (const auto& c : components) c->BindToContainer(container);
}

void CPcbLayout::BuildChildren(CParametricObj& owner) {
  CChildStateMap states(owner);
  states.SetKeepAppearance(true);
  states.Store();
  owner.ReleaseChildren();
  if (!IsComplete()) return;
  const CPcbBoardGeom& geom = *board->geometry;
  const CPcbBoardProps& material = *board->material;
  const double t = geom.thickness;
  const BoardRect& o = geom.outline->rect;

  Ref<CGroupObj> board_group(new CGroupObj);
  board_group->SetName("Board");
  const double plate_size[3] = {o.xmax - o.xmin, o.ymax - o.ymin, t};
  Ref<CCompObj> plate = NewPart(kPropsSBL, kGeomBox, "Plate", plate_size);
  plate->Transform().Trans = {o.xmin, o.ymin, -t};
  SetConstantPower(*plate, material.power);
  const double k[3] = {material.inPlaneConductivity, material.inPlaneConductivity, material.throughConductivity};
  SetSolid(*plate, k, &material.emissivity, &material.emissivityOn);
  if (material.visual) plate->SetVisualProps(material.visual.get());
  board_group->AddChild(plate.get());
  for (const auto& cut : geom.cutouts) {
    const double size[3] = {cut->rect.xmax - cut->rect.xmin, cut->rect.ymax - cut->rect.ymin, t};
    Ref<CCompObj> hole = NewPart(kPropsCUT, kGeomBox, cut->name, size);
    hole->Transform().Trans = {cut->rect.xmin, cut->rect.ymin, -t};
    board_group->AddChild(hole.get());
  }
  owner.AppendChild(board_group.get());

  Ref<CGroupObj> parts(new CGroupObj);
  parts->SetName("Components");
  for (const auto& placed : components) {
    const CPcbComp_Box& type = *placed->component;
    const CPcbCompInterface& gap = *placed->gap;
    Ref<CCompObj> child = ComponentChild(*placed, placed->GetPower());
    CTransform m;
    const double at[3] = {placed->x, placed->y, 0.0};
    m.TranslateLocal(at);
    if (placed->side == 1) {
      const double down[3] = {0.0, 0.0, -t};
      m.TranslateLocal(down);
      m.RotateQuarterTurns(1, 2);
    }
    m.RotateQuarterTurns(2, placed->rotation);
    double lift = 0.0;
    Ref<CCompObj> gap_part;
    const double footprint[2] = {type.body.xmax - type.body.xmin, type.body.ymax - type.body.ymin};
    const double gap_k[3] = {gap.gapConductivity, gap.gapConductivity, gap.gapConductivity};
    if (type.type == CPcbComp_Box::kHeatSource) {
      // The source sits in the board under its top face.
      lift = -type.Height();
    } else if (gap.gapType == CPcbCompInterface::kAir) {
      lift = gap.gapHeight;
    } else if (gap.gapType == CPcbCompInterface::kSolidBlock) {
      lift = gap.gapHeight;
      const double size[3] = {footprint[0], footprint[1], gap.gapHeight};
      gap_part = NewPart(kPropsSBL, kGeomBox, placed->name + "-gap", size);
      SetSolid(*gap_part, gap_k, nullptr, nullptr);
    } else if (gap.gapType == CPcbCompInterface::kPlate) {
      const double size[3] = {footprint[0], footprint[1], 0.0};
      gap_part = NewPart(kPropsPLT, kGeomRect, placed->name + "-gap", size);
      SetPlate(*gap_part, gap_k, gap.gapHeight, nullptr, nullptr);
    }
    child->SetTransform(m);
    const double offset[3] = {type.body.xmin, type.body.ymin, lift};
    child->Transform().TranslateLocal(offset);
    if (placed->visual) child->SetVisualProps(placed->visual.get());
    parts->AddChild(child.get());
    if (gap_part) {
      gap_part->Transform().Multiply(m);
      const double base[3] = {type.body.xmin, type.body.ymin, 0.0};
      gap_part->Transform().TranslateLocal(base);
      if (material.visual && gap_part->GetVisualProps() != nullptr) gap_part->GetVisualProps()->CopyFrom(*material.visual);
      parts->AddChild(gap_part.get());
    }
  }
  owner.AppendChild(parts.get());
  states.Restore(false);
}

bool CPcbLayout::IsEmissivityUpdateNeeded(double threshold) const {
  if (!board || !board->geometry || !board->material) return false;
  const CPcbBoardGeom& g = *board->geometry;
  const double x2 = g.outline ? g.outline->rect.xmax : 0.0, y2 = g.outline ? g.outline->rect.ymax : 0.0;
  if (threshold > std::max({g.thickness, x2, y2})) return true;
  for (const auto& c : components) {
    if (!c || !c->component) break;
    const TBox3D& b = c->component->body;
    if (threshold > std::max({std::fabs(b.xmax), std::fabs(b.ymax), std::fabs(b.zmax)}) && c->component->emissivityOn != 0)
      return true;
  }
  return false;
}

void CPcbLayout::UpdateEmissivity(double threshold) {
  if (!board || !board->geometry || !board->material) return;
  const CPcbBoardGeom& g = *board->geometry;
  const double x2 = g.outline ? g.outline->rect.xmax : 0.0, y2 = g.outline ? g.outline->rect.ymax : 0.0;
  if (threshold > std::max({g.thickness, x2, y2})) board->material->emissivityOn = 0;
  for (const auto& c : components) {
    if (!c || !c->component) break;
    const TBox3D& b = c->component->body;
    // The type is shared: every component of it stops radiating.
    if (threshold > std::max({std::fabs(b.xmax), std::fabs(b.ymax), std::fabs(b.zmax)}) && c->component->emissivityOn != 0)
      c->component->emissivityOn = 0;
  }
}

void CPcbLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBaseTag(ar);
    ar.writeObject(board.get());
    ar.writeI32(static_cast<std::int32_t>(components.size()));
    for (const auto& c : components) ar.writeObject(c.get());
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  if (schema >= 2) SerializeBaseTag(ar);
  Clear();
  board = ReadOwned<CPcbBoard>(ar);
  ReadOwnedList(ar, components, ar.readI32());
  // The build needs all of these; a file without them is not a board.
  if ((board || !components.empty()) && !IsComplete()) ar.fail(common::ArchiveCause::Generic, "a classic board without its board, outline or material");
}

CPcbObj::CPcbObj() : Record(new CPcbLayout) {}

void CPcbObj::serialize(Archive& ar) {
  const std::uint32_t schema = ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema;
  SerializeTaggedParametricPart(ar, *this, ar.isStoring() || schema > 2, schema);
}

}  // namespace modeller
