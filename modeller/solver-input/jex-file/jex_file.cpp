#include "modeller/solver-input/jex-file/jex_file.hpp"

#include <cstdio>
#include <ctime>
#include <map>

#include "block-library/block/jex_component.hpp"
#include "block-library/block/jex_data.hpp"
#include "block-library/block/jex_group.hpp"
#include "common/archive/byte_stream.hpp"
#include "common/files/file_ops.hpp"
#include "modeller/document/app/program_version.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/field_table.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

constexpr std::int32_t kProbeKind = 17;
constexpr std::int32_t kWallPatchKind = 7;

// Geometry kinds.
enum : std::int32_t { kBaffle = 2, kCylinder = 3, kPrism = 5, kTetrahedron = 6, kPyramid = 7, kCap = 8,
                      kDisk = 10, kInclined = 11, kArbitrary = 12 };

}  // namespace

std::int32_t JexGroupCode(const CNodeObj& group) {
  static const std::map<std::string, std::int32_t> kCodes = {
      {"CPackageObj", 19},      {"CEnclosureObj", 20},   {"CESideObj", 21},        {"CInteriorObj", 22},
      {"CContainerObj", 23},    {"CCompArrayObj", 24},   {"CHollowBoxObj", 25},    {"CHeatSinkPinsObj", 26},
      {"CPcbObj", 27},          {"CNewPcbObj", 27},      {"CFanHubShroudObj", 41}, {"CCrossflowFanObj", 42},
      {"CCRAC", 46},            {"CCoolDevice", 47},     {"CRack", 48},            {"CTile", 49},
      {"CLedObj", 53},          {"CBlowerObj", 55}};
  const std::string& name = group.runtimeClass().name;
  if (name == "CImportObj") return group.GetImageIndex() == 58 ? 51 : 58;
  const auto it = kCodes.find(name);
  return it == kCodes.end() ? 18 : it->second;
}

std::int32_t JexComponentCode(std::int32_t kind, std::int32_t geometry) {
  switch (kind) {
    case 0:
      switch (geometry) {
        case kCylinder: return 17;
        case kPrism: return 28;
        case kTetrahedron: return 29;
        case kPyramid: return 30;
        case kCap: return 34;
        case kInclined: return 44;
        case kArbitrary: return 52;
        default: return 1;
      }
    case 1: return geometry == kArbitrary ? 52 : 2;
    case 3: return geometry == kBaffle ? 16 : geometry == kDisk ? 40 : 4;
    case 5: return geometry == kBaffle ? 59 : 6;
    default: break;
  }
  static constexpr std::int32_t kByKind[29] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                               32, 33, 50, 35, 36, 37, 38, 39, 43, 45, 0,  54, 56, 57};
  return kind >= 0 && kind < 29 ? kByKind[kind] : 0;
}

std::int32_t JexState(std::uint32_t flags) {
  if (flags & 0x100000) return 3;
  if (flags & 0x20000) return 0;
  if (flags & 0x40000) return 2;
  return 1;
}

bool JexFlag(std::uint32_t flags) { return (flags & 0x100002) != 0; }

namespace {

CJexNode* BuildComponent(const CCompObj& comp, const CNodeObj& root, const JexBuildOptions& options,
                         SolverObjectIds& ids) {
  CModelProps* props = comp.GetProps();
  if ((comp.GetFlags() & node_flags::kDisabled) != 0 || props == nullptr) return nullptr;
  const std::int32_t kind = props->GetKind();
  if (!IsSolverPropsKind(props) && kind != kProbeKind) return nullptr;
  const bool side = IsEnclosureSidePropsKind(kind);
  if (!options.includeEnclosureSides && side && !(kind == kWallPatchKind && comp.GetName() != options.defaultWallName))
    return nullptr;

  CJexNodeComponent* node = nullptr;
  if (CJexNodeComponent::CreateNew(&node) != S_OK || node == nullptr) return nullptr;
  node->SetLinkId(ids.Add(&comp));

  std::string second = comp.GetLabel();
  if (kind == kProbeKind && options.probeIndex) {
    const std::int32_t index = options.probeIndex(comp);
    if (index >= 0) second = std::to_string(index);
  }
  if (options.room != nullptr && (comp.GetId() == kRoomFloorId || comp.GetId() == kRoomCeilingId)) {
    const double height = options.room->floorHeight + (comp.GetId() == kRoomCeilingId ? options.room->ceilingHeight : 0.0);
    char numbers[80];
    std::snprintf(numbers, sizeof numbers, "\x01%g\x01%g", height, options.room->tileSize);
    second = comp.GetLabel() + numbers;
  }
  // The kinds with a temperature limit (blocks, resistors, phase-change regions) say so by their row.
  if (double limit = 0; props != nullptr && GetMemberValue(*props, "maxTemperature", limit)) node->SetMaxTemperature(limit);

  const std::int32_t geometry = comp.GetGeometry() != nullptr ? comp.GetGeometry()->GetGeomKind() : -1;
  node->SetNodeInfo(comp.GetName().c_str(), second.c_str(), JexComponentCode(kind, geometry),
                    JexState(comp.GetFlags()), JexFlag(comp.GetFlags()));
  CDependentPropImpl* power = nullptr;
  if (props->GetPower(power) && power != nullptr && !(options.transient && power->IsDependent()))
    node->SetPower(1, power->GetIndependentValue());
  node->SetVisualProps(comp.GetVisualProps());
  CTransform placement;
  if (GetRelativeTransform(placement, &comp, &root)) {
    double m[9];
    placement.GetMatrix3(m);
    Spatia::Mtx3x3r rotation = Spatia::Mtx3x3r::Zero();
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) rotation.m[r][c] = m[3 * r + c];
    node->SetRotation(rotation);
  }
  return node;
}

}  // namespace

