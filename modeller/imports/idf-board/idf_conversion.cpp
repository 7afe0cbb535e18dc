#include "modeller/imports/idf-board/idf_conversion.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <utility>

#include "common/archive/value_range.hpp"
#include "modeller/imports/idf-board/idf_geometry.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/boards/board_parts.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/default_board_package.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"

namespace modeller {
namespace {

// The package materials a body's conductivity is classed by, W/(m K): plastic, ceramic, resin.
constexpr double kPackageConductivities[] = {1.0, 25.0, 0.3};

double Rounded(double v, double h) { return h > 0 ? std::floor(v / h + 0.5) * h : v; }

template <class Reading>
bool Read(Reading reading, double& out) {
  double v = 0;
  if (Failed(reading(&v))) return false;
  out = v;
  return true;
}

void HangBelowBoard(CNodeObj& part, const IdfFootprint& f, double thickness) {
  const double down[3] = {0.0, f.sizeY, -thickness};
  part.Transform().TranslateLocal(down);
  part.Transform().RotateQuarterTurns(0, 2);
}

void AddRoundPart(CNewPcbObj& pcb, IIdfExtrusion& extrusion, const IdfFootprint& f, double power,
                  const std::string& name) {
  Ref<CCompObj> part(CreateCompObj(kPropsSBL, kGeomCylinder));
  part->Release();
  part->SetName(name);
  const double size[3] = {f.sizeX, f.sizeY, f.height};
  part->SetSize(size);
  part->SetTransform(BoardTopPlacement(pcb));
  const double at[3] = {f.x, f.y, 0.0};
  part->Transform().TranslateLocal(at);
  if (!f.top) HangBelowBoard(*part, f, pcb.GetBoardThickness());
  auto* block = dynamic_cast<CProps_SBL*>(part->GetProps());  // the imported part's block
  if (block) {
    CDependentPropImpl* p = nullptr;
    if (block->GetPower(p) && p) p->SetValue(power);
    double k = 0;
    if (Read([&](double* v) { return extrusion.GetThermCond(v); }, k)) {
      for (double& c : block->conductivity) c = k;
      block->conductivityCurve = CDependentPropImpl{k};
    }
  }
  pcb.AddChild(part.get());
}

void AddPackage(CNewPcbObj& pcb, IIdfExtrusion& extrusion, const IdfFootprint& f, double power,
                const std::string& name, IModelDocument* document) {
  CChipObj* chip = CreateDefaultChipObj(pcb, document);
  chip->SetName(name);
  if (!dynamic_cast<CChipObjLayout_RES*>(chip->GetLayout())) {
    auto* layout = new CChipObjLayout_RES;
    layout->SetDefaults(document);
    chip->SetLayout(layout);
  }
  const double size[3] = {f.sizeX, f.sizeY, f.height};
  chip->SetSize(size);
  const double at[3] = {f.x, f.y, 0.0};
  chip->Transform().TranslateLocal(at);
  auto* layout = dynamic_cast<CChipObjLayout_RES*>(chip->GetLayout());
  if (auto* res = layout ? dynamic_cast<CProps_RES*>(layout->resistorProps.get()) : nullptr) {  // the imported resistor
    if (res->heatSource) res->heatSource->SetPower(power);
    double v = 0;
    if (Read([&](double* out) { return extrusion.GetThermCond(out); }, v)) res->packageValue = NearestPackageConductivity(v);
    Read([&](double* out) { return extrusion.GetThetaJB(out); }, res->rJunctionBoard);
    Read([&](double* out) { return extrusion.GetThetaJC(out); }, res->rJunctionCase);
    res->resistorModel = 3;
  }
  if (!f.top) HangBelowBoard(*chip, f, pcb.GetBoardThickness());
}

void AddVias(CNewPcbBoardGrp& group, IIdfBoard& board, const double boardMin[2]) {
  group.importedVias.clear();
  try {
    IEnumIdfDrilledHole* raw = nullptr;
    const HRESULT hr = board.GetDrilledHoles(&raw);
    for (auto& hole : IdfList(hr, raw)) {
      IDFHOLETYPE type = IDFHOLETYPE_USER;
      CheckIdf(hole->GetHoleType(&type));
      if (type != IDFHOLETYPE_VIA) continue;
      IDFPOINT2 c{};
      double d = 0;
      CheckIdf(hole->GetCenter(&c));
      CheckIdf(hole->GetDiameter(&d));
      group.importedVias.push_back({c.X - boardMin[0], c.Y - boardMin[1], d});
    }
  } catch (const IdfCallError&) {
    // The vias read so far are kept.
  }
  if (group.viaProps) group.viaProps->viaCount = static_cast<std::int32_t>(group.importedVias.size());
}

std::string Metres(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g m", v);
  return text;
}

// Where a built part stands on the board, to find the ones that overlap.
struct BuiltFootprint {
  std::string name;
  IdfFootprint f;
};

// Why a part is left out ("" when it is built).
std::string AddComponent(CNewPcbObj& pcb, const IdfComponentRow& row, const double boardMin[2],
                         const IdfConversionOptions& options, IModelDocument* document,
                         std::vector<BuiltFootprint>& built) {
  auto placement = QueryIdf<IIdfPlacement>(row.compRef.Get());
  if (!placement) return "it has no placement";
  IIdfComponent& component = *row.libraryComponent;
  IdfBox box = GetIdfComponentBox(component);
  if (IsCircularComponent(component)) {
    // A circle drawn as two half arcs has a flat box.
    const double sx = box.Size(0), sy = box.Size(1);
    if (sx < DBL_MIN) box.max[0] = box.min[0] + sy;
    if (sy < DBL_MIN) box.max[1] = box.min[1] + sx;
  }
  IDFPOINT2 origin{};
  double angle = 0;
  CheckIdf(placement->GetOrigin(&origin));
  CheckIdf(placement->GetRotationAngle(&angle));
  for (const auto& [what, v] : {std::pair{"x", origin.X}, std::pair{"y", origin.Y}, std::pair{"rotation", angle}})
    if (std::isnan(v)) return std::string("its placement's ") + what + " is no number the file gives";
  IdfFootprint f;
  if (!ComputeComponentPlacement(*placement, boardMin, box, f)) return "it is not placed";
  for (const auto& [what, v] : {std::pair{"x", f.x}, std::pair{"y", f.y}})
    if (!std::isfinite(v) || std::fabs(v) > common::kMaxModelLength)
      return std::string("its placement is beyond the model's reach (") + what + " = " + Metres(v) + ")";
  if (!std::isfinite(f.sizeX) || !std::isfinite(f.sizeY) || !std::isfinite(f.height) ||
      std::max({f.sizeX, f.sizeY, f.height}) > common::kMaxModelLength)
    return "its library outline is beyond the model's reach";
  const double h = options.componentsPrecision;
  f.x = Rounded(f.x, h);
  f.y = Rounded(f.y, h);
  f.sizeX = Rounded(f.sizeX, h);
  f.sizeY = Rounded(f.sizeY, h);
  if (f.height < DBL_MIN) return "its height is 0";
  if (f.sizeX < DBL_MIN || f.sizeY < DBL_MIN)
    return "its outline has no area (" + Metres(f.sizeX) + " x " + Metres(f.sizeY) + ")";

  double power = 0;
  if (Read([&](double* v) { return component.GetMaximalPower(v); }, power)) power /= 1e6;  // microwatts
  else power = 0;
  IEnumIdfExtrusion* raw = nullptr;
  const HRESULT hr = component.GetExtrusions(&raw);
  auto extrusions = IdfList(hr, raw);
  if (extrusions.size() != 1)
    return "its library part has " + std::to_string(extrusions.size()) + " outlines, and a part is made of one";
  IIdfExtrusion& extrusion = *extrusions.front();
  if (IsCircularOutline(extrusion))
    AddRoundPart(pcb, extrusion, f, power, IdfObjectName(row));
  else
    AddPackage(pcb, extrusion, f, power, IdfObjectName(row), document);
  built.push_back({IdfObjectName(row), f});
  return {};
}

// Pairs on one side whose footprints share an area (touching is no overlap), by x order so that
// only neighbours along x are compared.
std::vector<std::string> Overlaps(std::vector<BuiltFootprint> built) {
  std::sort(built.begin(), built.end(), [](const BuiltFootprint& a, const BuiltFootprint& b) { return a.f.x < b.f.x; });
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < built.size(); ++i) {
    const IdfFootprint& a = built[i].f;
    for (std::size_t j = i + 1; j < built.size() && built[j].f.x < a.x + a.sizeX; ++j) {
      const IdfFootprint& b = built[j].f;
      if (a.top != b.top || !(b.y < a.y + a.sizeY && a.y < b.y + b.sizeY)) continue;
      lines.push_back("IDF parts " + built[i].name + " and " + built[j].name + " overlap on the " +
                      (a.top ? "top" : "bottom") + " side");
    }
  }
  return lines;
}

// The first value of the board beyond the model's reach, said with what holds it; "" when all
// lie within. Read before any geometry: the outline's cut would run on without end.
std::string Unreachable(IIdfBoard& board, const IdfBox& box) {
  for (int a = 0; a < 3; ++a)
    for (double v : {box.min[a], box.max[a]})
      if (!box.IsEmpty() && !(std::fabs(v) <= common::kMaxModelLength))
        return "the board outline reaches " + Metres(v) + ", beyond the model's " + Metres(common::kMaxModelLength);
  try {
    IEnumIdfDrilledHole* raw = nullptr;
    const HRESULT hr = board.GetDrilledHoles(&raw);
    int n = 0;
    for (auto& hole : IdfList(hr, raw)) {
      ++n;
      IDFPOINT2 c{};
      double d = 0;
      CheckIdf(hole->GetCenter(&c));
      CheckIdf(hole->GetDiameter(&d));
      for (const auto& [what, v] : {std::pair{"x", c.X}, std::pair{"y", c.Y}, std::pair{"diameter", d}})
        if (!(std::fabs(v) <= common::kMaxModelLength))
          return "drilled hole " + std::to_string(n) + " has " + what + " = " + Metres(v) + ", beyond the model's " +
                 Metres(common::kMaxModelLength);
    }
  } catch (const IdfCallError&) {
    // Holes the module cannot read are none the outline cuts.
  }
  return {};
}

}  // namespace

