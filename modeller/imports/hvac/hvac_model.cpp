#include "modeller/imports/hvac/hvac_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/record_reopens.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

namespace {

constexpr double kCelsius = 273.15;

TBox3D BoxOf(const std::array<double, 3>& position, const std::array<double, 3>& size) {
  TBox3D b;
  b.IncludePoint({position[0], position[1], position[2]});
  b.IncludePoint({position[0] + size[0], position[1] + size[1], position[2] + size[2]});
  return b;
}

double LargestExtent(const std::array<double, 3>& size) {
  return std::max({std::fabs(size[0]), std::fabs(size[1]), std::fabs(size[2])});
}

// The product of the two non-zero components; 0 unless exactly one is zero... or fewer.
double OpeningArea(const double size[3]) {
  if (size[2] == 0) return size[0] * size[1];
  if (size[1] == 0) return size[0] * size[2];
  if (size[0] == 0) return size[1] * size[2];
  return 0.0;
}

struct OpeningShape {
  common::CTransform transform;
  double size[3];    // local
  double flow[3];    // local flow vector (inlet sign)
  double rate = 0;   // its length, negative for exhausts
};

OpeningShape ShapeOf(const HvacOpeningRecord& r, bool inlet) {
  OpeningShape s;
  // Turn until the local z is the opening's normal: none for z, once for y, twice for x.
  for (int axis : {2, 1, 0}) {
    if (r.size[static_cast<std::size_t>(axis)] == 0) break;
    s.transform.RotateQuarterTurns(1, 3);
    s.transform.RotateQuarterTurns(0, 3);
  }
  s.transform.Trans = r.position;
  common::ApplyAxisRotationInverse(r.size.data(), s.transform.Rot, s.size);
  for (double& v : s.size) v = std::fabs(v);
  const double a = std::fabs(OpeningArea(s.size));
  const double world[3] = {a * r.velocity[0], a * r.velocity[1], a * r.velocity[2]};
  common::ApplyAxisRotationInverse(world, s.transform.Rot, s.flow);
  const double o = std::sqrt(s.flow[0] * s.flow[0] + s.flow[1] * s.flow[1] + s.flow[2] * s.flow[2]);
  s.rate = inlet ? o : -o;
  if (!inlet)
    for (double& v : s.flow) v = -v;
  return s;
}

Ref<CCompObj> MakeOpening(const HvacOpeningRecord& r, std::int32_t kind, const OpeningShape& s) {
  Ref<CCompObj> c(CreateCompObj(kind, 0));
  c->Release();
  c->SetName(CleanImportedName(r.name));
  c->SetTransform(s.transform);
  c->SetSize(s.size);
  return c;
}

void PlaceOn(CGroupObj& parent, CNodeObj* node, const CNodeObj* package) {
  common::CTransform frame;
  if (GetRelativeTransform(frame, &parent, package)) {
    frame.Invert();
    common::CTransform t = node->GetTransform();
    t.PreMultiply(frame);
    node->SetTransform(t);
  }
  parent.AddChild(node);
}

HvacOpeningRecord FromFlux(const HvacOpeningRecord& first, const TBox3D& u, const TPoint3D& flux) {
  HvacOpeningRecord r = first;
  const int g = DominantAxis(flux);
  for (int i = 0; i < 3; ++i) {
    r.position[static_cast<std::size_t>(i)] = u.min(i);
    r.size[static_cast<std::size_t>(i)] = u.GetSize()[i];
  }
  r.size[static_cast<std::size_t>(g)] = 0;
  if (flux[g] > 0) r.position[static_cast<std::size_t>(g)] = u.max(g);
  const double area = std::fabs(OpeningArea(r.size.data()));
  for (int i = 0; i < 3; ++i) r.velocity[static_cast<std::size_t>(i)] = area > 0 ? flux[i] / area : 0.0;
  return r;
}

}  // namespace

Ref<CCompObj> MakeHvacEnclosureFan(const HvacOpeningRecord& r, bool inlet) {
  const OpeningShape s = ShapeOf(r, inlet);
  Ref<CCompObj> c = MakeOpening(r, kPropsEFN, s);
  auto* p = static_cast<CProps_EFN*>(c->GetProps());
  p->ambientTemperature = CDependentPropImpl(r.temperature + kCelsius);
  p->SetParam(param_ids::kFlowRate, s.rate);
  for (std::size_t i = 0; i < 3; ++i) p->flowDirection[i] = s.flow[i];
  return c;
}

