#include "modeller/reports/object_sections.hpp"

#include "common/text/text_helpers.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/context/model_strings.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/field_table.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/reports/kind_reports.hpp"
#include "modeller/reports/package_reports.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/datacentre/cool_mdl.hpp"
#include "modeller/objects/datacentre/cool_mdl_layout.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"
#include "modeller/project-io/report/report_writer.hpp"

namespace modeller {

namespace {

namespace object_element {
constexpr std::int32_t kAssembly = 13, kComponent = 14, kParametric = 34, kFirstDataCentre = 64;
constexpr std::int32_t kBoxMax = 95, kBoxMin = 96, kPower = 161, kName = 153, kPosition = 154, kRotations = 155;
constexpr std::int32_t kSize = 156, kType = 157;
}  // namespace element

// The writer group of a node, -1 for a node that has no section.
std::int32_t SectionGroupOf(CNodeObj& node) {
  if (auto* unit = dynamic_cast<CCoolMdl*>(&node)) {
    const CCoolMdlLayout* layout = unit->CoolLayout();
    const std::int32_t kind = layout != nullptr ? layout->GetKind() : dc_kinds::kBase;
    return kind >= dc_kinds::kCrac && kind <= dc_kinds::kTile ? object_element::kFirstDataCentre + kind : -1;
  }
  if (node.AsParametric() != nullptr) return object_element::kParametric;
  if (node.AsGroupObj() != nullptr) return object_element::kAssembly;
  if (node.AsCompObj() != nullptr) return object_element::kComponent;
  return -1;
}

bool IsPlainGroup(CNodeObj& node) {
  return node.AsGroupObj() != nullptr && node.AsParametric() == nullptr && dynamic_cast<CNewPcbObj*>(&node) == nullptr;
}

std::string TypeName(CNodeObj& node) {
  if (CCompObj* comp = node.AsCompObj(); comp != nullptr && comp->GetProps() != nullptr)
    return GetPropsKindName(comp->GetProps()->GetKind());
  if (CGroupObj* group = node.AsGroupObj(); group != nullptr && node.AsParametric() == nullptr) {
    if (dynamic_cast<CNewPcbObj*>(&node) != nullptr) return "Layered Board";
    return group->GetObjectGrid() != nullptr ? "Grid Zone" : "Complex Object";
  }
  // A parametric object names its type in the string table (a package its kind); the class
  // name only where the table has no text.
  if (const std::int32_t id = node.GetTypeStringId(); id != -1)
    if (std::string text = LoadModelString(id); !text.empty()) return text;
  return node.runtimeClass().name;
}

void ViewerPair(CReportWriter& w, const std::string& name) {
  WriteMarker(w, "<!--BEGIN VISTRANE COMPONENT [" + name + "]-->");
  WriteMarker(w, "<!--END VISTRANE COMPONENT [" + name + "]-->");
}

double PowerOf(CNodeObj& node, bool transient) {
  CCompObj* comp = node.AsCompObj();
  if (comp == nullptr || (node.GetFlags() & node_flags::kDisabled) != 0 || comp->GetProps() == nullptr) return 0.0;
  CDependentPropImpl* power = nullptr;
  if (!comp->GetProps()->GetPower(power) || power == nullptr) return 0.0;
  return GetDependentPropMax(*power, !transient);
}

}  // namespace

void WriteMarker(CReportWriter& w, const std::string& marker) { w.WriteRaw("\n" + marker + "\n"); }

std::string MarkerName(const CNodeObj& node, const CNodeObj* root) {
  return common::EscapeSpecialChars(GetNodePath(&node, root, true));
}

double AssemblyPower(CNodeObj& node, bool transient) {
  double total = PowerOf(node, transient);
  if (CGroupObj* group = node.AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) total += AssemblyPower(*group->GetChildAt(i), transient);
  return total;
}

void WritePropertyFields(CReportWriter& w, CModelProps& set, const std::string& title) {
  const PropFields fields = set.GetFields();
  if (fields.empty()) return;
  w.BeginTitledGroup(title);
  for (const PropField& f : fields) {
    if (!f.StoredNow() && !f.Has(field_flags::kNotStored)) continue;  // read from old records only
    if (f.IsInnerSet()) {
      if (CProps_HSx* inner = InnerHeatSource(f, set)) WritePropertyFields(w, *inner, f.name);
      continue;
    }
    double value = 0;
    if (!GetFieldValue(f, set, value)) continue;
    w.WriteFieldLabel(f.name, f.unit);
    if (f.Has(field_flags::kColour)) {
      const auto rgb = static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
      w.WriteText("RGB(" + std::to_string(rgb & 0xFFu) + ", " + std::to_string((rgb >> 8) & 0xFFu) + ", " +
                  std::to_string((rgb >> 16) & 0xFFu) + ")");
    } else if (f.type == FieldType::kI32 || f.type == FieldType::kFlagByte)
      w.WriteInt(static_cast<std::int64_t>(value));
    else
      w.WriteDouble(value);
  }
  w.EndGroup();
}

void ReportGroupChildren(CReportWriter& w, CKelviaDoc& doc, CGroupObj& group, int first, int count,
                         const common::CTransform& placement, const std::string& name, ObjectSectionOptions options) {
  const int end = count < 0 ? group.GetChildCount() : std::min(group.GetChildCount(), first + count);
  for (int i = std::max(first, 0); i < end; ++i) {
    CNodeObj* child = group.GetChildAt(i);
    common::CTransform at;
    at.SetProduct(placement, child->GetTransform());
    ReportObject(w, doc, *child, at, name, options);
  }
}

void ReportObject(CReportWriter& w, CKelviaDoc& doc, CNodeObj& node, const common::CTransform& placement,
                  const std::string& parent_name, ObjectSectionOptions options) {
  CNodeObj* root = doc.GetRoot();
  if (root == nullptr) return;
  const std::string display = parent_name + "/" + node.GetName();
  if (options.selection && !node.IsInReportList(root)) {
    if (IsPlainGroup(node)) ReportGroupChildren(w, doc, *node.AsGroupObj(), 0, -1, placement, display, options);
    return;
  }
  const std::int32_t group = SectionGroupOf(node);
  if (group < 0) return;
  const std::string marker = MarkerName(node, root);
  WriteMarker(w, "<!--BEGIN KELVIA COMPONENT [" + marker + "]-->");
  w.BeginGroup(group);
  w.WriteLabel(object_element::kName);
  w.WriteQuotedText(display);
  if (group < object_element::kFirstDataCentre) {
    w.WriteLabel(object_element::kType);
    w.WriteQuotedText(TypeName(node));
  }
  w.WriteLabel(object_element::kPosition);
  w.WriteVector(placement.Trans.data());
  int turns[3] = {0, 0, 0};
  placement.GetQuarterTurns(turns);
  const double angles[3] = {common::QuarterTurnAngle(turns[0]), common::QuarterTurnAngle(turns[1]), common::QuarterTurnAngle(turns[2])};
  w.WriteLabel(object_element::kRotations);
  w.WriteVector(angles);
  if (CCompObj* comp = node.AsCompObj()) {
    // The bounds take the frame of the parent: `placement` less the node's own transform.
    common::CTransform own = node.GetTransform(), frame;
    own.Invert();
    frame.SetProduct(placement, own);
    TBox3D box;
    comp->GetBounds(box, frame);
    if (!box.IsEmpty()) {
      const double min[3] = {box.xmin, box.ymin, box.zmin}, max[3] = {box.xmax, box.ymax, box.zmax};
      w.WriteLabel(object_element::kBoxMin);
      w.WriteVector(min);
      w.WriteLabel(object_element::kBoxMax);
      w.WriteVector(max);
    }
    double size[3] = {0, 0, 0};
    comp->GetSize(size);
    w.WriteLabel(object_element::kSize);
    w.WriteVector(size);
    if (CModelProps* set = comp->GetProps()) {
      set->WriteReport(w, placement, comp, &doc);
      if (!WriteKindReport(w, *set, ReportContextOf(doc, comp, placement))) WritePropertyFields(w, *set, GetPropsKindName(set->GetKind()));
    }
    if (options.markers) ViewerPair(w, marker);
  } else if (CParametricObj* object = node.AsParametric()) {
    if (object->GetLayout() != nullptr && !w.OmitsLayouts() && !WritePackageReport(w, *object, doc, placement))
      object->GetLayout()->WriteReport(w, *object, &doc);
    if (options.markers) ViewerPair(w, marker);
  } else if (IsPlainGroup(node)) {
    w.WriteLabel(object_element::kPower);
    w.WriteDouble(AssemblyPower(node, doc.IsTransient()));
  } else if (options.markers) {
    ViewerPair(w, marker);  // a layered board
  }
  w.EndGroup();
  WriteMarker(w, "<!--END KELVIA COMPONENT [" + marker + "]-->");
  if (IsPlainGroup(node)) ReportGroupChildren(w, doc, *node.AsGroupObj(), 0, -1, placement, display, options);
}

}  // namespace modeller
