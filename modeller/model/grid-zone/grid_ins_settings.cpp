#include "modeller/model/grid-zone/grid_ins_settings.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"

namespace modeller {

const common::ClassInfo CGridInsSettings::kClass =
    common::ClassOf<CGridInsSettings>("CGridInsSettings", &common::CObjBase::kClass, CGridInsSettings::kSchema);

namespace {
const common::ClassRegistration reg_ins_settings(CGridInsSettings::kClass);
}  // namespace

void CGridInsSettings::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(Kind);
    ar.writeI32(Count);
    ar.writeF64(Ratio);
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  Kind = ar.readI32();
  Count = ar.readI32();
  Ratio = ar.readF64();
}

void WriteGridLineRef(common::Archive& ar, const TGridLineRef& ref) {
  ar.writeU8(static_cast<std::uint8_t>(static_cast<std::int8_t>(ref.axis)));
  ar.writeI32(ref.index);
}

TGridLineRef ReadGridLineRef(common::Archive& ar) {
  TGridLineRef ref;
  ref.axis = static_cast<std::int8_t>(ar.readU8());
  ref.index = ar.readI32();
  return ref;
}

}  // namespace modeller
