#include "modeller/model/props/thermal_via.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

namespace {
common::Persistent* MakeVia() { return new CProps_THV; }
constexpr double kAirConductivity = 0.0254;
constexpr double kAirDensity = 1.2;
constexpr double kAirHeatCapacity = 1007.0;
}  // namespace

const ClassInfo CProps_THV::kClass{"CProps_THV", &CModelProps::kClass, CProps_THV::kSchema, true, &MakeVia};
namespace {
const common::ClassRegistration reg_thv(CProps_THV::kClass);
}

const IViaBoard* FindViaBoard(const CNodeObj* node) {
  for (const CNodeObj* n = node ? node->GetParent() : nullptr; n != nullptr; n = n->GetParent())
    if (const auto* board = dynamic_cast<const IViaBoard*>(n)) return board;
  return nullptr;
}

void CProps_THV::SetDefaults() {
  diameter = 0.0003048;
  platingThickness = 2.54e-5;
  viaCount = 100;
  platingMaterial = 0;
  fillMaterial = 0;
  percentFilled = 0.0;
  initialTemperature = 293.15;
  UpdateDerived(0.012, 0.012, nullptr);
}

void CProps_THV::CopyFrom(const CModelProps& other) {
  if (const auto* o = dynamic_cast<const CProps_THV*>(&other)) {
    const std::uint32_t keep = marks;
    *this = *o;
    marks = keep;
  }
}

void CProps_THV::UpdateDerived(double x, double y, const IViaBoard* board) {
  if (platingMaterial == 0 || platingMaterial == 1) std::copy_n(kPlatingTable[platingMaterial], 3, plating);
  if (fillMaterial == 0 || fillMaterial == 1) std::copy_n(kFillTable[fillMaterial], 3, fill);
  if (board == nullptr) {
    std::fill_n(effectiveConductivity, 3, plating[0]);
    effectiveDensity = plating[1];
    effectiveHeatCapacity = plating[2];
    initialTemperature = 293.15;
    return;
  }
  double kb[3], rho_b = 0.0, c_b = 0.0;
  board->GetLaminate(kb, rho_b, c_b);
  const double board_temperature = board->GetBoardInitialTemperature();
  if (board_temperature >= 0.0) initialTemperature = board_temperature;

  const double n_vias = std::max(0, viaCount);
  const double radius = diameter / 2.0;
  // Plating that reaches the radius fills the hole: no hole area, no hole width.
  const double t = std::clamp(platingThickness, 0.0, std::max(radius, 0.0));
  const double pi = std::numbers::pi;
  const double hole_area = n_vias * pi * (radius - t) * (radius - t);
  const double plating_area = n_vias * pi * radius * radius - hole_area;
  const double f = std::clamp(percentFilled, 0.0, 100.0);
  const double fill_area = f / 100.0 * hole_area;
  const double air_area = (100.0 - f) / 100.0 * hole_area;
  const double board_area = std::max(0.0, x * y - plating_area - fill_area - air_area);
  const double total = board_area + plating_area + fill_area + air_area;
  const double k_p = plating[0], k_f = fill[0];
  if (n_vias == 0.0 || total <= 0.0) {
    // Without vias (or without a footprint) the patch is the laminate.
    std::copy_n(kb, 3, effectiveConductivity);
    effectiveDensity = rho_b;
    effectiveHeatCapacity = c_b;
    return;
  }

  const double per_row = std::floor(std::sqrt(n_vias));
  const double w_p = 2.0 * t * per_row;
  const double w_h = (diameter - 2.0 * t) * per_row;
  const double w_b = std::max(0.0, x - w_p - w_h);
  // Laminate, plating and hole in series along a row; a filled-in hole has no term.
  double resistance = 0.0, width = w_b + w_p;
  auto add_series = [&](double w, double k) {
    if (w > 0.0) resistance += k > 0.0 ? w / k : HUGE_VAL;
  };
  add_series(w_b, kb[0]);
  add_series(w_p, k_p);
  if (hole_area > 0.0 && w_h > 0.0) {
    const double k_h = (kAirConductivity * air_area + k_f * fill_area) / (air_area + fill_area);
    add_series(w_h, k_h);
    width += w_h;
  }
  const double k_row = resistance > 0.0 && std::isfinite(resistance) ? width / resistance : 0.0;
  const double s_v = per_row * diameter;
  const double s_b = std::max(0.0, y - per_row * diameter);
  const double in_plane = s_b + s_v > 0.0 ? (k_row * s_v + kb[1] * s_b) / (s_b + s_v) : kb[1];
  effectiveConductivity[0] = effectiveConductivity[1] = in_plane;
  effectiveConductivity[2] =
      (k_p * plating_area + kb[2] * board_area + k_f * fill_area + kAirConductivity * air_area) / total;
  effectiveDensity = (plating[1] * plating_area + rho_b * board_area + fill[1] * fill_area + kAirDensity * air_area) / total;
  effectiveHeatCapacity =
      (c_b * board_area + plating[2] * plating_area + fill[2] * fill_area + kAirHeatCapacity * air_area) / total;
}

