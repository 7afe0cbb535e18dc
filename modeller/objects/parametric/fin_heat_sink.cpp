#include "modeller/objects/parametric/fin_heat_sink.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

constexpr double kAluminiumConductivity = 225.94, kAluminiumDensity = 2698.0, kAluminiumHeatCapacity = 920.5;
constexpr double kAdhesiveConductivity = 1.88;
constexpr std::int32_t kDefaultCellsBetween = 2, kDefaultCellsHeight = 4, kDefaultCellsLength = 5;

Ref<CModelProps> NewMaterial(IModelDocument* document) {
  Ref<CModelProps> set(CreateModelProps(kPropsSBL));
  if (document != nullptr) set->InitForDocument(*document);
  auto* block = static_cast<CProps_SBL*>(set.get());
  block->SetConductivity(kAluminiumConductivity);
  block->density.SetValue(kAluminiumDensity);
  block->heatCapacity.SetValue(kAluminiumHeatCapacity);
  return set;
}

Ref<CModelProps> NewAdhesive(IModelDocument* document) {
  Ref<CModelProps> set(CreateModelProps(kPropsCTR));
  if (document != nullptr) set->InitForDocument(*document);
  auto* contact = static_cast<CProps_CTR*>(set.get());
  contact->contactType = CProps_CTR::kInterface;
  contact->interfaceConductivity = kAdhesiveConductivity;
  return set;
}

std::string PinName(const char* format, std::int32_t r, std::int32_t c) {
  char name[64];
  std::snprintf(name, sizeof name, format, r + 1, c + 1);
  return name;
}

void Place(CNodeObj* node, double x, double y, double z) {
  CTransform t = node->GetTransform();
  t.Trans = {x, y, z};
  node->SetTransform(t);
}
}  // namespace

const ClassInfo CHeatSinkPinsLayout::kClass =
    common::ClassOf<CHeatSinkPinsLayout>("CHeatSinkPinsLayout", &CObjLayout::kClass, kSchema);

CHeatSinkPinsLayout::CHeatSinkPinsLayout(const CHeatSinkPinsLayout& o)
    : CLayoutKind(o),
      baseMaterial(CloneSet(o.baseMaterial.get())),
      finMaterial(CloneSet(o.finMaterial.get())),
      contactProps(CloneSet(o.contactProps.get())),
      baseThickness(o.baseThickness),
      finSize{o.finSize[0], o.finSize[1], o.finSize[2]},
      pinShape(o.pinShape),
      countAcross(o.countAcross),
      countAlong(o.countAlong),
      marginLeft(o.marginLeft),
      marginRight(o.marginRight),
      marginFront(o.marginFront),
      marginBack(o.marginBack),
      offsetAcross(o.offsetAcross),
      offsetAlong(o.offsetAlong),
      sinkType(o.sinkType),
      baseWidth(o.baseWidth),
      baseLength(o.baseLength),
      tapered(o.tapered),
      tipWidth(o.tipWidth),
      fabrication(o.fabrication),
      grooveWidth(o.grooveWidth),
      grooveDepth(o.grooveDepth),
      minCellsBetween(o.minCellsBetween),
      minCellsHeight(o.minCellsHeight),
      minCellsLength(o.minCellsLength),
      converted(o.converted),
      pitchAcross(o.pitchAcross),
      pitchAlong(o.pitchAlong),
      invalid(0),
      useCompactModel(o.useCompactModel) {}

void CHeatSinkPinsLayout::SetDefaults(IModelDocument* document) {
  baseMaterial = NewMaterial(document);
  finMaterial = NewMaterial(document);
  contactProps = NewAdhesive(document);
  minCellsBetween = kDefaultCellsBetween;
  minCellsHeight = kDefaultCellsHeight;
  minCellsLength = kDefaultCellsLength;
  baseWidth = baseLength = 0.04;
  baseThickness = 0.005;
  ApplyDerivedDefaults();
}

void CHeatSinkPinsLayout::SetDefaultsSized(IModelDocument* document, double x, double y, double z) {
  SetDefaults(document);
  baseWidth = x;
  baseLength = y;
  baseThickness = z * 0.5;
  ApplyDerivedDefaults();
}

