#include "modeller/objects/parametric/radial_heat_sink.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace {

constexpr std::int32_t kFinCountId = 46, kCellsBetweenId = 47, kCellsDiameterId = 48;
// More fins than this make no sink; files asking for them are refused before a build.
constexpr std::int32_t kMaxRadialFins = 100000;

double Disk(double d) { return std::numbers::pi * d * d / 4; }
}  // namespace

const ClassInfo CRadialHeatSinkLayout::kClass =
    common::ClassOf<CRadialHeatSinkLayout>("CRadialHeatSinkLayout", &CObjLayout::kClass, kSchema);
const ClassInfo CRadialHeatSinkObj::kClass =
    common::ClassOf<CRadialHeatSinkObj>("CRadialHeatSinkObj", &CParametricObj::kClass, kSchema);

CRadialHeatSinkLayout::CRadialHeatSinkLayout(const CRadialHeatSinkLayout& o)
    : CLayoutKind(o),
      props(CloneSet(o.props.get())),
      finCount(o.finCount),
      finDiameter(o.finDiameter),
      finThickness(o.finThickness),
      centrePostDiameter(o.centrePostDiameter),
      contactPost(o.contactPost),
      postHeight(o.postHeight),
      postDiameter(o.postDiameter),
      height(o.height),
      cellsBetweenFins(o.cellsBetweenFins),
      cellsAlongDiameter(o.cellsAlongDiameter),
      tolerance(o.tolerance) {}

void CRadialHeatSinkLayout::SetDefaults(IModelDocument* document) {
  props.reset(CreateModelProps(kPropsSBL));
  if (document != nullptr) {
    props->InitForDocument(*document);
    tolerance = document->GetMinObjectSize();
  }
  auto* block = static_cast<CProps_SBL*>(props.get());
  block->SetConductivity(225.94);
  block->density.SetValue(2698.0);
  block->heatCapacity.SetValue(920.5);
  finCount = 4;
  finDiameter = 0.04;
  finThickness = 0.001;
  centrePostDiameter = 0.016;
  contactPost = 1;
  postHeight = 0.001;
  postDiameter = 0.024;
  height = 0.008;
  cellsBetweenFins = 2;
  cellsAlongDiameter = 8;
}

void CRadialHeatSinkLayout::SetDefaultsSized(IModelDocument* document, double x, double y, double) {
  SetDefaults(document);
  finDiameter = std::min(x, y);
  postDiameter = 0.6 * finDiameter;
  centrePostDiameter = 0.4 * finDiameter;
}

double CRadialHeatSinkLayout::ComputeEvenGap() const {
  if (finCount < 2) return 0.0;
  return (height - (contactPost ? postHeight : 0.0) - finCount * finThickness) / (finCount - 1);
}

double CRadialHeatSinkLayout::SolidVolume() const {
  const double g = ComputeEvenGap();
  return (contactPost ? Disk(postDiameter) * postHeight : 0.0) + finCount * Disk(finDiameter) * finThickness +
         (finCount > 1 ? (finCount - 1) * Disk(centrePostDiameter) * g : 0.0);
}

void CRadialHeatSinkLayout::BuildChildren(CParametricObj& owner) {
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  const double g = ComputeEvenGap(), volume = SolidVolume();
  if (finCount <= 0 || (finCount >= 2 && g < 0) || !(volume > 0) || !props) return;
  const double D = finDiameter, t = finThickness, dc = centrePostDiameter;
  const double origin[3] = {0, 0, 0};
  const double fin_size[3] = {D, D, t}, post_size[3] = {dc, dc, g};
  Ref<CCompObj> fin = MakePart(props.get(), kGeomCylinder, "", fin_size, origin);
  Ref<CCompObj> post = MakePart(props.get(), kGeomCylinder, "", post_size, origin);
  auto append = [&owner](const CCompObj& proto, const std::string& name, double x, double y, double z) {
    Ref<CNodeObj> copy(proto.Clone());
    copy->SetName(name);
    CTransform at;
    at.Trans = {x, y, z};
    copy->SetTransform(at);
    owner.AppendChild(copy.get());
  };
  double z0 = 0.0;
  if (contactPost) {
    const double dp = postDiameter, size[3] = {dp, dp, postHeight};
    append(*MakePart(props.get(), kGeomCylinder, "", size, origin), "ContactPost", (D - dp) / 2, (D - dp) / 2, 0);
    z0 = postHeight;
  }
  for (std::int32_t i = 0; i < finCount; ++i) {
    append(*fin, "Pin - " + std::to_string(i + 1), 0, 0, (g + t) * i + z0);
    if (g > 0 && i + 1 < finCount)
      append(*post, "CenterPost - " + std::to_string(i + 1), (D - dc) / 2, (D - dc) / 2, (t + g) * i + z0 + t);
  }
  CDependentPropImpl* power = nullptr;
  if (props->GetPower(power)) {
    // Each solid's copy of the set carries its share by volume; the layout's own set keeps the whole.
    for (std::int32_t i = 0; i < owner.GetGeneratedCount(); ++i) {
      CCompObj* part = owner.GetChildAt(i)->AsCompObj();
      CDependentPropImpl* own = nullptr;
      if (part != nullptr && part->GetProps()->GetPower(own)) own->Scale(part->GetGeometry()->GetVolume() / volume);
    }
  }
  owner.SetFlags(0, node_flags::kSizeLocked);
  states.Restore(false);
}

bool CRadialHeatSinkLayout::IsEmissivityUpdateNeeded(double threshold) const {
  return props && threshold > height && EmissivityUpdateDue(props.get());
}

void CRadialHeatSinkLayout::UpdateEmissivity(double threshold) {
  if (IsEmissivityUpdateNeeded(threshold)) props->DisableRadiation();
}