Ref<CCompObj> MakeHvacFlowSource(const HvacOpeningRecord& r, bool inlet) {
  const OpeningShape s = ShapeOf(r, inlet);
  Ref<CCompObj> c = MakeOpening(r, kPropsFSR, s);
  auto* p = static_cast<CProps_FSR*>(c->GetProps());
  p->ambientTemperature = CDependentPropImpl(r.temperature + kCelsius);
  // The volumetric type, so that the source carries the table's flow.
  p->flowType = 0;
  p->volumeFlowRate = s.rate;
  for (std::size_t i = 0; i < 3; ++i) p->direction[i] = s.flow[i];
  return c;
}

int MergeHvacOpenings(const std::vector<HvacOpeningRecord>& cluster, HvacOpeningRecord& first,
                      HvacOpeningRecord& second) {
  if (cluster.empty()) return 0;
  if (cluster.size() == 1) {
    first = cluster.front();
    return 1;
  }
  TBox3D u;
  TPoint3D p, n;
  for (const HvacOpeningRecord& r : cluster) {
    u.Include(BoxOf(r.position, r.size));
    const double a = OpeningArea(r.size.data());
    for (int i = 0; i < 3; ++i) {
      const double flux = a * r.velocity[static_cast<std::size_t>(i)];
      (flux > 0 ? p[i] : n[i]) += flux;
    }
  }
  for (int i = 0; i < 3; ++i)
    if (p[i] == 0 && n[i] != 0) {
      p[i] = n[i];
      n[i] = 0;
    }
  first = FromFlux(cluster.front(), u, p);
  if (VectorIsZero(n)) return 1;
  second = FromFlux(cluster.front(), u, n);
  return 2;
}

Ref<CCompObj> MakeHvacBlock(const HvacBlockRecord& b) {
  Ref<CCompObj> c(CreateCompObj(kPropsSBL, 1));
  c->Release();
  auto* p = static_cast<CProps_SBL*>(c->GetProps());
  p->blockType = CProps_SBL::kConducting;
  p->heatSource->SetPower(b.power);
  p->heatCapacity.SetValue(b.heatCapacity);
  p->density.SetValue(b.density);
  p->emissivity = b.emissivity;
  for (double& k : p->conductivity) k = b.conductivity;
  c->SetName(CleanImportedName(b.name));
  c->SetSize(b.size.data());
  common::CTransform t;
  t.Trans = b.position;
  c->SetTransform(t);
  return c;
}

Ref<CCompObj> MakeHvacFloorPatch(const HvacBlockRecord& b) {
  Ref<CCompObj> patch(CreateCompObj(kPropsEWP, 0));
  patch->Release();
  auto* w = static_cast<CProps_EWP*>(patch->GetProps());
  w->wallType = CProps_EWP::kHtc;
  w->useDocumentAmbient = 0;
  w->ambientTemperature = CDependentPropImpl(b.floorTemperature + kCelsius);
  w->htcTemperature = CDependentPropImpl(1.0 / b.floorResistance);
  w->htcTime = w->htcTemperature;
  patch->SetName(CleanImportedName(b.name));
  const double size[3] = {b.size[0], b.size[2], 0};
  patch->SetSize(size);
  common::CTransform pt;
  pt.Trans = {b.position[0], b.position[2], 0};
  patch->SetTransform(pt);  // in the floor's frame
  return patch;
}

std::string HvacBlockRefusal(const HvacBlockRecord& b) {
  std::string why = RecordRefusal(*MakeHvacBlock(b));
  if (why.empty() && b.position[1] == 0) why = RecordRefusal(*MakeHvacFloorPatch(b));
  return why;
}

std::string HvacOpeningRefusal(const HvacOpeningRecord& r, bool inlet) {
  // Whether it lands on a wall depends on the whole model: it must do as either.
  std::string why = RecordRefusal(*MakeHvacFlowSource(r, inlet));
  if (why.empty()) why = RecordRefusal(*MakeHvacEnclosureFan(r, inlet));
  return why;
}

void AddHvacBlocks(CPackageObj& package, const std::vector<HvacBlockRecord>& blocks) {
  if (blocks.empty()) return;
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName("Blocks");
  Ref<CGroupObj> patches(new CGroupObj);
  patches->SetName("Floor Patches");
  for (const HvacBlockRecord& b : blocks) {
    group->AddChild(MakeHvacBlock(b).get());
    if (b.position[1] == 0) patches->AddChild(MakeHvacFloorPatch(b).get());
  }
  package.GetInterior()->AddChild(group.get());
  package.GetEnclosure()->GetSide(2)->AddChild(patches.get());
}