void CHeatSinkPinsLayout::ApplyDerivedDefaults() {
  tapered = 0;
  fabrication = 0;
  pinShape = kGeomBox;
  countAcross = 5;
  marginLeft = marginRight = marginFront = marginBack = 0.0;
  offsetAcross = offsetAlong = 0.0;
  finSize[0] = baseWidth / 11;
  tipWidth = finSize[0] * 0.5;
  grooveWidth = finSize[0] * 1.5;
  grooveDepth = baseThickness * 0.5;
  if (IsPlate()) {
    finSize[1] = baseLength;
    countAlong = 1;
  } else {
    finSize[1] = baseLength / 11;
    countAlong = 5;
  }
  finSize[2] = baseThickness * 2.5;
  converted = invalid = useCompactModel = 0;
  pitchAcross = finSize[0] * 2.5;
  pitchAlong = finSize[1] * 2.5;
}

double CHeatSinkPinsLayout::BuiltFinWidth() const {
  return tapered && pinShape == kGeomCylinder ? (finSize[0] + tipWidth) * 0.5 : finSize[0];
}

double CHeatSinkPinsLayout::ComputePitchAcross() const {
  // One column (converted files): no spacing, where a division by zero gave NaN positions.
  if (countAcross <= 1) return 0.0;
  return (baseWidth - std::fabs(offsetAcross) - marginLeft - marginRight - BuiltFinWidth()) / (countAcross - 1);
}

double CHeatSinkPinsLayout::ComputePitchAlong() const {
  if (IsPlate() || countAlong <= 1) return 0.0;
  return (baseLength - std::fabs(offsetAlong) - marginFront - marginBack - finSize[1]) / (countAlong - 1);
}

bool CHeatSinkPinsLayout::UpdatePitchAcross() {
  const double pitch = ComputePitchAcross();
  if (countAcross > 1 && BuiltFinWidth() * 1.01 - pitch > 1e-7) return false;
  pitchAcross = pitch;
  return true;
}

bool CHeatSinkPinsLayout::UpdatePitchAlong() {
  const double pitch = IsPlate() ? 0.0 : ComputePitchAlong();
  if (!IsPlate() && countAlong > 1 && finSize[1] * 1.01 - pitch > 1e-7) return false;
  pitchAlong = pitch;
  return true;
}

bool CHeatSinkPinsLayout::UpdateFinLength() {
  if (!IsPlate()) return true;
  const double length = baseLength - marginFront - marginBack;
  if (length < -1e-7) return false;
  finSize[1] = length;
  return true;
}