std::string DroppedPartsText(const std::vector<std::string>& dropped, std::size_t shown, const char* more) {
  std::string text;
  for (std::size_t i = 0; i < dropped.size() && i < shown; ++i) text += (i ? "\n" : "") + dropped[i];
  if (dropped.size() > shown) text += "\n... and " + std::to_string(dropped.size() - shown) + " more " + more;
  return text;
}

std::string IdfObjectName(const IdfComponentRow& row) {
  std::string name = row.refDesignator + " - " + row.partNumber + " (" + row.packageName + ")";
  for (char& c : name)
    if (c == '/' || c == '\\') c = '-';
  return name;
}

double NearestPackageConductivity(double conductivity) {
  double best = kPackageConductivities[0];
  for (double k : kPackageConductivities)
    if (std::fabs(k - conductivity) < std::fabs(best - conductivity)) best = k;
  return best;
}

IdfConversionResult ConvertToLayeredPcb(CNewPcbObj& pcb, IIdfBoard& board, const std::vector<IdfComponentRow>& rows,
                                        const IdfConversionOptions& options, IModelDocument* document) {
  IdfConversionResult result;
  CNewPcbBoardGrp* group = pcb.GetBoardGroup();
  if (!group) return result;
  try {
    const IdfBox box = GetIdfBoardBox(board);
    if (std::string why = Unreachable(board, box); !why.empty()) {
      result.refusal = why;
      return result;
    }
    const double size[3] = {box.Size(0), box.Size(1), box.Size(2)};
    const double boardMin[2] = {box.min[0], box.min[1]};
    group->SetSize(size);
    if (options.preciseOutline) {
      IEnumIdfExtrusion* raw = nullptr;
      const HRESULT hr = board.GetExtrusions(&raw);
      auto extrusions = IdfList(hr, raw);
      if (!extrusions.empty()) {
        // The box follows every extrusion, the outline the first.
        PreciseOutlineResult outline = BuildPreciseOutline(board, *extrusions.front(), size[2], *options.preciseOutline);
        if (outline.cancelled) {
          result.finished = false;
          return result;
        }
        result.message = outline.failure;
        if (outline.body) {
          group->RemoveAllChildren();
          group->AddChild(outline.body.get());
        }
      }
    }
    if (options.importVias) {
      AddVias(*group, board, boardMin);
      group->mode = CNewPcbBoardGrp::kImportedVias;
    } else {
      group->mode = CNewPcbBoardGrp::kLayers;
    }
    std::vector<BuiltFootprint> built;
    for (const IdfComponentRow& row : rows) {
      if (row.isSelected != 1) continue;
      std::string why;
      try {
        why = AddComponent(pcb, row, boardMin, options, document, built);
      } catch (const IdfCallError&) {
        why = "the IDF module could not read it";
      }
      if (why.empty())
        ++result.made;
      else
        result.dropped.push_back("IDF part " + IdfObjectName(row) + " left out: " + why);
    }
    result.overlaps = Overlaps(std::move(built));
  } catch (const IdfCallError&) {
    // The board as built so far is the result.
  }
  return result;
}

}  // namespace modeller
