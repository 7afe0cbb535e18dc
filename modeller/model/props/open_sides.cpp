#include "modeller/model/props/open_sides.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/default_rules.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/shared_parts.hpp"

namespace modeller {

namespace {
template <class T>
common::Persistent* MakeSideSet() {
  return new T;
}
bool AtLeast(std::uint32_t schema, std::uint32_t first) { return schema >= first; }
}  // namespace

const ClassInfo CProps_EOP::kClass{"CProps_EOP", &CModelProps::kClass, CProps_EOP::kSchema, true, &MakeSideSet<CProps_EOP>};
const ClassInfo CProps_ESW::kClass{"CProps_ESW", &CModelProps::kClass, CProps_ESW::kSchema, true, &MakeSideSet<CProps_ESW>};
const ClassInfo CProps_ECY::kClass{"CProps_ECY", &CModelProps::kClass, CProps_ECY::kSchema, true, &MakeSideSet<CProps_ECY>};
const ClassInfo CProps_CUT::kClass{"CProps_CUT", &CModelProps::kClass, CProps_CUT::kSchema, true, &MakeSideSet<CProps_CUT>};
namespace {
const common::ClassRegistration reg_eop(CProps_EOP::kClass), reg_esw(CProps_ESW::kClass), reg_ecy(CProps_ECY::kClass),
    reg_cut(CProps_CUT::kClass);
}

template <std::int32_t Kind>
void CPropsMarker<Kind>::SerializeMarker(Archive& ar, std::uint32_t highest, std::uint32_t first_tagged) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    return;
  }
  if (AtLeast(common::CheckObjectSchema(ar, highest), first_tagged)) ReadBasePart(ar);
}
template class CPropsMarker<kPropsESW>;
template class CPropsMarker<kPropsECY>;
template class CPropsMarker<kPropsCUT>;

// In the order of the record of schema 5; a record of schema 0 held the pressure and temperature
// as plain numbers, without the base part. Equality leaves out the gauge pressure, the
// emissivity and the reserved value.
PropFields CProps_EOP::Fields() {
  using K = CProps_EOP;
  namespace u = unit_categories;
  using namespace field_flags;
  constexpr FieldType d = FieldType::kF64, table = FieldType::kDependent;
  static constexpr PropField kFields[] = {
      {.name = "Gauge pressure", PROP_MEMBER(K, gaugePressure), .type = table, .unit = u::kPressure,
       .param = param_ids::kAmbientPressure, .flags = kParamReadOnly | kComparedByKind,
       .param_name = "Ambient pressure"},
      {.name = "Ambient temperature", PROP_MEMBER(K, ambientTemperature), .type = table, .unit = u::kTemperature,
       .rule = default_rules::AmbientTemperature, .param = param_ids::kAmbientTemperature, .flags = kDocumentDefault},
      {.name = "Turbulent viscosity", PROP_MEMBER(K, turbulentViscosity), .type = d, .unit = u::kViscosityKinematic,
       .value = 1.5e-4, .min = 0},
      {.name = "Turbulence level", PROP_MEMBER(K, turbulenceLevel), .type = d, .value = 0.01, .min = 0},
      {.name = "Emissivity", PROP_MEMBER(K, emissivity), .type = d, .value = 0.9, .min = 0, .max = 1,
       .flags = kComparedByKind | field_flags::kOpenRange},
      {.name = "Sky temperature", PROP_MEMBER(K, skyTemperature), .type = d, .unit = u::kTemperature, .value = 258.15,
       .min = 0, .first = 2},
      {.name = "Sky temperature from ambient", PROP_MEMBER(K, skyFromAmbient), .type = FieldType::kI32, .value = 1,
       .min = 0, .max = 1, .first = 3},
      {.name = "Reserved", PROP_MEMBER(K, reserved), .type = FieldType::kI32, .first = 4, .flags = kComparedByKind},
  };
  return kFields;
}

bool CProps_EOP::GetSurface(SurfaceView& out) {
  black_[0] = black_[1] = 1.0;
  return ExposeSurface(out, &black_[0], &black_[1]);
}

std::int32_t CProps_EOP::GetMaxTableSize() const {
  return std::max(DependentTableSize(gaugePressure), DependentTableSize(ambientTemperature));
}

void CProps_EOP::serialize(Archive& ar) {
  const auto older = SerializeCurrentFields(ar, kSchema, 1);
  if (!older) return;
  const std::uint32_t s = *older;
  SetDefaults();
  if (s >= 1) ReadBasePart(ar);
  const PropFields fields = Fields();
  if (s == 0) {
    ReadDependentPropFromDouble(ar, gaugePressure);
    ReadDependentPropFromDouble(ar, ambientTemperature);
  } else {
    ReadFields(fields.first(2), *this, ar, s);
  }
  ReadFields(fields.subspan(2), *this, ar, s);
}

}  // namespace modeller