void CHeatSinkPinsLayout::BuildChildren(CParametricObj& owner) {
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  if (countAcross < 1 && countAlong < 1) return;

  const double origin[3] = {0, 0, 0};
  const double base_size[3] = {baseWidth, baseLength, baseThickness};
  Ref<CCompObj> base = MakePart(baseMaterial.get(), kGeomBox, "Base", base_size, origin);

  // The template pin and, for a tapered box, the wedge of its sloping sides.
  CModelProps* fin_set = FinSet();
  const double width = finSize[0], length = finSize[1], height = finSize[2];
  double pin_size[3] = {width, length, height};
  const bool tapered_box = tapered && pinShape != kGeomCylinder;
  if (tapered) pin_size[0] = pinShape == kGeomCylinder ? (width + tipWidth) * 0.5 : tipWidth;
  const std::int32_t shape = pinShape >= 0 ? pinShape : kGeomBox;
  Ref<CCompObj> templ = MakePart(fin_set, shape, "", pin_size, origin);
  Ref<CCompObj> wedge;
  if (tapered_box) {
    const double wedge_size[3] = {length, height, (width - tipWidth) * 0.5};
    wedge = MakePart(fin_set, kGeomPrism, "", wedge_size, origin);
  }
  double k = 0.0, density = kAluminiumDensity, capacity = kAluminiumHeatCapacity;
  if (auto* block = dynamic_cast<CProps_SBL*>(fin_set)) {  // the fin block
    k = std::max({block->conductivity[0], block->conductivity[1], block->conductivity[2]});
    density = DependentValueAtZero(block->density);
    capacity = DependentValueAtZero(block->heatCapacity);
  }
  CDependentPropImpl* templ_power = nullptr;
  const bool powered = templ->GetProps() != nullptr && templ->GetProps()->GetPower(templ_power);

  const double pins_at[3] = {marginLeft, marginFront, baseThickness};
  Ref<CGroupObj> pins = MakeGroup("Pins", pins_at);
  pins->SetFlags(0x1000, 0);
  const double a = std::max(offsetAcross, 0.0), a_even = std::max(-offsetAcross, 0.0);
  const double b = std::max(offsetAlong, 0.0), b_even = std::max(-offsetAlong, 0.0);
  const double taper_shift = tapered_box ? (width - tipWidth) * 0.5 : 0.0;
  auto pin_x = [&](std::int32_t r, std::int32_t c) { return c * pitchAcross + (r % 2 == 1 ? a : a_even); };
  auto pin_y = [&](std::int32_t r, std::int32_t c) { return r * pitchAlong + (c % 2 == 1 ? b : b_even); };
  // Without fins across there are no rows to walk (a file's count along may be huge).
  for (std::int32_t r = 0; countAcross > 0 && r < countAlong; ++r)
    for (std::int32_t c = 0; c < countAcross; ++c) {
      const double x = pin_x(r, c), y = pin_y(r, c);
      Ref<CNodeObj> pin(templ->Clone());
      pin->SetName(PinName("pin-y%d-x%d", r, c));
      Place(pin.get(), x + taper_shift, y, 0);
      pins->AddChild(pin.get());
      if (!tapered_box) continue;
      for (int side = 1; side <= 2; ++side) {
        Ref<CNodeObj> w(wedge->Clone());
        w->SetName(PinName("pin-y%d-x%d", r, c) + "-" + std::to_string(side));
        CTransform t;
        t.RotateQuarterTurns(0, 1);
        t.RotateQuarterTurns(1, side == 1 ? 1 : 3);
        t.Trans = side == 1 ? std::array<double, 3>{x, y, 0} : std::array<double, 3>{x + width, y + length, 0};
        w->SetTransform(t);
        pins->AddChild(w.get());
      }
    }

  owner.AppendChild(base.get());
  if (useCompactModel) {
    TBox3D box;
    pins->GetBounds(box, CTransform{});
    const double X = box.IsEmpty() ? 0.0 : box.max(0) - box.min(0), Y = box.IsEmpty() ? 0.0 : box.max(1) - box.min(1);
    Ref<CGroupObj> compact = MakeGroup("Pins", pins_at);
    compact->SetFlags(0x1000, 0);
    IModelDocument* document = owner.GetDocument();
    Ref<CModelProps> porous_set(CreateModelProps(kPropsPVR));
    if (document != nullptr) porous_set->InitForDocument(*document);
    auto* porous = static_cast<CProps_PVR*>(porous_set.get());
    for (double& kk : porous->conductivity) kk = k;
    porous->conductivityTable.SetValue(k);  // the fins' one conductivity, no second in the record
    porous->density.SetValue(density);
    porous->heatCapacity.SetValue(capacity);
    porous->pinFinModel = 1;
    porous->pinFinSingleRow = countAlong == 1 ? 1 : 0;
    porous->pinCountW = countAcross;
    porous->pinCountL = countAlong;
    porous->pinSizeW = pin_size[0];
    porous->pinSizeL = pin_size[1];
    porous->pinOffsetW = offsetAcross;
    porous->pinOffsetL = offsetAlong;
    CDependentPropImpl* porous_power = nullptr;
    if (fabrication == 1 && powered && porous->GetPower(porous_power)) porous_power->SetValue(templ_power->GetIndependentValue());
    const double fins_size[3] = {X, Y, height};
    Ref<CCompObj> fins = MakePart(porous_set.get(), kGeomBox, "Compact Model-Fins", fins_size, origin);
    fins->SetFlags(0x1000, 0);
    compact->AddChild(fins.get());
    auto plate_set = [&](double conductivity) {
      Ref<CModelProps> set(CreateModelProps(kPropsPLT));
      if (document != nullptr) set->InitForDocument(*document);
      for (double& kk : static_cast<CProps_PLT*>(set.get())->conductivity) kk = conductivity;
      return set;
    };
    Ref<CModelProps> baseplate_set = plate_set(0.0);
    const double plate_size[3] = {X, Y, 0};
    Ref<CCompObj> baseplate = MakePart(baseplate_set.get(), kGeomRect, "Compact Model-Baseplate", plate_size, origin);
    baseplate->SetFlags(0x1000, 0);
    compact->AddChild(baseplate.get());
    if (countAlong == 1) {
      Ref<CModelProps> side_set = plate_set(k);
      const double side_size[3] = {Y, height, 0};
      for (int s = 0; s < 2; ++s) {
        const double at[3] = {s == 0 ? 0.0 : X, 0, 0};
        Ref<CCompObj> side = MakePart(CloneSet(side_set.get()).get(), kGeomRect,
                                      "Compact Model-Sideplate-" + std::to_string(s + 1), side_size, at);
        // Local x along y, local y up: the plate stands across x.
        side->Transform().SetAxes(3, 1, 2);
        side->Transform().Trans = {at[0], 0, 0};
        side->SetFlags(0x1000, 0);
        compact->AddChild(side.get());
      }
    }
    owner.AppendChild(compact.get());
  } else {
    owner.AppendChild(pins.get());
  }
  if (!useCompactModel && fabrication == 1 && grooveDepth > 0) {
    const double w = pin_size[0];
    const double t = (grooveWidth - w) * 0.5 * w / grooveDepth;
    if (t > 0 && contactProps) {
      static_cast<CProps_CTR*>(contactProps.get())->thickness = t;
      Ref<CGroupObj> contacts = MakeGroup("Contact Resistances", pins_at);
      const double ctr_size[3] = {width, length, 0};
      for (std::int32_t r = 0; countAcross > 0 && r < countAlong; ++r)
        for (std::int32_t c = 0; c < countAcross; ++c) {
          const double at[3] = {pin_x(r, c), pin_y(r, c), 0};
          contacts->AddChild(MakePart(CloneSet(contactProps.get()).get(), kGeomRect, PinName("CTR-y%d-x%d", r, c), ctr_size, at).get());
        }
      owner.AppendChild(contacts.get());
    }
  }
  if (!useCompactModel && powered) {
    // Extruded and cast sinks carry their power in the base; bonded fins share it out.
    const double share = fabrication == 1 ? 1.0 / (static_cast<double>(countAcross) * countAlong) : 0.0;
    for (std::int32_t i = 0; i < pins->GetChildCount(); ++i) {
      CCompObj* part = pins->GetChildAt(i)->AsCompObj();
      CDependentPropImpl* power = nullptr;
      if (part == nullptr || part->GetProps() == nullptr || !part->GetProps()->GetPower(power)) continue;
      const bool is_wedge = part->GetGeometry() != nullptr && part->GetGeometry()->GetGeomKind() == kGeomPrism;
      power->Scale(is_wedge ? 0.0 : share);
    }
  }
  states.Restore(false);
  owner.SetFlags(converted || useCompactModel ? node_flags::kSizeLocked : 0,
                 converted || useCompactModel ? 0 : node_flags::kSizeLocked);
  owner.SetFlags(kNoDisassembleFlag, 0);
}