void AddHvacOpenings(CPackageObj& package, const std::vector<HvacOpeningRecord>& openings, bool inlet,
                     double threshold, const TBox3D& box, double t) {
  if (openings.empty()) return;
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName(inlet ? "Inlets" : "Exhausts");
  std::vector<const HvacOpeningRecord*> candidates;
  CEnclosureObj* enclosure = package.GetEnclosure();
  for (const HvacOpeningRecord& r : openings) {
    bool fan = false;
    for (int axis = 0; axis < 3; ++axis) {
      if (r.size[static_cast<std::size_t>(axis)] != 0) continue;
      const double at = r.position[static_cast<std::size_t>(axis)];
      for (int end = 0; end < 2; ++end) {
        const bool on = end == 0 ? at < box.min(axis) + t : at > box.max(axis) - t;
        if (!on) continue;
        Ref<CCompObj> c = MakeHvacEnclosureFan(r, inlet);
        PlaceOn(*enclosure->GetSide(2 * axis + end), c.get(), &package);
        fan = true;
      }
    }
    if (fan) continue;
    if (r.keepSeparate) {
      group->AddChild(MakeHvacFlowSource(r, inlet).get());
      continue;
    }
    candidates.push_back(&r);
  }
  int k = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i] == nullptr) continue;
    const HvacOpeningRecord& c = *candidates[i];
    candidates[i] = nullptr;
    std::vector<HvacOpeningRecord> cluster{c};
    TBox3D bounds = BoxOf(c.position, c.size);
    if (LargestExtent(c.size) <= threshold) {
      for (std::size_t j = i + 1; j < candidates.size(); ++j) {
        const HvacOpeningRecord* s = candidates[j];
        if (s == nullptr || LargestExtent(s->size) > threshold) continue;
        TBox3D joined = bounds;
        joined.Include(BoxOf(s->position, s->size));
        const TPoint3D extent = joined.GetSize();
        if (extent.x > threshold || extent.y > threshold || extent.z > threshold) continue;
        bounds = joined;
        cluster.push_back(*s);
        candidates[j] = nullptr;
      }
    }
    HvacOpeningRecord merged[2];
    const int count = MergeHvacOpenings(cluster, merged[0], merged[1]);
    for (int m = 0; m < count; ++m) {
      char name[32];
      std::snprintf(name, sizeof name, "Merged-Inlet-%d", ++k);
      merged[m].name = name;
      group->AddChild(MakeHvacFlowSource(merged[m], inlet).get());
    }
  }
  package.GetInterior()->AddChild(group.get());
}

Ref<CPackageObj> BuildHvacPackage(const double old_size[3], const std::vector<HvacBlockRecord>& blocks,
                                  const std::vector<HvacOpeningRecord>& inlets,
                                  const std::vector<HvacOpeningRecord>& exhausts, double threshold,
                                  double tolerance) {
  TBox3D box;
  box.IncludePoint({0, 0, 0});
  box.IncludePoint({old_size[0], old_size[1], old_size[2]});
  for (const HvacBlockRecord& b : blocks) box.Include(BoxOf(b.position, b.size));
  for (const auto* list : {&inlets, &exhausts})
    for (const HvacOpeningRecord& r : *list) box.Include(BoxOf(r.position, r.size));
  Ref<CPackageObj> package(new CPackageObj);
  const TPoint3D extent = box.GetSize();
  const double size[3] = {extent.x, extent.y, extent.z};
  package->Create(size);
  AddHvacBlocks(*package, blocks);
  AddHvacOpenings(*package, inlets, true, threshold, box, tolerance);
  AddHvacOpenings(*package, exhausts, false, threshold, box, tolerance);
  return package;
}

bool ImportHvacModel(CKelviaDoc& doc, const std::vector<HvacBlockRecord>& blocks,
                     const std::vector<HvacOpeningRecord>& inlets, const std::vector<HvacOpeningRecord>& exhausts,
                     double threshold, std::string* refused) {
  if (doc.GetRoot() == nullptr) return false;
  if (!common::AskYesNo(doc.App().Prompt(), "The current model will be erased. \nAre you sure you want to continue?"))
    return false;
  double old_size[3];
  doc.GetRoot()->GetSize(old_size);
  Ref<CPackageObj> package = BuildHvacPackage(old_size, blocks, inlets, exhausts, threshold, GetModelTolerance(&doc));
  // Every record passed the reader's ranges; what they make together (the enclosure round them,
  // merged openings) must too, or the saved project would not open again.
  if (const std::string why = RecordRefusal(*package); !why.empty()) {
    const std::string text = common::FormatMessage(kMsgHvacModelRefused, why);
    common::ShowErrorMessage(doc.App().Prompt(), text);
    if (refused != nullptr) *refused = text;
    return false;
  }
  package->InitForDocument(doc);
  doc.ReplaceModel(package.get());
  return true;
}

}  // namespace modeller
