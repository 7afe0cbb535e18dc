#include "modeller/objects/parametric/imported_obj.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/units/units_table.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"
#include "modeller/objects/parametric/owner_program.hpp"

namespace modeller {

namespace {

constexpr double kSameEdge = 1e-6;
const double kHiddenBelowSine = std::sin(20.0 * 3.14159265358979323846 / 180.0);
// Without a coarser rule the step is a hundredth of the body (a twentieth for porous sets).
double StepFraction(bool porous) { return porous ? 0.05 : 0.01; }

double Extent(const TBox3D& box, int axis) { return box.IsEmpty() ? 0.0 : box.max(axis) - box.min(axis); }

// The owner's program: its progress window, its prompt (its log in unattended runs).
ApproximationRun ApproximationRunFor(const CNodeObj& owner) {
  ApproximationRun run;
  CAppContext* app = OwnerProgram(owner);
  if (app == nullptr) return run;
  run.runner = app->runBatch;
  run.log = [app](const std::string& text) { app->AppendLog(text); };
  run.tell = [app](const std::string& text) { TellUser(*app, text); };
  return run;
}

// One side of a face as the edge walk keeps it: its end points nearer the origin first.
struct FaceEdge {
  double p[2][3];
  const double* normal;
};

bool EdgeBefore(const FaceEdge& a, const FaceEdge& b) {
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 3; ++i)
      if (a.p[k][i] != b.p[k][i]) return a.p[k][i] < b.p[k][i];
  return false;
}

bool SameEdge(const FaceEdge& a, const FaceEdge& b) {
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 3; ++i)
      if (std::fabs(a.p[k][i] - b.p[k][i]) > kSameEdge) return false;
  return true;
}

double SineBetween(const double* a, const double* b) {
  const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  return la > 0 && lb > 0 ? std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) / (la * lb) : 0.0;
}

double MetresPerUnit(std::int32_t unit) {
  static const common::CUnitsTable table = [] {
    common::CUnitsTable t;
    t.SetDefaults();
    return t;
  }();
  for (int c = 0; c < table.CategoryCount(); ++c)
    if (table.Category(c).name == "Length")
      return table.ToSI(c, static_cast<std::size_t>(std::max(unit, 0)), 1.0, true);
  return 1.0;
}
}  // namespace

const ClassInfo CImportObjLayout::kClass =
    common::ClassOf<CImportObjLayout>("CImportObjLayout", &CObjLayout::kClass, kSchema);
const ClassInfo CImportObj::kClass = common::ClassOf<CImportObj>("CImportObj", &CParametricObj::kClass, kSchema);

CImportObjLayout::CImportObjLayout() : props(CreateModelProps(kPropsSBL)) {}

CImportObjLayout::CImportObjLayout(const CImportObjLayout& o)
    : CLayoutKind(o),
      faces(o.faces),
      edges(o.edges),
      props(CloneSet(o.props.get())),
      bounds(o.bounds),
      color(o.color),
      importMode(o.importMode),
      sourceUnit(o.sourceUnit),
      resolution{o.resolution[0], o.resolution[1], o.resolution[2]},
      autoResolution{o.autoResolution[0], o.autoResolution[1], o.autoResolution[2]},
      bodyVolume(o.bodyVolume),
      thinAxisToZ(o.thinAxisToZ),
      gridLines{o.gridLines[0], o.gridLines[1], o.gridLines[2]},
      boxes(o.boxes),
      builtResolution{o.builtResolution[0], o.builtResolution[1], o.builtResolution[2]},
      gridVolume(o.gridVolume) {}

bool CImportObjLayout::IsPorous() const { return props && props->GetKind() == kPropsPVR; }

