#include "modeller/model/props/thermal_via.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

namespace {
constexpr double kAirConductivity = 0.0254;
constexpr double kAirDensity = 1.2;
constexpr double kAirHeatCapacity = 1007.0;
}  // namespace

const ClassInfo CProps_THV::kClass =
    common::ClassOf<CProps_THV>("CProps_THV", &CModelProps::kClass, CProps_THV::kSchema);
namespace {
const common::ClassRegistration reg_thv(CProps_THV::kClass);
}

const IViaBoard* FindViaBoard(const CNodeObj* node) {
  for (const CNodeObj* n = node ? node->GetParent() : nullptr; n != nullptr; n = n->GetParent())
    if (const auto* board = dynamic_cast<const IViaBoard*>(n)) return board;
  return nullptr;
}

PropFields CProps_THV::Fields() {
  using K = CProps_THV;
  namespace u = unit_categories;
  using field_flags::kParamReadOnly;
  constexpr FieldType d = FieldType::kF64, i = FieldType::kI32;
  // The effective conductivities answer the conductivity parameters, but a study does not set them:
  // they follow from the array.
  static constexpr PropField kFields[] = {
      {.name = "Diameter", PROP_MEMBER(K, diameter), .type = d, .unit = u::kLength, .value = 0.0003048, .min = 0},
      {.name = "Plating thickness", PROP_MEMBER(K, platingThickness), .type = d, .unit = u::kLength, .value = 2.54e-5,
       .min = 0},
      {.name = "Plating conductivity", PROP_MEMBER(K, plating[0]), .type = d, .unit = u::kThermalConductivity,
       .value = 398.085, .min = 0},
      {.name = "Fill conductivity", PROP_MEMBER(K, fill[0]), .type = d, .unit = u::kThermalConductivity, .min = 0},
      {.name = "Thermal Conductivity, x", PROP_MEMBER(K, effectiveConductivity[0]), .type = d,
       .unit = u::kThermalConductivity, .value = 398.085, .param = param_ids::kConductivityX, .flags = kParamReadOnly},
      {.name = "Thermal Conductivity, y", PROP_MEMBER(K, effectiveConductivity[1]), .type = d,
       .unit = u::kThermalConductivity, .value = 398.085, .param = param_ids::kConductivityY, .flags = kParamReadOnly},
      {.name = "Thermal Conductivity, z", PROP_MEMBER(K, effectiveConductivity[2]), .type = d,
       .unit = u::kThermalConductivity, .value = 398.085, .param = param_ids::kConductivityZ, .flags = kParamReadOnly},
      {.name = "Effective density", PROP_MEMBER(K, effectiveDensity), .type = d, .unit = u::kDensity, .value = 9000.784,
       .first = 1},
      {.name = "Effective heat capacity", PROP_MEMBER(K, effectiveHeatCapacity), .type = d, .unit = u::kHeatCapacity,
       .value = 385.0217, .first = 1},
      {.name = "Initial temperature", PROP_MEMBER(K, initialTemperature), .type = d, .unit = u::kTemperature,
       .value = 293.15, .min = 0, .first = 1},
      {.name = "Plating density", PROP_MEMBER(K, plating[1]), .type = d, .unit = u::kDensity, .value = 9000.784,
       .min = 0, .first = 1},
      {.name = "Plating heat capacity", PROP_MEMBER(K, plating[2]), .type = d, .unit = u::kHeatCapacity,
       .value = 385.0217, .min = 0, .first = 1},
      {.name = "Fill density", PROP_MEMBER(K, fill[1]), .type = d, .unit = u::kDensity, .min = 0, .first = 1},
      {.name = "Fill heat capacity", PROP_MEMBER(K, fill[2]), .type = d, .unit = u::kHeatCapacity, .min = 0, .first = 1},
      {.name = "Number of vias", PROP_MEMBER(K, viaCount), .type = i, .value = 100, .min = 0, .first = 2},
      {.name = "Percent filled", PROP_MEMBER(K, percentFilled), .type = d, .min = 0, .max = 100, .first = 2},
      {.name = "Plating material", PROP_MEMBER(K, platingMaterial), .type = i, .min = 0, .max = kCustomMaterial,
       .first = 2},
      {.name = "Fill material", PROP_MEMBER(K, fillMaterial), .type = i, .min = 0, .max = kCustomMaterial, .first = 2},
  };
  return kFields;
}

void CProps_THV::SetDefaults() {
  CModelProps::SetDefaults();
  UpdateDerived(0.012, 0.012, nullptr);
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

void CProps_THV::serialize(Archive& ar) {
  const auto older = SerializeCurrentFields(ar, kSchema);
  if (!older) return;
  const std::uint32_t s = *older;
  // Older records: the array as rows and columns (with two values no longer used) after the
  // plating thickness, and the materials as custom ones.
  ReadBasePart(ar);
  SetDefaults();
  const PropFields fields = Fields();
  ReadFields(fields.first(2), *this, ar, s);
  ar.readF64();
  ar.readF64();
  // Rows times columns: the product in 64 bits, refused when it does not fit a count.
  const std::int64_t rows = ar.readI32(), columns = ar.readI32();
  const std::int64_t product = rows * columns;
  if (rows < 0 || columns < 0 || product > INT32_MAX)
    ar.fail(common::ArchiveCause::Generic, "via array " + std::to_string(rows) + " x " + std::to_string(columns));
  ReadFields(fields.subspan(2), *this, ar, s);
  viaCount = static_cast<std::int32_t>(product);
  platingMaterial = fillMaterial = kCustomMaterial;
}

}  // namespace modeller
