#include "modeller/studies/opt_entries.hpp"

#include "modeller/studies/param_property_table.hpp"

namespace modeller {

namespace {

using common::Archive;

template <class T>
common::Persistent* MakeEntry() {
  return new T;
}

bool Refuse(std::string& text, const char* why) {
  text = why;
  return false;
}

}  // namespace

const common::ClassInfo CObjFuncInstance::kClass{"CObjFuncInstance", nullptr, kSchema, true, &MakeEntry<CObjFuncInstance>};
const common::ClassInfo CConstraintInstance::kClass{"CConstraintInstance", nullptr, kSchema, true,
                                                    &MakeEntry<CConstraintInstance>};

void CObjFuncInstance::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteStudyObject(ar, object.get());
    ar.writeI32(function);
    ar.writeU32(kind);
    ar.writeF64(weight);
    return;
  }
  const std::uint32_t schema = ReadStudySchema(ar, kClass);
  object = ReadStudyObject(ar);
  function = ar.readI32();
  kind = ar.readU32();
  if (schema >= 1) weight = ar.readF64();
}

void CConstraintInstance::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteStudyObject(ar, object.get());
    ar.writeI32(constraint);
    ar.writeU32(relation);
    ar.writeF64(bound);
    return;
  }
  ReadStudySchema(ar, kClass);
  object = ReadStudyObject(ar);
  constraint = ar.readI32();
  relation = ar.readU32();
  bound = ar.readF64();
}

bool CObjFuncInstance::Validate(std::string& text) const {
  text.clear();
  if (!object) return Refuse(text, "Object not selected");
  if (function == -1) return Refuse(text, "Objective Function not selected");
  if (!object->IsObjFuncSupported(function)) return Refuse(text, "Specified Object and Objective Function incompatible");
  return true;
}

bool CConstraintInstance::Validate(std::string& text) const {
  text.clear();
  if (!object) return Refuse(text, "Object not selected");
  if (constraint == -1) return Refuse(text, "Constraint not selected");
  if (!object->IsConstraintSupported(constraint)) return Refuse(text, "Specified Object and Constraint Function incompatible");
  return true;
}

bool ValidateParamInstance(const COptCaseInstance& entry, std::string& text) {
  text.clear();
  if (!entry.object) return Refuse(text, "Parameterized Object not selected");
  if (entry.property == -1) return Refuse(text, "Property not selected");
  if (!entry.parameter) return Refuse(text, "Parameter not selected");
  if (entry.parameter->GetType() != GetParamPropertyType(entry.property))
    return Refuse(text, "Parameter Type and Property incompatible");
  if (!entry.object->IsParamSupported(entry.property)) return Refuse(text, "Specified Object and Property incompatible");
  return true;
}

}  // namespace modeller
