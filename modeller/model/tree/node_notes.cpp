#include "modeller/model/tree/node_notes.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/model-base/json_access.hpp"

namespace modeller {

const common::ClassInfo CNodeNotes::kClass =
    common::ClassOf<CNodeNotes>("CNodeNotes", &common::CObjBase::kClass, CNodeNotes::kSchema);
namespace {
const common::ClassRegistration reg_notes(CNodeNotes::kClass);
}

void CNodeNotes::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeString(text_);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  text_.clear();
  if (schema >= 1) text_ = ar.readString();
}

void CNodeNotes::FromJson(const common::Json& object) { common::JsonGetString(object, "Text", text_); }

void CNodeNotes::ToJson(common::Json& object) const { object["Text"] = text_; }

}  // namespace modeller
