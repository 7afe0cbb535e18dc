#include "modeller/studies/opt_case.hpp"

namespace modeller {

namespace {

using common::Archive;
using common::ArchiveCause;

template <class T>
common::Persistent* Make() {
  return new T;
}

}  // namespace

const common::ClassInfo COptCaseInstance::kClass{"COptCaseInstance", nullptr, kSchema, true, &Make<COptCaseInstance>};
const common::ClassInfo COptCenterCasePart::kClass{"COptCenterCasePart", nullptr, kSchema, true,
                                                   &Make<COptCenterCasePart>};
const common::ClassInfo COptCenterFuncPart::kClass{"COptCenterFuncPart", nullptr, kSchema, true,
                                                   &Make<COptCenterFuncPart>};
const common::ClassInfo COptCenterConstraintPart::kClass{"COptCenterConstraintPart", nullptr, kSchema, true,
                                                         &Make<COptCenterConstraintPart>};
const common::ClassInfo COptCenterCase::kClass{"COptCenterCase", nullptr, kSchema, true, &Make<COptCenterCase>};

std::uint32_t ReadStudySchema(Archive& ar, const common::ClassInfo& info) {
  const std::uint32_t schema = ar.objectSchema();
  const std::uint32_t read = schema == Archive::kNoSchema ? info.schema : schema;
  if (read > info.schema) ar.fail(ArchiveCause::BadSchema, info.name);
  return read;
}

void WriteStudyObject(Archive& ar, CNodeObj* node) { ar.writeObject(node); }

StudyObjectRef ReadStudyObject(Archive& ar) {
  bool is_new = false;
  CNodeObj* node = ar.readObjectOf<CNodeObj>(&is_new);
  StudyObjectRef ref(node);
  // A node first met here belongs to no tree of the project.
  if (is_new) ref.reset();
  return ref;
}

void COptCaseInstance::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteStudyObject(ar, object.get());
    ar.writeI32(property);
    ar.writeObject(parameter.get());
    return;
  }
  ReadStudySchema(ar, kClass);
  object = ReadStudyObject(ar);
  property = ar.readI32();
  bool is_new = false;
  parameter.reset(ar.readObjectOf<CCmdParameter>(&is_new));
}

void COptCenterCasePart::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteStudyObject(ar, object.get());
    ar.writeI32(property);
    ar.writeF64(value);
    return;
  }
  ReadStudySchema(ar, kClass);
  object = ReadStudyObject(ar);
  property = ar.readI32();
  value = ar.readF64();
}

void COptCenterFuncPart::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteStudyObject(ar, object.get());
    ar.writeI32(function);
    ar.writeF64(value);
    ar.writeU32(kind);
    ar.writeF64(weight);
    ar.writeF64(normalisation);
    return;
  }
  const std::uint32_t schema = ReadStudySchema(ar, kClass);
  object = ReadStudyObject(ar);
  function = ar.readI32();
  value = ar.readF64();
  if (schema < 1) return;
  kind = ar.readU32();
  weight = ar.readF64();
  normalisation = ar.readF64();
}

void COptCenterConstraintPart::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteStudyObject(ar, object.get());
    ar.writeI32(constraint);
    ar.writeF64(value);
    ar.writeF64(bound);
    ar.writeU32(relation);
    return;
  }
  ReadStudySchema(ar, kClass);
  object = ReadStudyObject(ar);
  constraint = ar.readI32();
  value = ar.readF64();
  bound = ar.readF64();
  relation = ar.readU32();
}

void COptCenterCase::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteOwnedList(ar, params);
    WriteOwnedList(ar, objectives);
    ar.writeI32(state);
    ar.writeString(name);
    WriteOwnedList(ar, constraints);
    ar.writeF64(total);
    ar.writeF64(penalty);
    ar.writeI32(mapMember);
    return;
  }
  const std::uint32_t schema = ReadStudySchema(ar, kClass);
  ReadOwnedList(ar, params);
  ReadOwnedList(ar, objectives);
  state = ar.readI32();
  if (state < kCaseInvalid || state > kCaseRestartable) ar.fail(ArchiveCause::Generic, "case state out of range");
  name = schema >= 1 ? ar.readString() : std::string();
  constraints.clear();
  total = DBL_MAX;
  penalty = 0.0;
  mapMember = 0;
  if (schema >= 2) {
    ReadOwnedList(ar, constraints);
    total = ar.readF64();
    penalty = ar.readF64();
  }
  if (schema >= 3) mapMember = ar.readI32();
}

}  // namespace modeller