bool CHeatSinkPinsLayout::IsEmissivityUpdateNeeded(double threshold) const {
  const bool base = threshold > std::max({baseWidth, baseLength, baseThickness}) && EmissivityUpdateDue(baseMaterial.get());
  const bool fins = fabrication == 1 &&
                    threshold > std::max({std::fabs(finSize[0]), std::fabs(finSize[1]), std::fabs(finSize[2])}) &&
                    EmissivityUpdateDue(finMaterial.get());
  return base || fins;
}

void CHeatSinkPinsLayout::UpdateEmissivity(double threshold) {
  const bool base = threshold > std::max({baseWidth, baseLength, baseThickness}) && EmissivityUpdateDue(baseMaterial.get());
  const bool fins = fabrication == 1 &&
                    threshold > std::max({std::fabs(finSize[0]), std::fabs(finSize[1]), std::fabs(finSize[2])}) &&
                    EmissivityUpdateDue(finMaterial.get());
  if (base) baseMaterial->DisableRadiation();
  if (fins) finMaterial->DisableRadiation();
}

bool CHeatSinkPinsLayout::GetExtent(double& x, double& y, double& z) const {
  x = std::fabs(offsetAcross) + finSize[0] * 1.01 * countAcross + marginLeft + marginRight;
  y = std::fabs(offsetAlong) + finSize[1] * 1.01 * countAlong + marginFront + marginBack;
  z = 1e-6 + finSize[2];
  return true;
}