void CProps_THV::Resize(const double size[3], CNodeObj* component) {
  if (component == nullptr) return;
  const double minimum = GetModelTolerance(component->GetDocument());
  double s[3];
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    any = any || size[i] >= minimum;
    s[i] = std::max(size[i], minimum);
  }
  if (!any) return;
  component->SetSize(s);
  if (const IViaBoard* board = FindViaBoard(component)) UpdateDerived(s[0], s[1], board);
}

bool CProps_THV::GetConductivity(ScalarView& out, bool smallest_non_zero) {
  return ConductivityView(effectiveConductivity, out, smallest_non_zero);
}

bool CProps_THV::IsEqual(const CModelProps& other) const {
  if (!CModelProps::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CProps_THV*>(&other);
  return o != nullptr && fill[1] == o->fill[1] && plating[1] == o->plating[1] && diameter == o->diameter &&
         fill[2] == o->fill[2] && plating[2] == o->plating[2] && platingThickness == o->platingThickness &&
         fill[0] == o->fill[0] && plating[0] == o->plating[0] && viaCount == o->viaCount &&
         percentFilled == o->percentFilled && platingMaterial == o->platingMaterial && fillMaterial == o->fillMaterial;
}

std::int32_t CProps_THV::GetParam(std::int32_t id, double& out) const {
  if (id < param_ids::kConductivityX || id > param_ids::kConductivityZ) return 0;
  out = effectiveConductivity[id - param_ids::kConductivityX];
  return 1;
}

void CProps_THV::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    for (double v : {diameter, platingThickness, plating[0], fill[0], effectiveConductivity[0], effectiveConductivity[1],
                     effectiveConductivity[2], effectiveDensity, effectiveHeatCapacity, initialTemperature, plating[1],
                     plating[2], fill[1], fill[2]})
      ar.writeF64(v);
    ar.writeI32(viaCount);
    ar.writeF64(percentFilled);
    ar.writeI32(platingMaterial);
    ar.writeI32(fillMaterial);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  diameter = ar.readF64();
  platingThickness = ar.readF64();
  if (s < 2) {
    ar.readF64();
    ar.readF64();
    // Rows times columns: the product in 64 bits, refused when it does not fit a count.
    const std::int64_t rows = ar.readI32(), columns = ar.readI32();
    const std::int64_t product = rows * columns;
    if (rows < 0 || columns < 0 || product > INT32_MAX)
      ar.fail(common::ArchiveCause::Generic, "via array " + std::to_string(rows) + " x " + std::to_string(columns));
    viaCount = static_cast<std::int32_t>(product);
  }
  plating[0] = ar.readF64();
  fill[0] = ar.readF64();
  for (double& k : effectiveConductivity) k = ar.readF64();
  if (s == 0) {
    initialTemperature = 293.15;
    plating[1] = 9000.784;
    plating[2] = 385.0217;
    fill[1] = fill[2] = 0.0;
    effectiveDensity = 9000.784;
    effectiveHeatCapacity = 385.0217;
    percentFilled = 0.0;
    platingMaterial = fillMaterial = kCustomMaterial;
    return;
  }
  effectiveDensity = ar.readF64();
  effectiveHeatCapacity = ar.readF64();
  initialTemperature = ar.readF64();
  plating[1] = ar.readF64();
  plating[2] = ar.readF64();
  fill[1] = ar.readF64();
  fill[2] = ar.readF64();
  if (s == 1) {
    percentFilled = 0.0;
    platingMaterial = fillMaterial = kCustomMaterial;
    return;
  }
  viaCount = ar.readI32();
  percentFilled = ar.readF64();
  platingMaterial = ar.readI32();
  fillMaterial = ar.readI32();
}

}  // namespace modeller