void CImportObjLayout::RebuildFromFaces() {
  bounds.SetEmpty();
  bodyVolume = 0.0;
  std::vector<FaceEdge> sides;
  sides.reserve(faces.size() * 3);
  for (const RenderTriangle& f : faces) {
    for (int k = 0; k < 3; ++k) bounds.IncludePoint({f.v[k][0], f.v[k][1], f.v[k][2]});
    const double* a = f.v[0];
    const double* b = f.v[1];
    const double* c = f.v[2];
    bodyVolume +=
        a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
    for (int k = 0; k < 3; ++k) {
      const double* p = f.v[k];
      const double* q = f.v[(k + 1) % 3];
      const bool swap = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] < p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
      FaceEdge e{};
      std::copy(swap ? q : p, (swap ? q : p) + 3, e.p[0]);
      std::copy(swap ? p : q, (swap ? p : q) + 3, e.p[1]);
      e.normal = f.normal;
      sides.push_back(e);
    }
  }
  bodyVolume /= 6.0;
  std::sort(sides.begin(), sides.end(), EdgeBefore);
  edges.clear();
  for (std::size_t i = 0; i < sides.size();) {
    bool hidden = false;
    std::size_t j = i + 1;
    // A shared side between faces that hardly turn is no feature worth drawing.
    for (; j < sides.size() && SameEdge(sides[i], sides[j]); ++j)
      if (SineBetween(sides[i].normal, sides[j].normal) < kHiddenBelowSine) hidden = true;
    if (!hidden) {
      RenderEdge out;
      std::copy(sides[i].p[0], sides[i].p[0] + 3, out.p[0]);
      std::copy(sides[i].p[1], sides[i].p[1] + 3, out.p[1]);
      edges.push_back(out);
    }
    i = j;
  }
}

void CImportObjLayout::GetResolution(const double model[3], double out[3]) const {
  const double f = StepFraction(IsPorous());
  for (int a = 0; a < 3; ++a)
    out[a] = autoResolution[a] ? std::max(f * Extent(bounds, a), std::max(0.001 * model[a], 1e-8)) : resolution[a];
}

void CImportObjLayout::ComputeApproximation(const ApproximationRun& run) {
  if (bounds.IsEmpty()) return;
  std::vector<double> lines[3];
  CollectInitialLines(faces, lines);
  if (lines[0].empty()) {
    for (int a = 0; a < 3; ++a) lines[a] = {bounds.min(a), bounds.max(a)};
  }
  bool fits = true;
  auto rays = [&](IBatchProgress* progress) {
    RayRefinement how;
    how.threads = run.threads;
    how.limits = run.limits;
    std::int32_t shown = -1;
    if (progress != nullptr)
      how.progress = [&](std::int32_t percent) {
        if (percent <= shown) return;
        shown = percent;
        char text[96];
        std::snprintf(text, sizeof text, kProgressFormat, static_cast<int>(percent));
        progress->SetProgress(text, percent);
      };
    if (how.progress) how.progress(0);
    fits = RefineLinesByRays(faces, lines, how);
    if (progress != nullptr) progress->SetProgress(kDone, 100);
  };
  // One of a batch reports into the batch's window; alone it opens its own.
  if (batch != nullptr && batch->progress != nullptr)
    rays(batch->progress);
  else if (run.runner)
    run.runner(kTitle, [&](IBatchProgress& progress) { rays(&progress); });
  else
    rays(nullptr);
  const double f = StepFraction(IsPorous());
  double steps[3];
  for (int a = 0; a < 3; ++a) steps[a] = autoResolution[a] ? (lines[a].back() - lines[a].front()) * f : resolution[a];
  if (fits) {
    std::vector<double> refined[3];
    for (int a = 0; a < 3 && fits; ++a) {
      refined[a] = lines[a];
      fits = RefineUniformly(refined[a], steps[a], run.limits.linesPerAxis);
    }
    fits = fits && FitsApproximation(refined, run.limits);
    if (fits)
      for (int a = 0; a < 3; ++a) lines[a] = std::move(refined[a]);
  }
  if (!fits && run.tell) run.tell(kTooFine);
  if (importMode < kBoundsOnlyMode && fits && ApproximateInBlocks(run, steps, lines)) return;
  ApproxBox box;
  for (int a = 0; a < 3; ++a) {
    gridLines[a] = std::move(lines[a]);
    box.lo[a] = bounds.min(a);
    box.hi[a] = bounds.max(a);
  }
  boxes.assign(1, box);
}

