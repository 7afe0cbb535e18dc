// Writes a property-set record of an older schema field by field, as the older versions did:
// the class tag with the old schema, the base record when that schema had one, then the fields.
#pragma once

#include <string>
#include <vector>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller::testing {

class OldRecordWriter {
 public:
  OldRecordWriter(const std::string& class_name, std::uint32_t schema, bool with_base)
      : info_{class_name, &CModelProps::kClass, schema, true, nullptr}, ar_(sink_, "old.kpf") {
    common::WriteClassTag(ar_, info_);
    if (with_base) common::WriteClassTag(ar_, CModelProps::kClass);
  }
  OldRecordWriter& I32(std::int32_t v) {
    ar_.writeI32(v);
    return *this;
  }
  OldRecordWriter& F64(double v) {
    ar_.writeF64(v);
    return *this;
  }
  OldRecordWriter& Dep(double v) {
    CDependentPropImpl(v).WriteArchive(ar_);
    return *this;
  }
  OldRecordWriter& Dep(const CDependentPropImpl& v) {
    v.WriteArchive(ar_);
    return *this;
  }
  OldRecordWriter& DepObj(const CDependentPropObjImpl& v) {
    v.WriteArchive(ar_);
    return *this;
  }
  OldRecordWriter& U8(std::uint8_t v) {
    ar_.writeU8(v);
    return *this;
  }
  OldRecordWriter& Object(common::Persistent* p) {
    ar_.writeObject(p);
    return *this;
  }
  std::vector<std::uint8_t> Bytes() { return sink_.take(); }

 private:
  ClassInfo info_;
  common::MemorySink sink_;
  common::Archive ar_;
};

}  // namespace modeller::testing
