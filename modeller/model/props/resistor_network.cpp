#include "modeller/model/props/resistor_network.hpp"

#include "common/archive/archive_helpers.hpp"

namespace modeller {

namespace {
common::Persistent* MakeNetwork() { return new CProps_RNT; }
constexpr std::uint64_t kResistorBytes = 16;
}  // namespace

const ClassInfo CProps_RNT::kClass{"CProps_RNT", &CModelProps::kClass, CProps_RNT::kSchema, true, &MakeNetwork};
namespace {
const common::ClassRegistration reg_rnt(CProps_RNT::kClass);
}

void CProps_RNT::SetDefaults() {
  power = CDependentPropImpl(0.0);
  objectPower = CDependentPropObjImpl();
  useObjectPower = 0;
  std::vector<TNetworkResistor>().swap(resistors);
}

void CProps_RNT::CopyFrom(const CModelProps& other) {
  const auto* o = dynamic_cast<const CProps_RNT*>(&other);
  if (o == nullptr || o == this) return;
  power = o->power;
  objectPower = o->objectPower;
  useObjectPower = o->useObjectPower;
  resistors = o->resistors;
}

void CProps_RNT::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteBasePart(ar);
    power.WriteArchive(ar);
    ar.writeI32(static_cast<std::int32_t>(resistors.size()));
    for (const TNetworkResistor& r : resistors) {
      ar.writeI32(r.node1);
      ar.writeI32(r.node2);
      ar.writeF64(r.resistance);
    }
    objectPower.WriteArchive(ar);
    ar.writeU8(useObjectPower != 0 ? 1 : 0);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  ReadBasePart(ar);
  if (s >= 1) power.ReadArchive(ar);
  const std::int32_t count = ar.readI32();
  resistors.clear();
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
    objectPower = CDependentPropObjImpl();
    objectPower.SetValue(power.GetIndependentValue());
    useObjectPower = power.IsDependent() ? 1 : 0;
  } else {
    objectPower.ReadArchive(ar);
    useObjectPower = ar.readU8() != 0 ? 1 : 0;
  }
}

}  // namespace modeller
