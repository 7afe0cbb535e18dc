#include "modeller/exports/step_export.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "modeller/exports/stl_export.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

namespace {

constexpr double kFlatRaise = 1e-6;
// The module colours every body alike unless told: a neutral grey (0x00BBGGRR).
constexpr std::uint32_t kBodyColour = 0x00A0A0A0;

int WorldAxisOf(const common::CTransform& t, int local) {
  double v[3] = {0, 0, 0}, w[3];
  v[local] = 1;
  common::ApplyAxisRotation(v, t.Rot, w);
  int axis = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(w[i]) > std::fabs(w[axis])) axis = i;
  return axis;
}

class StepSender {
 public:
  StepSender(const common::CUnitDef& unit, const MeshfordStepExports& m) : unit_(unit), m_(m) {}
  bool ok = true;

  // One object: pieces of a split box or plate as one part, any other kind by its box.
  void Send(const CPreprocObj& o, int group, const std::string& name) {
    const std::int32_t kind = o.GetGeomKind();
    if (o.GetEnclosureSide() >= 0 || kind == kGeomFlatBox || o.GetNode() == nullptr) return;
    const int axis = WorldAxisOf(o.GetTransform(), 2);
    const bool planar = kind == kGeomRect || kind == kGeomDisk;
    double raise = kFlatRaise;
    if (planar) {
      ScalarView thickness;
      CModelProps* set = o.GetNode()->GetProps();
      if (set != nullptr && set->GetThickness(thickness) && thickness && thickness->Get() > 0) raise = thickness->Get();
    }
    const auto& pieces = o.GetSplitBox().Pieces().nodes;
    if ((planar || kind == kGeomBox) && pieces.size() > 1) {
      Check(m_.partBegin());
      for (const auto& piece : pieces) Record(1, 0, kind, name, piece.box, raise, axis);
      Check(m_.partEnd(static_cast<std::uint32_t>(group), name.c_str(), kBodyColour));
      return;
    }
    const TBox3D box = (planar || kind == kGeomBox) && !pieces.empty() ? pieces.front().box : o.GetBox();
    // Kinds the module cannot be told more exactly travel as their boxes.
    const std::int32_t sent = kind == kGeomCylinder || kind == kGeomCap || kind == kGeomArbitrary || planar ||
                                      kind == kGeomBox || kind == kGeomPoint
                                  ? kind
                                  : kGeomBox;
    Record(0, group, sent, name, box, raise, axis);
  }

 private:
  void Record(std::uint32_t part, int group, std::int32_t kind, const std::string& name, const TBox3D& box,
              double raise, int axis) {
    double lo[3] = {box.xmin, box.ymin, box.zmin}, hi[3] = {box.xmax, box.ymax, box.zmax};
    for (int a = 0; a < 3; ++a)
      if (hi[a] <= lo[a]) hi[a] = lo[a] + raise;
    auto c = [this](double v) { return unit_.FromSI(v, false); };
    Check(m_.processObject(part, group, static_cast<std::uint32_t>(kind), name.c_str(), kBodyColour, c(lo[0]), c(lo[1]),
                           c(lo[2]), c(hi[0]), c(hi[1]), c(hi[2]), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, axis));
  }
  void Check(int result) {
    if (result != 0) ok = false;
  }
  const common::CUnitDef& unit_;
  const MeshfordStepExports& m_;
};

// Below the model's root container, names joined by "-".
std::string PathName(const CNodeObj& node) {
  std::vector<std::string> names;
  for (const CNodeObj* n = &node; n != nullptr && n->GetParent() != nullptr; n = n->GetParent()) names.push_back(n->GetName());
  std::string out;
  for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : "-") + *it;
  return out;
}

}  // namespace

std::string StepWriteFailureText(const std::string& path) { return "Unable to write the STEP file '" + path + "'."; }

StepExportOutcome ExportStep(const CPreprocModelData& data, const StepExportRequest& request,
                             const common::CUnitDef& unit, const MeshfordStepExports& module) {
  if (!module.Complete()) return StepExportOutcome::kNoModule;
  StepSender sender(unit, module);
  if (module.begin(request.project_name.c_str()) != 0) return StepExportOutcome::kFailed;
  std::vector<CParametricObj*> parametric;
  std::map<CParametricObj*, std::vector<const CPreprocObj*>> inside;
  for (const auto& object : data.Objects()) {
    CCompObj* node = object->GetNode();
    if (node == nullptr) continue;
    if (auto* owner = dynamic_cast<CParametricObj*>(node->FindAncestorOfClass(CParametricObj::kClass))) {
      if (!inside.count(owner)) parametric.push_back(owner);
      inside[owner].push_back(object.get());
      continue;
    }
    sender.Send(*object, 0, PathName(*node));
  }
  for (CParametricObj* owner : parametric) {
    if (module.paramBegin() != 0) sender.ok = false;
    for (const CPreprocObj* o : inside[owner]) sender.Send(*o, 1, PathName(*o->GetNode()));
    if (module.paramEnd(PathName(*owner).c_str(), kBodyColour) != 0) sender.ok = false;
  }
  // The module writes the file itself: a temporary name beside the target, renamed when written.
  const std::string temporary = request.path + ".tmp-step";
  const int written = module.end(temporary.c_str(), request.author.c_str(), request.company.c_str(),
                                 (request.project_name + ".hcb").c_str());
  std::error_code error;
  if (written != 0 || !sender.ok || !std::filesystem::exists(temporary)) {
    std::filesystem::remove(temporary, error);
    return StepExportOutcome::kFailed;
  }
  std::filesystem::rename(temporary, request.path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return StepExportOutcome::kFailed;
  }
  return StepExportOutcome::kWritten;
}

}  // namespace modeller
