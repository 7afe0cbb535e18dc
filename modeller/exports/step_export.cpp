#include "modeller/exports/step_export.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "modeller/exports/stl_export.hpp"
#include "modeller/exports/stl_facets.hpp"
#include "modeller/exports/world_axis.hpp"
#include "common/appearance/visual_props.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/context/app_colours.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

namespace {

constexpr double kFlatRaise = 1e-6;
// The display marks of a node: its own colour is shown when they read "custom colours".
constexpr std::uint32_t kDisplayMarks = 0x60000, kCustomColours = 0x40000;

// The colour the views give an object (0x00BBGGRR): its own when it shows custom colours, else
// its property set's component-type colour.
std::uint32_t ColourOf(const CPreprocObj& o) {
  const CCompObj& node = *o.GetNode();
  if ((node.GetFlags() & kDisplayMarks) == kCustomColours && node.GetVisualProps() != nullptr)
    return node.GetVisualProps()->GetColor() & 0xFFFFFF;
  const std::int32_t kind = o.GetPropsKind();
  const std::int32_t id = kind >= 0 && kind < kPropsKindCount ? GetPropsKindColorId(kind) : kNewObjectColourKind;
  return GetAppColor(id) & 0xFFFFFF;
}

// One object as the module builds it: up to five world points, an extrusion length and its axis.
struct Shape {
  std::int32_t kind = kGeomBox;
  TPoint3D points[5] = {};
  double height = 0;
  int axis = 2;
};

// The shape's own points, numbered as the shape numbers them, placed in the world.
TPoint3D WorldPoint(const CCompGeom& geometry, const common::CTransform& t, int index) {
  TRefPoint local;
  geometry.GetRefPoint(index, local);
  const double a[3] = {local.point.x, local.point.y, local.point.z};
  double b[3];
  t.Apply(a, b);
  return {b[0], b[1], b[2]};
}

// A flat object still gives the module a solid to build.
double ThicknessOr(const CPreprocObj& o, double none) {
  ScalarView thickness;
  CModelProps* set = o.GetNode()->GetProps();
  if (set != nullptr && set->GetThickness(thickness) && thickness && thickness->Get() > 0) return thickness->Get();
  return none;
}

// The kinds the module builds from their points rather than their boxes: prisms (a triangle
// extruded along the length), tetrahedra and pyramids (their vertices), baffles and inclined
// blocks (a quadrilateral ring extruded). False for every other kind.
bool ExactShape(const CPreprocObj& o, Shape& out) {
  const CCompGeom* geometry = o.GetNode()->GetGeometry();
  if (geometry == nullptr) return false;
  const common::CTransform& t = o.GetTransform();
  const std::int32_t kind = geometry->GetGeomKind();
  out.kind = kind;
  switch (kind) {
    case kGeomPrism: {
      // The triangular end at the low world coordinate, extruded up the length's axis.
      const WorldAxis length = WorldAxisOf(t, 0);
      const int first = length.reversed ? 1 : 0;
      for (int i = 0; i < 3; ++i) out.points[i] = WorldPoint(*geometry, t, first + 2 * i);
      const TBox3D box = o.GetBox();
      out.height = length.axis == 0 ? box.xmax - box.xmin : length.axis == 1 ? box.ymax - box.ymin : box.zmax - box.zmin;
      out.axis = length.axis;
      return true;
    }
    case kGeomTetrahedron:
    case kGeomPyramid:
      for (int i = 0; i < (kind == kGeomTetrahedron ? 4 : 5); ++i) out.points[i] = WorldPoint(*geometry, t, i);
      out.axis = 0;
      return true;
    case kGeomBaffle:
    case kGeomIBlock: {
      // The four corners as a ring round the edge, not in the shape's grid order.
      constexpr int kRing[4] = {0, 1, 3, 2};
      for (int i = 0; i < 4; ++i) out.points[i] = WorldPoint(*geometry, t, kRing[i]);
      if (kind == kGeomBaffle) {
        const WorldAxis across = WorldAxisOf(t, 1);
        out.axis = across.axis;
        out.height = ThicknessOr(o, 2 * kFlatRaise) / 2;
      } else {
        const WorldAxis up = WorldAxisOf(t, 2);
        out.axis = up.axis;
        const double h = static_cast<const CGeom_IBlock*>(geometry)->GetSecondHeight();
        out.height = up.reversed ? -h : h;
      }
      return true;
    }
    default:
      return false;
  }
}

class StepSender {
 public:
  StepSender(const common::CUnitDef& unit, const MeshfordStepExports& m) : unit_(unit), m_(m) {}
  bool ok = true;

