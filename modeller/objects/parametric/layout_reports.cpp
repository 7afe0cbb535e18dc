#include "modeller/objects/parametric/layout_reports.hpp"

#include <cmath>
#include <string>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"
#include "modeller/project-io/report/labelled_dependent.hpp"
#include "modeller/project-io/report/report_writer.hpp"

namespace modeller {

namespace {

using labelled::Bool;
using labelled::Dependent;
using labelled::Integer;
using labelled::Real;
using labelled::Vector;

// The vocabulary's ids these sections use.
namespace label {
constexpr std::int32_t kComponentSize = 84, kCountX = 85, kComponentType = 88, kPitchX = 89;
constexpr std::int32_t kEnableXMax = 97, kEnableXMin = 100, kSize = 103, kWallThickness = 104, kWallType = 105;
constexpr std::int32_t kMarginRight = 133, kMarginBack = 134, kMarginLeft = 135, kMarginFront = 136;
constexpr std::int32_t kOffsetAcross = 137, kOffsetAlong = 138, kFinSize = 139, kCountAcross = 140;
constexpr std::int32_t kCountAlong = 141, kPinType = 142, kBaseThickness = 143;
constexpr std::int32_t kThermalResistance = 218, kCurrent = 247, kWidth = 256, kLength = 257;
constexpr std::int32_t kBaseWidth = 263, kBaseLength = 264, kTapered = 265, kTipWidth = 266, kFabrication = 267;
constexpr std::int32_t kGrooveWidth = 268, kGrooveDepth = 269, kSinkHeight = 271, kFinDiameter = 272;
constexpr std::int32_t kFinThickness = 273, kCentrePost = 274, kContactPost = 275, kPostDiameter = 276;
constexpr std::int32_t kPostThickness = 277, kVoltage = 278, kRJunctionCase = 280, kHubDiameter = 284;
constexpr std::int32_t kShroudDepth = 285, kMass = 338, kVolume = 339, kThickness = 340, kEfficiency = 341;
constexpr std::int32_t kError = 408, kDx = 409;
}  // namespace label
namespace group {
constexpr std::int32_t kParameters = 33, kProperties = 36, kBase = 48, kFins = 49, kSinkType = 50, kOptions = 51;
}  // namespace group
constexpr std::int32_t kVoltageTable = 447;

void Quoted(CReportWriter& w, std::int32_t id, const std::string& text) {
  w.WriteLabel(id);
  w.WriteQuotedText(text);
}

CTransform PlacementOf(const CParametricObj& owner) {
  const CNodeObj* root = &owner;
  while (root->GetParent() != nullptr) root = root->GetParent();
  CTransform placement;
  GetRelativeTransform(placement, &owner, root);
  return placement;
}

// A set's own section, with no component or with a stand-in fan face of the given size.
void SetSection(CReportWriter& w, const CModelProps* set, const CParametricObj& owner, IModelDocument* doc,
                const double* fan_face = nullptr) {
  if (set == nullptr) return;
  Ref<CCompObj> face;
  if (fan_face != nullptr) {
    face = Ref<CCompObj>(CreateCompObj(kPropsFAN, kGeomRect));
    face->Release();
    face->SetSize(fan_face);
  }
  set->WriteReport(w, PlacementOf(owner), face.get(), doc);
}

std::string KindNameOf(const CModelProps* set) { return set != nullptr ? GetPropsKindName(set->GetKind()) : ""; }
bool IsFanKind(const CModelProps* set) {
  return set != nullptr && (set->GetKind() == kPropsFAN || set->GetKind() == kPropsEFN);
}

void BlowerReport(const CBlowerObjLayout& l, CReportWriter& w, const CParametricObj& owner, IModelDocument* doc) {
  const double t = l.shape.thickness;
  const double face[3] = {0.8 * t, l.shape.outletHeight - 0.1 * t, 0.0};
  w.BeginGroup(group::kParameters);
  SetSection(w, l.fanProps.get(), owner, doc, face);
  w.EndGroup();
}

void CrossflowReport(const CCrossflowFanLayout& l, CReportWriter& w, const CParametricObj& owner, IModelDocument* doc) {
  const double face[3] = {l.InnerLength(), l.outletHeight, 0.0};
  w.BeginGroup(group::kParameters);
  SetSection(w, l.fanProps.get(), owner, doc, face);
  w.EndGroup();
}

void AxialReport(const CFanHubShroudLayout& l, CReportWriter& w, const CParametricObj& owner, IModelDocument* doc) {
  const double face[3] = {l.fanSize[0], l.fanSize[1], 0.0};
  w.BeginGroup(group::kParameters);
  SetSection(w, l.fanProps.get(), owner, doc, face);
  if (l.hubDiameter > 0) Real(w, label::kHubDiameter, l.hubDiameter);
  if (l.shroudDepth > 0) Real(w, label::kShroudDepth, l.shroudDepth);
  w.EndGroup();
}

void Counts(CReportWriter& w, const std::int32_t counts[3], const double pitch[3]) {
  for (int k = 0; k < 3; ++k) Integer(w, label::kCountX + k, counts[k]);
  for (int k = 0; k < 3; ++k) Real(w, label::kPitchX + k, pitch[k]);
}

void ArrayReport(const CCompArrayLayout& l, CReportWriter& w, const CParametricObj& owner, IModelDocument* doc) {
  w.BeginGroup(group::kParameters);
  Quoted(w, label::kComponentType, KindNameOf(l.elementProps.get()));
  Vector(w, label::kComponentSize, l.elementSize);
  SetSection(w, l.elementProps.get(), owner, doc, IsFanKind(l.elementProps.get()) ? l.elementSize : nullptr);
  const std::int32_t counts[3] = {l.countX, l.countY, l.countZ};
  Counts(w, counts, l.pitch);
  w.EndGroup();
}

void ObjArrayReport(const CObjArrayLayout& l, CReportWriter& w, const CParametricObj&, IModelDocument*) {
  w.BeginGroup(group::kParameters);
  Counts(w, l.counts, l.pitch);
  w.EndGroup();
}

void HollowBoxReport(const CHollowBoxLayout& l, CReportWriter& w, const CParametricObj& owner, IModelDocument* doc) {
  // The walls' set as the dialog shows it: the shared one, or the first wall's.
  const auto entry = static_cast<std::size_t>(l.EntryOf(0));
  const CModelProps* wall = l.wallProps[entry].get();
  w.BeginGroup(group::kParameters);
  Quoted(w, label::kWallType, KindNameOf(wall));
  Vector(w, label::kSize, l.outerSize);
  Real(w, label::kWallThickness, l.wallThickness[entry]);
  SetSection(w, wall, owner, doc);
  // Faces 0 to 5: x min, x max, y min, y max, z min, z max.
  constexpr std::int32_t kEnable[6] = {label::kEnableXMin,     label::kEnableXMax,     label::kEnableXMin + 1,
                                       label::kEnableXMax + 1, label::kEnableXMin + 2, label::kEnableXMax + 2};
  for (int face = 0; face < 6; ++face) Bool(w, kEnable[face], (l.wallMask & (1 << face)) != 0);
  w.EndGroup();
}

void Margins(CReportWriter& w, const CHeatSinkPinsLayout& l) {
  Real(w, label::kMarginLeft, l.marginLeft);
  Real(w, label::kMarginRight, l.marginRight);
  Real(w, label::kMarginFront, l.marginFront);
  Real(w, label::kMarginBack, l.marginBack);
}

void HeatSinkReport(const CHeatSinkPinsLayout& l, CReportWriter& w, const CParametricObj& owner, IModelDocument* doc) {
  // The sink's mass and volume as the model's statistics count them in the container edited.
  ModelStatistics stats;
  if (auto* kelvia = dynamic_cast<CKelviaDoc*>(doc); kelvia != nullptr && kelvia->GetActiveContainer() != nullptr) {
    CPreprocModelData data(kelvia);
    data.Rebuild(kelvia->GetActiveContainer());
    data.CollectModelStatistics(stats, &owner, false);
  }
  Real(w, label::kMass, stats.mass);
  Real(w, label::kVolume, stats.volume);
  w.BeginGroup(group::kBase);
  Real(w, label::kBaseWidth, l.baseWidth);
  Real(w, label::kBaseLength, l.baseLength);
  Real(w, label::kBaseThickness, l.baseThickness);
  SetSection(w, l.baseMaterial.get(), owner, doc);
  w.EndGroup();
  w.BeginGroup(group::kFins);
  if (l.IsPlate()) {
    Integer(w, label::kCountAcross, l.countAcross);
    Vector(w, label::kFinSize, l.finSize);
    Bool(w, label::kTapered, l.tapered != 0);
    if (l.tapered != 0) Real(w, label::kTipWidth, l.tipWidth);
    w.EndGroup();
    w.BeginGroup(group::kSinkType);
    w.WriteLabel(label::kFabrication);
    w.WriteEnum(l.fabrication);
    if (l.fabrication == 0) {
      SetSection(w, l.baseMaterial.get(), owner, doc);
    } else {
      Real(w, label::kGrooveWidth, l.grooveWidth);
      Real(w, label::kGrooveDepth, l.grooveDepth);
      SetSection(w, l.finMaterial.get(), owner, doc);
    }
    w.EndGroup();
    w.BeginGroup(group::kOptions);
    Margins(w, l);
    w.EndGroup();
    return;
  }
  w.WriteLabel(label::kPinType);
  w.WriteText(GetGeomKindName(l.pinShape));
  Integer(w, label::kCountAcross, l.countAcross);
  Integer(w, label::kCountAlong, l.countAlong);
  Vector(w, label::kFinSize, l.finSize);
  Bool(w, label::kTapered, l.tapered != 0);
  if (l.tapered != 0) Real(w, label::kTipWidth, l.tipWidth);
  SetSection(w, l.baseMaterial.get(), owner, doc);
  w.EndGroup();
  w.BeginGroup(group::kOptions);
  Margins(w, l);
  Real(w, label::kOffsetAcross, l.offsetAcross);
  Real(w, label::kOffsetAlong, l.offsetAlong);
  w.EndGroup();
}

void RadialReport(const CRadialHeatSinkLayout& l, CReportWriter& w, const CParametricObj& owner, IModelDocument* doc) {
  w.BeginGroup(group::kProperties);
  Integer(w, label::kCountAcross, l.finCount);
  Real(w, label::kSinkHeight, l.height);
  SetSection(w, l.props.get(), owner, doc);
  Real(w, label::kFinDiameter, l.finDiameter);
  Real(w, label::kFinThickness, l.finThickness);
  Real(w, label::kCentrePost, l.centrePostDiameter);
  Bool(w, label::kContactPost, l.contactPost != 0);
  if (l.contactPost != 0) {
    Real(w, label::kPostDiameter, l.postDiameter);
    Real(w, label::kPostThickness, l.postHeight);
  }
  w.EndGroup();
}

void LedReport(const CLedLayout& l, CReportWriter& w, const CParametricObj&, IModelDocument*) {
  w.BeginGroup(group::kProperties);
  Real(w, label::kWidth, l.size[0]);
  Real(w, label::kLength, l.size[1]);
  Real(w, label::kThickness, l.size[2]);
  Real(w, label::kThermalResistance, l.rJunctionBoard);
  if (l.model == 1) Real(w, label::kRJunctionCase, l.rJunctionCase);
  Real(w, label::kCurrent, l.current);
  Dependent(w, label::kVoltage, kVoltageTable, l.voltage);
  Real(w, label::kEfficiency, l.efficiency);
  w.EndGroup();
}

void ImportedReport(const CImportObjLayout& l, CReportWriter& w, const CParametricObj& owner, IModelDocument*) {
  const auto* object = dynamic_cast<const CImportObj*>(&owner);
  if (object == nullptr) return;
  double step[3];
  object->GetResolution(step);
  w.BeginTitledGroup("Resolution");
  for (int k = 0; k < 3; ++k) Real(w, label::kDx + k, step[k]);
  w.EndGroup();
  if (!w.WritesDetails()) return;
  w.BeginTitledGroup("Volumetric Accuracy");
  Real(w, label::kVolume, l.gridVolume);
  // A body without volume has no accuracy to tell.
  const double error = l.bodyVolume > 0 ? std::fabs(l.bodyVolume - l.gridVolume) / l.bodyVolume * 100 : 0.0;
  Real(w, label::kError, error);
  w.EndGroup();
}

// The hook of one kind: its layout cast to the kind's class (another class writes nothing).
template <class Object, class Layout>
void Register(void (*section)(const Layout&, CReportWriter&, const CParametricObj&, IModelDocument*)) {
  SetParametricKindReport(Object::kClass.name, [section](const CObjLayout& layout, CReportWriter& w,
                                                         const CParametricObj& owner, IModelDocument* doc) {
    if (const auto* own = dynamic_cast<const Layout*>(&layout)) section(*own, w, owner, doc);
  });
}

}  // namespace

void RegisterLayoutReports() {
  Register<CBlowerObj>(&BlowerReport);
  Register<CCrossflowFanObj>(&CrossflowReport);
  Register<CFanHubShroudObj>(&AxialReport);
  Register<CCompArrayObj>(&ArrayReport);
  Register<CObjArrayObj>(&ObjArrayReport);
  Register<CHollowBoxObj>(&HollowBoxReport);
  Register<CHeatSinkPinsObj>(&HeatSinkReport);
  Register<CRadialHeatSinkObj>(&RadialReport);
  Register<CLedObj>(&LedReport);
  Register<CImportObj>(&ImportedReport);
}

}  // namespace modeller