void CImportObjLayout::BuildChildren(CParametricObj& owner) {
  double r[3];
  static_cast<CImportObj&>(owner).GetResolution(r);
  bool changed = boxes.empty();
  for (int a = 0; a < 3; ++a) changed = changed || std::fabs(r[a] - builtResolution[a]) > 1e-5;
  if (changed) {
    ComputeApproximation(ApproximationRunFor(owner));
    std::copy(r, r + 3, builtResolution);
  }
  // The one component survives rebuilds: it is drawn and gridded through the owner.
  if (owner.GetChildCount() == 0) {
    Ref<CCompObj> body(CreateCompObjWithProps(CreateModelProps(kPropsSBL), kGeomArbitrary, false));
    body->Release();
    body->SetFlags(0x40000, 0);
    owner.AppendChild(body.get());
    owner.SetFlags(kNoDisassembleFlag, 0);
  }
  if (owner.GetChildCount() != 1) return;
  CCompObj* body = owner.GetChildAt(0)->AsCompObj();
  if (body == nullptr) return;
  body->SetProps(props.get());
  const double size[3] = {Extent(bounds, 0), Extent(bounds, 1), Extent(bounds, 2)};
  body->SetSize(size);
  body->SetName(owner.GetName());
  body->SetLabel(owner.GetLabel());
  if (common::CVisualProps* look = body->GetVisualProps()) look->SetColor(static_cast<std::uint32_t>(color));
  body->SetFlags(0x200000, 0);
  if (auto* shape = dynamic_cast<CGeom_Arbitrary*>(body->GetGeometry())) {
    shape->SetVolume(bodyVolume);
    shape->SetOffset(bounds.IsEmpty() ? TPoint3D{0, 0, 0} : bounds.Min());
  }
}

void CImportObjLayout::OnChildAppearanceChanged(CNodeObj* child) {
  CCompObj* body = child != nullptr ? child->AsCompObj() : nullptr;
  common::CVisualProps* look = body != nullptr ? body->GetVisualProps() : nullptr;
  if (look != nullptr) look = look->AsColored();
  if (look != nullptr) color = static_cast<std::int32_t>(look->GetColor());
}

bool CImportObjLayout::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CImportObjLayout*>(&other);
  if (o == nullptr || color != o->color || !SameSets(props.get(), o->props.get()) || thinAxisToZ != o->thinAxisToZ ||
      bodyVolume != o->bodyVolume || faces.size() != o->faces.size() || edges.size() != o->edges.size())
    return false;
  if (bounds.IsEmpty() != o->bounds.IsEmpty()) return false;
  for (int a = 0; a < 3; ++a) {
    if (!bounds.IsEmpty() && (bounds.min(a) != o->bounds.min(a) || bounds.max(a) != o->bounds.max(a))) return false;
    if (resolution[a] != o->resolution[a] || autoResolution[a] != o->autoResolution[a]) return false;
  }
  auto near = [](const double* a, const double* b, int n) {
    for (int i = 0; i < n; ++i)
      if (std::fabs(a[i] - b[i]) > 1e-6) return false;
    return true;
  };
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (faces[i].last != o->faces[i].last || !near(faces[i].normal, o->faces[i].normal, 3) ||
        !near(&faces[i].v[0][0], &o->faces[i].v[0][0], 12))
      return false;
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (!near(&edges[i].p[0][0], &o->edges[i].p[0][0], 6)) return false;
  return true;
}

void CImportObjLayout::GetBox(std::int32_t index, double lo[3], double hi[3], std::int32_t& flag) const {
  const ApproxBox& box = boxes[static_cast<std::size_t>(index)];
  std::copy(box.lo, box.lo + 3, lo);
  std::copy(box.hi, box.hi + 3, hi);
  flag = box.flag;
}

CImportObj::CImportObj(const CImportObj& other) : CParametricKind(other) { Rebuild(); }

void CImportObj::serialize(Archive& ar) {
  CParametricKind::serialize(ar);
  if (!ar.isLoading() || GetChildCount() == 0) return;
  CCompObj* body = GetChildAt(0)->AsCompObj();
  CImportObjLayout* layout = Layout();
  if (body != nullptr && layout != nullptr)
    if (auto* shape = dynamic_cast<CGeom_Arbitrary*>(body->GetGeometry())) layout->bodyVolume = shape->GetVolume();
}