CJexNode* BuildJexTree(const CNodeObj& node, const CNodeObj& root, const JexBuildOptions& options,
                       SolverObjectIds& ids) {
  if (const auto* group = dynamic_cast<const CGroupObj*>(&node)) {
    CJexNodeGroup* out = nullptr;
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) {
      const CNodeObj* child = group->GetChildAt(i);
      CJexNode* built = child != nullptr ? BuildJexTree(*child, root, options, ids) : nullptr;
      if (built == nullptr) continue;
      if (out == nullptr && (CJexNodeGroup::CreateNew(&out) != S_OK || out == nullptr)) {
        built->Release();
        return nullptr;
      }
      out->AppendNode(built);
      built->Release();
    }
    if (out == nullptr) return nullptr;
    out->SetNodeInfo(node.GetName().c_str(), node.GetLabel().c_str(), JexGroupCode(node), JexState(node.GetFlags()),
                     JexFlag(node.GetFlags()));
    if (const auto* rack = dynamic_cast<const IRackRole*>(&node)) out->SetMaxTemperature(rack->MaxTemperature());
    return out;
  }
  if (const auto* comp = dynamic_cast<const CCompObj*>(&node)) return BuildComponent(*comp, root, options, ids);
  return nullptr;
}

JexBuildOptions JexOptionsOf(CKelviaDoc& doc) {
  JexBuildOptions options;
  options.includeEnclosureSides = doc.GetRoot() == nullptr || doc.GetRoot()->GetBoundaryData() == nullptr;
  options.transient = doc.GetSolverSettings() != nullptr && doc.GetSolverSettings()->IsTransient();
  options.defaultWallName = "[" + GetPropsKindName(kWallPatchKind) + "]";
  options.room = doc.GetRoomSettings();
  return options;
}

bool WriteJexFile(CKelviaDoc& doc, const std::string& path, const JexBuildOptions& options, SolverObjectIds& ids,
                  std::string& message) {
  CJexData* data = nullptr;
  if (CJexData::CreateNew(&data) != S_OK || data == nullptr) {
    message = "The solver input file \"" + path + "\" could not be written.";
    return false;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  SYSTEMTIME date{};
  date.wYear = static_cast<std::uint16_t>(local.tm_year + 1900);
  date.wMonth = static_cast<std::uint16_t>(local.tm_mon + 1);
  date.wDayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
  date.wDay = static_cast<std::uint16_t>(local.tm_mday);
  date.wHour = static_cast<std::uint16_t>(local.tm_hour);
  date.wMinute = static_cast<std::uint16_t>(local.tm_min);
  date.wSecond = static_cast<std::uint16_t>(local.tm_sec);
  data->SetProjectInfo(kProgramVersion, 0, doc.GetPathName().c_str(), &date);
  if (doc.GetRoot() != nullptr) {
    CJexNode* root = BuildJexTree(*doc.GetRoot(), *doc.GetRoot(), options, ids);
    data->SetRootObject(root);
    if (root != nullptr) root->Release();
  }
  bool ok = false;
  try {
    ok = common::WriteFileReplacing(path, [&](std::FILE* file) {
      common::FileSink sink(file);
      common::Archive ar(sink, path);
      data->WriteObject(ar);
      return true;
    });
  } catch (const std::exception&) {
    ok = false;
  }
  data->Release();
  if (!ok) message = "The solver input file \"" + path + "\" could not be written.";
  return ok;
}

}  // namespace modeller