bool CHeatSinkPinsLayout::IsSameGeometry(const CHeatSinkPinsLayout& o) const {
  return baseThickness == o.baseThickness && finSize[0] == o.finSize[0] && finSize[1] == o.finSize[1] &&
         finSize[2] == o.finSize[2] && pinShape == o.pinShape && countAcross == o.countAcross &&
         countAlong == o.countAlong && pitchAcross == o.pitchAcross && pitchAlong == o.pitchAlong &&
         marginLeft == o.marginLeft && marginRight == o.marginRight && marginFront == o.marginFront &&
         marginBack == o.marginBack && offsetAcross == o.offsetAcross && offsetAlong == o.offsetAlong &&
         converted == o.converted && sinkType == o.sinkType && baseWidth == o.baseWidth &&
         baseLength == o.baseLength && tapered == o.tapered && tipWidth == o.tipWidth &&
         fabrication == o.fabrication && grooveWidth == o.grooveWidth && grooveDepth == o.grooveDepth &&
         minCellsBetween == o.minCellsBetween && minCellsHeight == o.minCellsHeight &&
         minCellsLength == o.minCellsLength;
}

bool CHeatSinkPinsLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CHeatSinkPinsLayout*>(&other);
  // The compact-model switch is compared too: a dialog applying only differing layouts dropped it.
  return o != nullptr && IsSameGeometry(*o) && useCompactModel == o->useCompactModel &&
         SameSets(baseMaterial.get(), o->baseMaterial.get()) && SameSets(finMaterial.get(), o->finMaterial.get()) &&
         SameSets(contactProps.get(), o->contactProps.get());
}

void CHeatSinkPinsLayout::ConvertOld() {
  converted = 1;
  sinkType = countAlong != 1 ? kPinFin : kPlateFin;
  baseWidth = std::fabs(offsetAcross) + (countAcross - 1) * pitchAcross + finSize[0] + marginLeft + marginRight;
  baseLength = std::fabs(offsetAlong) + (countAlong - 1) * pitchAlong + finSize[1] + marginFront + marginBack;
  tapered = 0;
  tipWidth = finSize[0] * 0.5;
  fabrication = 0;
  grooveWidth = finSize[0] * 1.5;
  grooveDepth = baseThickness * 0.5;
  contactProps = NewAdhesive(nullptr);
  const auto is_plate = [](const CModelProps* set) { return set != nullptr && set->GetKind() == kPropsPLT; };
  invalid = (sinkType == kPinFin && countAcross == 1) || countAcross * countAlong == 1 || is_plate(baseMaterial.get()) ||
                    is_plate(finMaterial.get()) || pinShape == 0 ||
                    (sinkType == kPlateFin && (pinShape == kGeomCylinder || offsetAcross != 0 || offsetAlong != 0))
                ? 1
                : 0;
  useCompactModel = 0;
  minCellsBetween = kDefaultCellsBetween;
  minCellsHeight = kDefaultCellsHeight;
  minCellsLength = kDefaultCellsLength;
}

namespace {
// The heat sink's stored sizes (m), each with its range: sizes, pitches and widths never
// negative; margins and offsets either sign; none beyond the largest model.
constexpr double kL = common::kMaxModelLength;
namespace sink_ranges {
constexpr common::ValueRange kBaseThickness{"Base thickness", 0, kL};
constexpr common::ValueRange kFinSize[3] = {{"Fin size X", 0, kL}, {"Fin size Y", 0, kL}, {"Fin size Z", 0, kL}};
constexpr common::ValueRange kSpacing[8] = {{"Pitch across", 0, kL},      {"Pitch along", 0, kL},
                                            {"Margin left", -kL, kL},     {"Margin right", -kL, kL},
                                            {"Margin front", -kL, kL},    {"Margin back", -kL, kL},
                                            {"Offset across", -kL, kL},   {"Offset along", -kL, kL}};
constexpr common::ValueRange kBaseWidth{"Base width", 0, kL}, kBaseLength{"Base length", 0, kL},
    kTipWidth{"Tip width", 0, kL}, kGrooveWidth{"Groove width", 0, kL}, kGrooveDepth{"Groove depth", 0, kL};
}  // namespace sink_ranges
}  // namespace

void CHeatSinkPinsLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBaseTag(ar);
    ar.writeObject(baseMaterial.get());
    ar.writeF64(baseThickness);
    ar.writeObject(finMaterial.get());
    for (double v : finSize) ar.writeF64(v);
    ar.writeI32(pinShape);
    ar.writeI32(countAcross);
    ar.writeI32(countAlong);
    for (double v : {pitchAcross, pitchAlong, marginLeft, marginRight, marginFront, marginBack, offsetAcross, offsetAlong})
      ar.writeF64(v);
    ar.writeI32(0);  // an empty list kept for older readers
    ar.writeI32(0);
    ar.writeI32(converted);
    ar.writeI32(sinkType);
    ar.writeF64(baseWidth);
    ar.writeF64(baseLength);
    ar.writeI32(tapered);
    ar.writeF64(tipWidth);
    ar.writeI32(fabrication);
    ar.writeF64(grooveWidth);
    ar.writeF64(grooveDepth);
    ar.writeObject(contactProps.get());
    for (std::int32_t v : {useCompactModel, minCellsBetween, minCellsHeight, minCellsLength}) ar.writeI32(v);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  if (schema >= 2) SerializeBaseTag(ar);
  ReadCounted(ar, baseMaterial);
  baseThickness = common::ReadInRange(ar, sink_ranges::kBaseThickness);
  ReadCounted(ar, finMaterial);
  for (int i = 0; i < 3; ++i) finSize[i] = common::ReadInRange(ar, sink_ranges::kFinSize[i]);
  if (schema >= 1)
    pinShape = ar.readI32();
  else
    pinShape = finMaterial && IsPlanarPropsKind(finMaterial->GetKind()) ? 0 : 1;
  countAcross = ar.readI32();
  countAlong = ar.readI32();
  // Counts are checked before any build makes that many copies.
  if (countAcross < 0 || countAlong < 0 || static_cast<std::int64_t>(countAcross) * countAlong > kMaxFinCount)
    ar.fail(common::ArchiveCause::Generic, "a heat sink of " + std::to_string(countAcross) + " by " +
                                               std::to_string(countAlong) + " fins");
  {
    int i = 0;
    for (double* v : {&pitchAcross, &pitchAlong, &marginLeft, &marginRight, &marginFront, &marginBack, &offsetAcross, &offsetAlong})
      *v = common::ReadInRange(ar, sink_ranges::kSpacing[i++]);
  }
  if (schema >= 3) {
    ar.readI32();
    const std::uint32_t n = ar.readU32();
    ar.checkCount(n, 4);
    for (std::uint32_t i = 0; i < n; ++i) ar.readI32();
  }
  if (schema >= 4) converted = ar.readI32() != 0 ? 1 : 0;
  if (schema <= 4) {
    ConvertOld();
    return;
  }
  sinkType = ar.readI32() == kPlateFin ? kPlateFin : kPinFin;
  baseWidth = common::ReadInRange(ar, sink_ranges::kBaseWidth);
  baseLength = common::ReadInRange(ar, sink_ranges::kBaseLength);
  tapered = ar.readI32() != 0 ? 1 : 0;
  tipWidth = common::ReadInRange(ar, sink_ranges::kTipWidth);
  fabrication = ar.readI32() == 1 ? 1 : 0;
  grooveWidth = common::ReadInRange(ar, sink_ranges::kGrooveWidth);
  grooveDepth = common::ReadInRange(ar, sink_ranges::kGrooveDepth);
  ReadCounted(ar, contactProps);
  if (contactProps && contactProps->GetKind() != kPropsCTR)
    ar.fail(common::ArchiveCause::BadClass, "a heat sink whose adhesive is not a contact resistance");
  useCompactModel = schema >= 6 ? (ar.readI32() != 0 ? 1 : 0) : 0;
  if (schema >= 7) {
    minCellsBetween = ar.readI32();
    minCellsHeight = ar.readI32();
    minCellsLength = ar.readI32();
  } else {
    minCellsBetween = kDefaultCellsBetween;
    minCellsHeight = kDefaultCellsHeight;
    minCellsLength = kDefaultCellsLength;
  }
}

}  // namespace modeller