std::int32_t CImportObj::GetImageIndex() const {
  const CImportObjLayout* layout = Layout();
  return layout != nullptr && layout->IsPorous() ? 82 : 58;
}

void CImportObj::GetSize(double size[3]) const {
  const CImportObjLayout* layout = Layout();
  for (int a = 0; a < 3; ++a) size[a] = layout != nullptr ? Extent(layout->bounds, a) : 0.0;
}

void CImportObj::GetResolution(double out[3]) const {
  const CImportObjLayout* layout = Layout();
  if (layout == nullptr) {
    out[0] = out[1] = out[2] = 1e-8;
    return;
  }
  double model[3] = {0, 0, 0};
  IModelDocument* document = GetDocument();
  CNodeObj* root = document != nullptr ? document->GetModelRoot() : nullptr;
  if (root != nullptr) {
    root->GetSize(model);
    // Into the object's axes: the rotations from the root down to the object, undone in turn.
    std::vector<const CNodeObj*> chain;
    for (const CNodeObj* n = this; n != nullptr && n != root; n = n->GetParent()) chain.push_back(n);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      common::ApplyAxisRotationInverse(model, (*it)->GetTransform().Rot, model);
    for (double& m : model) m = std::fabs(m);
  }
  layout->GetResolution(model, out);
}

void CImportObj::SetImportedGeometry(const ImportedMesh& source, const double offset[3], std::int32_t unit, bool turn) {
  CImportObjLayout* layout = Layout();
  if (layout == nullptr) return;
  const auto mode = static_cast<std::size_t>(std::max(source.importMode, 0));
  const CModelProps* set = mode < source.propsByMode.size() ? source.propsByMode[mode].get() : nullptr;
  layout->props = set != nullptr ? CloneSet(set) : Ref<CModelProps>(CreateModelProps(kPropsSBL));
  layout->importMode = source.importMode;
  std::copy(source.resolution, source.resolution + 3, layout->resolution);
  std::copy(source.autoResolution, source.autoResolution + 3, layout->autoResolution);
  layout->color = source.color;
  layout->sourceUnit = unit;
  layout->thinAxisToZ = turn ? 1 : 0;
  // The thinnest axis of the source's bounds becomes z: x thinnest turns (x, y, z) to (y, z, x),
  // y thinnest to (z, x, y).
  int thin = 2;
  if (turn && !source.facets.empty()) {
    double lo[3], hi[3];
    for (int a = 0; a < 3; ++a) lo[a] = hi[a] = source.facets[0].v[0][a];
    for (const ImportedMesh::Facet& f : source.facets)
      for (const auto& v : f.v)
        for (int a = 0; a < 3; ++a) {
          lo[a] = std::min(lo[a], v[a]);
          hi[a] = std::max(hi[a], v[a]);
        }
    const double ext[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
    thin = ext[0] < ext[1] && ext[0] < ext[2] ? 0 : ext[1] < ext[2] ? 1 : 2;
  }
  auto turned = [thin](const double in[3], double out[3]) {
    const int from[3][3] = {{1, 2, 0}, {2, 0, 1}, {0, 1, 2}};
    for (int a = 0; a < 3; ++a) out[a] = in[from[thin][a]];
  };
  const double metres = MetresPerUnit(unit);
  layout->faces.clear();
  layout->faces.reserve(source.facets.size());
  for (const ImportedMesh::Facet& f : source.facets) {
    RenderTriangle face;
    face.last = 2;
    for (int k = 0; k < 3; ++k) {
      double v[3];
      turned(f.v[k], v);
      for (int a = 0; a < 3; ++a) face.v[k][a] = v[a] * metres - offset[a];
    }
    std::copy(face.v[2], face.v[2] + 3, face.v[3]);
    turned(f.normal, face.normal);
    layout->faces.push_back(face);
  }
  layout->RebuildFromFaces();
  const double f = StepFraction(layout->IsPorous());
  for (int a = 0; a < 3; ++a)
    if (layout->autoResolution[a]) layout->resolution[a] = Extent(layout->bounds, a) * f;
  layout->boxes.clear();
  Rebuild();
}

void CImportObj::SetBatchUpdate(const ImportBatch* batch) {
  if (CImportObjLayout* layout = Layout()) layout->batch = batch;
}

void CImportObj::ApplyResolutionToLayout() {
  if (CImportObjLayout* layout = Layout()) GetResolution(layout->builtResolution);
}

bool CImportObj::IsParamSupported(std::int32_t id) const {
  return id == param_ids::kPower && CParametricObj::IsParamSupported(id);
}
std::int32_t CImportObj::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  return id == param_ids::kPower ? CParametricObj::GetParamDependent(id, out) : 0;
}
std::int32_t CImportObj::GetParam(std::int32_t id, double& out) const {
  return id == param_ids::kPower ? CParametricObj::GetParam(id, out) : 0;
}
std::int32_t CImportObj::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  return id == param_ids::kPower ? CParametricObj::SetParamDependent(id, value) : 0;
}
std::int32_t CImportObj::SetParam(std::int32_t id, double value) {
  return id == param_ids::kPower ? CParametricObj::SetParam(id, value) : 0;
}