bool CRadialHeatSinkLayout::GetExtent(double& x, double& y, double& z) const {
  x = y = 0.0;
  z = finCount * finThickness + tolerance * (finCount - 1) + (contactPost ? postHeight : 0.0);
  return true;
}

bool CRadialHeatSinkLayout::CanResizeAlong(int axis) const {
  return axis == 2 && finCount > 0 && (finCount < 2 || ComputeEvenGap() >= 0);
}

bool CRadialHeatSinkLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CRadialHeatSinkLayout*>(&other);
  return o != nullptr && SameSets(props.get(), o->props.get()) && finCount == o->finCount &&
         finDiameter == o->finDiameter && finThickness == o->finThickness &&
         centrePostDiameter == o->centrePostDiameter && contactPost == o->contactPost && postHeight == o->postHeight &&
         postDiameter == o->postDiameter && height == o->height && cellsBetweenFins == o->cellsBetweenFins &&
         cellsAlongDiameter == o->cellsAlongDiameter;
}

void CRadialHeatSinkLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBaseTag(ar);
    ar.writeObject(props.get());
    ar.writeI32(finCount);
    for (double v : {finDiameter, finThickness, centrePostDiameter}) ar.writeF64(v);
    ar.writeI32(contactPost);
    for (double v : {postHeight, postDiameter, height}) ar.writeF64(v);
    ar.writeI32(cellsBetweenFins);
    ar.writeI32(cellsAlongDiameter);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  SerializeBaseTag(ar);
  ReadCounted(ar, props);
  finCount = ar.readI32();
  if (finCount < 0 || finCount > kMaxRadialFins)
    ar.fail(common::ArchiveCause::Generic, "a radial heat sink of " + std::to_string(finCount) + " fins");
  for (double* v : {&finDiameter, &finThickness, &centrePostDiameter}) *v = ar.readF64();
  contactPost = ar.readI32() != 0 ? 1 : 0;
  for (double* v : {&postHeight, &postDiameter, &height}) *v = ar.readF64();
  if (schema >= 1) {
    cellsBetweenFins = ar.readI32();
    cellsAlongDiameter = ar.readI32();
  } else {
    cellsBetweenFins = 2;
    cellsAlongDiameter = 8;
  }
  // Sizes within the largest model, cell counts the grid can make; the object names the failure.
  constexpr double kL = common::kMaxModelLength;
  common::RequireEachInRange(ar, "",
                             {{{"Fin diameter", 0, kL}, finDiameter},
                              {{"Fin thickness", 0, kL}, finThickness},
                              {{"Centre post diameter", 0, kL}, centrePostDiameter},
                              {{"Post height", 0, kL}, postHeight},
                              {{"Post diameter", 0, kL}, postDiameter},
                              {{"Height", 0, kL}, height},
                              {{"Cells between fins", 0, 1e3}, static_cast<double>(cellsBetweenFins)},
                              {{"Cells along diameter", 0, 1e3}, static_cast<double>(cellsAlongDiameter)}});
}

void CRadialHeatSinkObj::SetSize(const double size[3]) {
  CRadialHeatSinkLayout* layout = Layout();
  if (layout == nullptr || layout->finCount < 2 || !(layout->ComputeEvenGap() > 0)) return;
  double mx = 0, my = 0, mz = 0;
  layout->GetExtent(mx, my, mz);
  if (size[2] < mz) return;
  const double f = (size[2] - layout->height) / (layout->finCount - 1);
  if (f == 0) return;
  std::int32_t m = 0;
  for (std::int32_t i = layout->contactPost ? 1 : 0; i < GetGeneratedCount(); i += 2, ++m) {
    GetChildAt(i)->Transform().Trans[2] += m * f;
    if (i + 1 >= GetGeneratedCount()) break;
    CNodeObj* post = GetChildAt(i + 1);
    double s[3];
    post->GetSize(s);
    s[2] += f;
    post->SetSize(s);
    post->Transform().Trans[2] += m * f;
  }
  layout->height = size[2];
}

bool CRadialHeatSinkObj::IsParamSupported(std::int32_t id) const {
  if (id >= kFinCountId && id <= kCellsDiameterId) return Layout() != nullptr;
  return CParametricObj::IsParamSupported(id);
}

std::int32_t CRadialHeatSinkObj::GetParam(std::int32_t id, double& out) const {
  if (id < kFinCountId || id > kCellsDiameterId) return CParametricObj::GetParam(id, out);
  const CRadialHeatSinkLayout* layout = Layout();
  out = 0.0;
  if (layout == nullptr) return 0;
  out = id == kFinCountId ? layout->finCount : id == kCellsBetweenId ? layout->cellsBetweenFins : layout->cellsAlongDiameter;
  return 1;
}

std::int32_t CRadialHeatSinkObj::SetParam(std::int32_t id, double value) {
  if (id < kFinCountId || id > kCellsDiameterId) return CParametricObj::SetParam(id, value);
  CRadialHeatSinkLayout* layout = Layout();
  const double whole = std::trunc(value);
  if (layout == nullptr || !(whole >= 1) || whole > kMaxRadialFins) return 0;
  const auto n = static_cast<std::int32_t>(whole);
  if (id == kCellsBetweenId) {
    layout->cellsBetweenFins = n;
    return 1;
  }
  if (id == kCellsDiameterId) {
    layout->cellsAlongDiameter = n;
    return 1;
  }
  const std::int32_t old = layout->finCount;
  layout->finCount = n;
  if (layout->ComputeEvenGap() < 0) {
    layout->finCount = old;
    return 0;
  }
  RebuildAfterParamChange();
  return 1;
}

}  // namespace modeller