  // One object: pieces of a split box or plate as one part, the kinds of exact shape by their
  // points, any other kind by its box. False when it sends nothing.
  bool Send(const CPreprocObj& o, int group, const std::string& name) {
    const std::int32_t kind = o.GetGeomKind();
    if (o.GetEnclosureSide() >= 0 || kind == kGeomFlatBox || o.GetNode() == nullptr) return false;
    colour = ColourOf(o);
    const int axis = WorldAxisOf(o.GetTransform(), 2).axis;
    const bool planar = kind == kGeomRect || kind == kGeomDisk;
    const double raise = planar ? ThicknessOr(o, kFlatRaise) : kFlatRaise;
    const auto& pieces = o.GetSplitBox().Pieces().nodes;
    if ((planar || kind == kGeomBox) && pieces.size() > 1) {
      Check(m_.partBegin());
      for (const auto& piece : pieces) Record(1, 0, BoxShape(kind, piece.box, raise, axis), name);
      Check(m_.partEnd(static_cast<std::uint32_t>(group), name.c_str(), colour));
      return true;
    }
    if (kind == kGeomArbitrary && m_.processMesh != nullptr) return SendMesh(o, group, name);
    Shape exact;
    if (ExactShape(o, exact)) {
      Record(0, group, exact, name);
      return true;
    }
    const TBox3D box = (planar || kind == kGeomBox) && !pieces.empty() ? pieces.front().box : o.GetBox();
    const std::int32_t sent = kind == kGeomCylinder || kind == kGeomCap || kind == kGeomArbitrary || planar ||
                                      kind == kGeomBox || kind == kGeomPoint
                                  ? kind
                                  : kGeomBox;
    Record(0, group, BoxShape(sent, box, raise, axis), name);
    return true;
  }
  std::uint32_t colour = 0;  // of the object sent last

 private:
  // An imported body by the triangles the STL export writes of it, in the chosen unit.
  bool SendMesh(const CPreprocObj& o, int group, const std::string& name) {
    std::vector<StlExportFacet> facets;
    AppendObjectFacets(o, unit_, facets);
    if (facets.empty()) return false;
    std::vector<double> corners;
    corners.reserve(facets.size() * 9);
    for (const StlExportFacet& f : facets)
      for (const auto& v : f.vertex)
        for (float c : v) corners.push_back(static_cast<double>(c));
    Check(m_.processMesh(0, group, name.c_str(), colour, corners.data(), static_cast<std::int32_t>(facets.size())));
    return true;
  }
  // A box from its corners, each flat axis raised.
  static Shape BoxShape(std::int32_t kind, const TBox3D& box, double raise, int axis) {
    Shape s;
    s.kind = kind;
    s.axis = axis;
    s.points[0] = {box.xmin, box.ymin, box.zmin};
    s.points[1] = {box.xmax, box.ymax, box.zmax};
    for (int a = 0; a < 3; ++a)
      if (s.points[1][a] <= s.points[0][a]) s.points[1][a] = s.points[0][a] + raise;
    return s;
  }
  void Record(std::uint32_t part, int group, const Shape& s, const std::string& name) {
    auto c = [this](double v) { return unit_.FromSI(v, false); };
    const TPoint3D* p = s.points;
    Check(m_.processObject(part, group, static_cast<std::uint32_t>(s.kind), name.c_str(), colour, c(p[0].x),
                           c(p[0].y), c(p[0].z), c(p[1].x), c(p[1].y), c(p[1].z), c(p[2].x), c(p[2].y), c(p[2].z),
                           c(p[3].x), c(p[3].y), c(p[3].z), c(p[4].x), c(p[4].y), c(p[4].z), c(s.height), s.axis));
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
    // The group takes the colour of its first object sent, new objects' colour without one.
    std::optional<std::uint32_t> group_colour;
    for (const CPreprocObj* o : inside[owner])
      if (sender.Send(*o, 1, PathName(*o->GetNode())) && !group_colour) group_colour = sender.colour;
    const std::uint32_t colour = group_colour ? *group_colour : GetAppColor(kNewObjectColourKind) & 0xFFFFFF;
    if (module.paramEnd(PathName(*owner).c_str(), colour) != 0) sender.ok = false;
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
