#include "modeller/imports/dxf-outline/dxf_outline.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "common/files/path_forms.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/dxf-outline/dxf_extents.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/record_reopens.hpp"

namespace modeller {

bool DxfExtentsOutOfRange(const DxfOutline& o) { return o.min[0] >= 2147483647.0 || o.max[0] <= -2147483648.0; }

CModelProps* CDxfKindPrototypes::Prototype(std::int32_t kind) {
  Ref<CModelProps>& p = prototypes_[kind];
  if (!p) p.reset(CreateModelProps(kind));
  return p.get();
}

bool BuildDxfOutlineGroup(CKelviaDoc& doc, const std::string& path, IDxfOutlineImportUi& ui,
                          CDxfKindPrototypes& kinds) {
  std::int32_t method = kDxfByLayer;
  if (!ui.ChooseMethod(method)) return false;
  std::vector<DxfOutline> outlines;
  DxfDrawingFacts facts;
  if (!ReadDxfFile(path, method, doc.App().Prompt(), outlines, &facts)) {
    common::ShowErrorMessage(doc.App().Prompt(), "Unsupported DXF file format");
    return false;
  }
  const std::string file = path.substr(common::FindFileName(path));
  bool any = false;
  for (const DxfOutline& o : outlines) any = any || !DxfExtentsOutOfRange(o);
  if (!any) {
    common::ShowErrorMessage(doc.App().Prompt(),
                             common::FormatMessage(kMsgDxfNothing, file + " (it holds " + facts.Describe() + ")"));
    return false;
  }
  // Never metres unsaid: the header's unit, else the user's.
  double metres = facts.metresPerUnit;
  std::string source = facts.unitSource;
  if (!(metres > 0)) {
    if (!ui.ChooseUnit(metres) || !(metres > 0) || !std::isfinite(metres)) {
      common::ShowErrorMessage(doc.App().Prompt(), common::FormatMessage(kMsgDxfNoUnit, file));
      return false;
    }
    source = "chosen";
  }
  char unit[64];
  std::snprintf(unit, sizeof unit, "%.9g m", metres);
  doc.App().AppendLog("DXF import " + file + ": drawing unit " + unit + " (" + source + ")");
  for (DxfOutline& o : outlines) {
    if (DxfExtentsOutOfRange(o)) continue;
    for (int i = 0; i < 3; ++i) o.min[i] *= metres, o.max[i] *= metres;
  }
  return AddDxfOutlineGroup(doc, file, method, outlines, ui, kinds);
}

bool AddDxfOutlineGroup(CKelviaDoc& doc, const std::string& group_name, std::int32_t method,
                        std::vector<DxfOutline>& outlines, IDxfOutlineImportUi& ui, CDxfKindPrototypes& kinds) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName(group_name);
  bool assume_all = false;
  int n = 1;
  std::size_t entity = 0;
  for (DxfOutline& o : outlines) {
    ++entity;
    if (DxfExtentsOutOfRange(o)) {
      // An entity of its own that spans no box (a line, a point): said, as every item left out.
      if (method == kDxfByEntity)
        doc.App().AppendLog("DXF import " + group_name + ": entity " + std::to_string(entity) + " (" + o.name +
                            ") left out: it is flat in two axes, and a component needs an area at least");
      continue;
    }
    // Trimmed before the number, so that "A " and "A" number alike.
    std::string name = CleanImportedName(o.name);
    if (method == kDxfByEntity) name = (name + std::to_string(n++)).substr(0, 255);
    const double d[3] = {o.max[0] - o.min[0], o.max[1] - o.min[1], o.max[2] - o.min[2]};
    const int flat_axis = d[2] <= 0 ? 2 : d[1] <= 0 ? 1 : d[0] <= 0 ? 0 : -1;
    const bool flat = flat_axis >= 0;
    std::int32_t& kind = flat ? kinds.flatKind : kinds.solidKind;
    CModelProps* prototype = kinds.Prototype(kind);
    Ref<CCompObj> c(CreateCompObjWithProps(prototype ? prototype->Clone() : nullptr, flat ? 0 : 1, false));
    c->Release();
    c->SetName(name);
    common::CTransform t;
    t.Trans = o.min;
    if (flat_axis == 0) {
      t.RotateQuarterTurns(1, 1);
      t.RotateQuarterTurns(2, 1);
    } else if (flat_axis == 1) {
      t.RotateQuarterTurns(0, 3);
      t.RotateQuarterTurns(2, 3);
    }
    c->SetTransform(t);
    double size[3];
    common::ApplyAxisRotationInverse(d, t.Rot, size);
    for (double& v : size) v = v < 0 ? -v : v;
    c->SetSize(size);
    if (!assume_all) {
      ui.ChooseKind(*c, flat, kind, assume_all, kinds);
      if (CModelProps* chosen = kinds.Prototype(kind)) c->SetProps(chosen->Clone());
    }
    group->AddChild(c.get());
  }
  // What the project's reader would refuse once saved (a size beyond the largest model) is
  // refused here, before the model changes.
  if (const std::string why = RecordRefusal(*group); !why.empty()) {
    common::ShowErrorMessage(doc.App().Prompt(), common::FormatMessage(kMsgDxfGroupRefused, group_name + ": " + why));
    return false;
  }
  doc.AddToProjectObjects(group.get(), true);  // one step, the project marked
  return true;
}

}  // namespace modeller
