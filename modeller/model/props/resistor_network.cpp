#include "modeller/model/props/resistor_network.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {
constexpr std::uint64_t kResistorBytes = 16;
}  // namespace

const ClassInfo CProps_RNT::kClass =
    common::ClassOf<CProps_RNT>("CProps_RNT", &CModelProps::kClass, CProps_RNT::kSchema);
namespace {
const common::ClassRegistration reg_rnt(CProps_RNT::kClass);
}

// The resistor list stands between the power and the object-dependent power in the record;
// equality looks at the power alone.
PropFields CProps_RNT::Fields() {
  using K = CProps_RNT;
  static constexpr PropField kFields[] = {
      {.name = "Power", PROP_MEMBER(K, power), .type = FieldType::kDependent, .unit = unit_categories::kPower, .first = 1,
       .flags = field_flags::kExtensive},
      {.name = "Power (objects' temperatures)", PROP_MEMBER(K, objectPower), .type = FieldType::kDependentObj,
       .unit = unit_categories::kPower, .first = 2, .flags = field_flags::kExtensive | field_flags::kComparedByKind},
      {.name = "Power follows objects", PROP_MEMBER(K, useObjectPower), .type = FieldType::kFlagByte, .min = 0, .max = 1,
       .first = 2, .flags = field_flags::kComparedByKind},
  };
  return kFields;
}

void CProps_RNT::SetDefaults() {
  CModelProps::SetDefaults();
  std::vector<TNetworkResistor>().swap(resistors);
}

void CProps_RNT::CopyFrom(const CModelProps& other) {
  const auto* o = dynamic_cast<const CProps_RNT*>(&other);
  if (o == nullptr || o == this) return;
  CModelProps::CopyFrom(other);
  resistors = o->resistors;
}

void CProps_RNT::serialize(Archive& ar) {
  const PropFields fields = Fields();
  if (ar.isStoring()) {
    WriteBasePart(ar);
    WriteFields(fields.first(1), *this, ar);
    ar.writeI32(static_cast<std::int32_t>(resistors.size()));
    for (const TNetworkResistor& r : resistors) {
      ar.writeI32(r.node1);
      ar.writeI32(r.node2);
      ar.writeF64(r.resistance);
    }
    WriteFields(fields.subspan(1), *this, ar);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  SetDefaults();
  ReadFields(fields.first(1), *this, ar, s);
  const std::int32_t count = ar.readI32();
  if (count > 0) {
    // The count comes from the file: it must fit in what is left before anything is allocated.
    ar.checkCount(static_cast<std::uint64_t>(count), kResistorBytes);
    resistors.resize(static_cast<std::size_t>(count));
    for (TNetworkResistor& r : resistors) {
      r.node1 = ar.readI32();
      r.node2 = ar.readI32();
      r.resistance = ar.readF64();
    }
  }
  if (s < 2) {
    objectPower.SetValue(power.GetIndependentValue());
    useObjectPower = power.IsDependent() ? 1 : 0;
  } else {
    ReadFields(fields.subspan(1), *this, ar, s);
  }
}

}  // namespace modeller