CModelProps* CImportObj::PowerSet() const {
  const CImportObjLayout* layout = Layout();
  return layout != nullptr ? layout->props.get() : nullptr;
}

bool CImportObj::CopySelectedPropertiesFrom(CNodeObj* source) {
  auto* other = dynamic_cast<CImportObj*>(source);
  CImportObjLayout* layout = Layout();
  const CImportObjLayout* theirs = other != nullptr && other != this ? other->Layout() : nullptr;
  if (layout == nullptr || theirs == nullptr) return false;
  layout->props = CloneSet(theirs->props.get());
  layout->color = theirs->color;
  std::copy(theirs->resolution, theirs->resolution + 3, layout->resolution);
  std::copy(theirs->autoResolution, theirs->autoResolution + 3, layout->autoResolution);
  Rebuild();
  return true;
}

std::int32_t CImportObj::GetTriangleCount() const {
  const CImportObjLayout* layout = Layout();
  return layout != nullptr ? static_cast<std::int32_t>(layout->faces.size()) : 0;
}
void CImportObj::GetTriangle(std::int32_t index, RenderTriangle& out) const {
  out = Layout()->faces[static_cast<std::size_t>(index)];
}
std::int32_t CImportObj::GetEdgeCount() const {
  const CImportObjLayout* layout = Layout();
  return layout != nullptr ? static_cast<std::int32_t>(layout->edges.size()) : 0;
}
void CImportObj::GetEdge(std::int32_t index, RenderEdge& out) const {
  out = Layout()->edges[static_cast<std::size_t>(index)];
}

ArbitraryBodyRoles ImportedBodyRoles(const CGroupObj* parent) {
  auto* object = dynamic_cast<const CImportObj*>(parent);
  if (object == nullptr || object->Layout() == nullptr) return {};
  return {object, object->Layout(), false};
}

namespace {
class CImportedLinesSource : public IImportedLinesSource {
 public:
  bool FindImportedLines(const CPreprocObj& object, std::vector<double> lines[3], const void*& body) const override {
    const CCompObj* comp = object.GetNode();
    auto* owner = comp != nullptr ? dynamic_cast<CImportObj*>(comp->GetParent()) : nullptr;
    const CImportObjLayout* layout = owner != nullptr ? owner->Layout() : nullptr;
    CTransform placed;
    if (layout == nullptr || !GetRelativeTransform(placed, owner, owner->GetRoot())) return false;
    // A line across local axis a lies across the grid axis the placement turns it to.
    for (int a = 0; a < 3; ++a) {
      const int world = placed.InverseAxisIndex(a);
      if (world < 0) return false;
      for (double x : layout->gridLines[a]) {
        double local[3] = {0, 0, 0}, at[3];
        local[a] = x;
        placed.Apply(local, at);
        lines[world].push_back(at[world]);
      }
    }
    body = owner;
    return true;
  }
};
}  // namespace

const IImportedLinesSource& ImportedLinesSource() {
  static const CImportedLinesSource source;
  return source;
}

}  // namespace modeller
