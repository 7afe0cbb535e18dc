#include "modeller/model/props/field_table.hpp"

#include <cstring>
#include <string>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/props/field_limits.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {

namespace {

template <class T>
T& Member(const PropField& f, CModelProps& set) {
  return *static_cast<T*>(f.at(set));
}
template <class T>
const T& Member(const PropField& f, const CModelProps& set) {
  return *static_cast<T*>(f.at(const_cast<CModelProps&>(set)));
}

// Both dependent kinds through their common part.
CDependentPropImpl& Dependent(const PropField& f, CModelProps& set) {
  if (f.type == FieldType::kDependentObj) return Member<CDependentPropObjImpl>(f, set);
  return Member<CDependentPropImpl>(f, set);
}
const CDependentPropImpl& Dependent(const PropField& f, const CModelProps& set) {
  return Dependent(f, const_cast<CModelProps&>(set));
}

CProps_HSx* Inner(const PropField& f, const CModelProps& set) {
  if (f.type == FieldType::kHeatSource) return Member<Ref<CProps_HSx>>(f, set).get();
  if (f.type == FieldType::kHeatSource2D) return Member<Ref<CProps_HS2>>(f, set).get();
  return nullptr;
}

double DefaultOf(const PropField& f, const IModelDocument* document) { return f.rule ? f.rule(document) : f.value; }

void SetDefault(const PropField& f, CModelProps& set, const IModelDocument* document) {
  const double v = DefaultOf(f, document);
  switch (f.type) {
    case FieldType::kI32:
    case FieldType::kFlagByte: Member<std::int32_t>(f, set) = static_cast<std::int32_t>(v); break;
    case FieldType::kF64: Member<double>(f, set) = v; break;
    case FieldType::kDependent: Member<CDependentPropImpl>(f, set) = CDependentPropImpl(v); break;
    case FieldType::kDependentObj: {
      CDependentPropObjImpl fresh;
      fresh.SetValue(v);
      Member<CDependentPropObjImpl>(f, set) = fresh;
      break;
    }
    case FieldType::kHeatSource:
    case FieldType::kHeatSource2D:
      if (CProps_HSx* inner = Inner(f, set)) inner->SetDefaults();
      break;
    case FieldType::kText: Member<std::string>(f, set).clear(); break;
  }
}

void Write(const PropField& f, CModelProps& set, common::Archive& ar) {
  switch (f.type) {
    case FieldType::kI32: ar.writeI32(Member<std::int32_t>(f, set)); break;
    case FieldType::kF64: ar.writeF64(Member<double>(f, set)); break;
    case FieldType::kDependent: Member<CDependentPropImpl>(f, set).WriteArchive(ar); break;
    case FieldType::kDependentObj: Member<CDependentPropObjImpl>(f, set).WriteArchive(ar); break;
    case FieldType::kHeatSource:
    case FieldType::kHeatSource2D: ar.writeObject(Inner(f, set)); break;
    case FieldType::kText: ar.writeString(Member<std::string>(f, set)); break;
    case FieldType::kFlagByte: ar.writeU8(Member<std::int32_t>(f, set) != 0 ? 1 : 0); break;
  }
}

void Read(const PropField& f, CModelProps& set, common::Archive& ar) {
  switch (f.type) {
    case FieldType::kI32: Member<std::int32_t>(f, set) = ar.readI32(); break;
    case FieldType::kF64: Member<double>(f, set) = ar.readF64(); break;
    case FieldType::kDependent: Member<CDependentPropImpl>(f, set).ReadArchive(ar); break;
    case FieldType::kDependentObj: Member<CDependentPropObjImpl>(f, set).ReadArchive(ar); break;
    case FieldType::kHeatSource: {
      Ref<CProps_HSx> inner;
      ReadCounted(ar, inner);
      if (!inner) ar.fail(common::ArchiveCause::Generic, std::string("a set without its ") + f.name);
      Member<Ref<CProps_HSx>>(f, set) = inner;
      break;
    }
    case FieldType::kHeatSource2D: {
      Ref<CProps_HSx> inner;
      ReadCounted(ar, inner);
      if (!inner) ar.fail(common::ArchiveCause::Generic, std::string("a set without its ") + f.name);
      auto& own = Member<Ref<CProps_HS2>>(f, set);
      if (auto* hs2 = dynamic_cast<CProps_HS2*>(inner.get())) {
        own.reset(hs2);
      } else {
        if (!own) own.reset(new CProps_HS2);
        own->CopyFrom(*inner);
      }
      break;
    }
    case FieldType::kText: Member<std::string>(f, set) = ar.readString(); break;
    case FieldType::kFlagByte: Member<std::int32_t>(f, set) = ar.readU8() != 0 ? 1 : 0; break;
  }
}

void Copy(const PropField& f, CModelProps& to, const CModelProps& from) {
  switch (f.type) {
    case FieldType::kI32:
    case FieldType::kFlagByte: Member<std::int32_t>(f, to) = Member<std::int32_t>(f, from); break;
    case FieldType::kF64: Member<double>(f, to) = Member<double>(f, from); break;
    case FieldType::kDependent: Member<CDependentPropImpl>(f, to) = Member<CDependentPropImpl>(f, from); break;
    case FieldType::kDependentObj: Member<CDependentPropObjImpl>(f, to) = Member<CDependentPropObjImpl>(f, from); break;
    case FieldType::kHeatSource:
    case FieldType::kHeatSource2D: {
      // Each set keeps an inner set of its own: a copy takes the values, never the object.
      CProps_HSx* mine = Inner(f, to);
      const CProps_HSx* theirs = Inner(f, from);
      if (mine && theirs) mine->CopyFrom(*theirs);
      break;
    }
    case FieldType::kText: Member<std::string>(f, to) = Member<std::string>(f, from); break;
  }
}

bool Equal(const PropField& f, const CModelProps& a, const CModelProps& b) {
  switch (f.type) {
    case FieldType::kI32:
    case FieldType::kFlagByte: return Member<std::int32_t>(f, a) == Member<std::int32_t>(f, b);
    case FieldType::kF64: return Member<double>(f, a) == Member<double>(f, b);
    case FieldType::kDependent: return Member<CDependentPropImpl>(f, a).IsEqual(Member<CDependentPropImpl>(f, b));
    case FieldType::kDependentObj:
      return Member<CDependentPropObjImpl>(f, a).IsEqual(Member<CDependentPropObjImpl>(f, b));
    case FieldType::kHeatSource:
    case FieldType::kHeatSource2D: {
      const CProps_HSx* x = Inner(f, a);
      const CProps_HSx* y = Inner(f, b);
      return !x || !y ? x == y : x->IsEqual(*y);
    }
    case FieldType::kText: return Member<std::string>(f, a) == Member<std::string>(f, b);
  }
  return false;
}

// A table in use is read back as sound as its constant: each point's value within the field's
// range, and, unless the table is kept in the order of its values (a pressure-drop curve), the
// arguments in the order the solver looks them up in.
void RequireSoundTable(const PropField& f, const CModelProps& set, const common::Archive& ar) {
  if (f.type != FieldType::kDependent) return;
  const CDependentPropImpl& value = Dependent(f, set);
  const CPieceLinearFunc* table = value.GetFunction();
  if (!value.IsDependent() || table == nullptr) return;
  // "Density table value", "Pressure drop table value".
  const std::string table_name = std::string(f.name) + (std::strstr(f.name, "table") ? "" : " table");
  const std::string item = table_name + " value";
  common::ValueRange range = FieldLoadRange(f);
  range.item = item.c_str();
  for (const TPlfPoint& p : table->Points()) common::RequireInRange(ar, range, p.value);
  if (!f.Has(field_flags::kSortedByValue)) RequireArgumentsInOrder(ar, table_name, value);
}

}  // namespace

const PropField* FindField(PropFields fields, const char* member) {
  for (const PropField& f : fields)
    if (std::strcmp(f.member, member) == 0) return &f;
  return nullptr;
}

const PropField* FindParamField(PropFields fields, std::int32_t id) {
  for (const PropField& f : fields)
    if (f.AnswersParam(id)) return &f;
  return nullptr;
}

void WriteFields(PropFields fields, CModelProps& set, common::Archive& ar) {
  for (const PropField& f : fields)
    if (f.StoredNow()) Write(f, set, ar);
}

void WriteFieldsOfSchema(PropFields fields, CModelProps& set, common::Archive& ar, std::uint32_t schema) {
  for (const PropField& f : fields)
    if (f.StoredIn(schema)) Write(f, set, ar);
}

void ReadFields(PropFields fields, CModelProps& set, common::Archive& ar, std::uint32_t schema) {
  for (const PropField& f : fields) {
    if (!f.StoredIn(schema)) continue;
    Read(f, set, ar);
    if (f.Has(field_flags::kNotLoaded)) SetDefault(f, set, set.GetDocument());
    // Every value within its row's range: a choice outside its list, a negative conductivity or a
    // power of 1e300 refuses the record instead of reaching the grid.
    double v = 0;
    if (GetFieldValue(f, set, v)) common::RequireInRange(ar, FieldLoadRange(f), v);
    RequireSoundTable(f, set, ar);
  }
}

void SetFieldDefaults(PropFields fields, CModelProps& set) {
  // A set that already belongs to a document takes the document's defaults at once.
  const IModelDocument* document = set.GetDocument();
  for (const PropField& f : fields) SetDefault(f, set, document);
}

void ApplyDocumentDefaults(PropFields fields, CModelProps& set, const IModelDocument& document) {
  for (const PropField& f : fields)
    if (f.Has(field_flags::kDocumentDefault)) SetDefault(f, set, &document);
}

void CopyFields(PropFields fields, CModelProps& to, const CModelProps& from) {
  if (&to == &from) return;
  for (const PropField& f : fields)
    if (!f.Has(field_flags::kNotCopied)) Copy(f, to, from);
}

bool FieldsEqual(PropFields fields, const CModelProps& a, const CModelProps& b) {
  for (const PropField& f : fields)
    if (f.StoredNow() && !f.Has(field_flags::kComparedByKind) && !Equal(f, a, b)) return false;
  return true;
}

void ScaleFields(PropFields fields, CModelProps& set, double scale) {
  for (const PropField& f : fields) {
    if (f.IsInnerSet()) {
      if (CProps_HSx* inner = Inner(f, set)) {
        inner->timePower.Scale(scale);
        inner->tempPower.Scale(scale);
      }
      continue;
    }
    if (!f.Has(field_flags::kExtensive)) continue;
    switch (f.type) {
      case FieldType::kF64: Member<double>(f, set) *= scale; break;
      case FieldType::kDependent:
      case FieldType::kDependentObj: Dependent(f, set).Scale(scale); break;
      default: break;
    }
  }
}

CProps_HSx* InnerHeatSource(const PropField& f, const CModelProps& set) { return Inner(f, set); }

bool GetFieldValue(const PropField& f, const CModelProps& set, double& out) {
  switch (f.type) {
    case FieldType::kI32:
    case FieldType::kFlagByte: out = Member<std::int32_t>(f, set); return true;
    case FieldType::kF64: out = Member<double>(f, set); return true;
    case FieldType::kDependent:
    case FieldType::kDependentObj: out = Dependent(f, set).GetIndependentValue(); return true;
    case FieldType::kHeatSource:
    case FieldType::kHeatSource2D:
    case FieldType::kText: return false;
  }
  return false;
}

bool GetMemberValue(const CModelProps& set, const char* member, double& out) {
  const PropField* f = FindField(set.GetFields(), member);
  return f != nullptr && GetFieldValue(*f, set, out);
}

bool SetFieldValue(const PropField& f, CModelProps& set, double v) {
  // What is set here opens again: the reader's range, not the row's own alone.
  if (!FieldLoadRange(f).Holds(v)) return false;
  switch (f.type) {
    case FieldType::kI32:
    case FieldType::kFlagByte: Member<std::int32_t>(f, set) = static_cast<std::int32_t>(v); return true;
    case FieldType::kF64: Member<double>(f, set) = v; return true;
    case FieldType::kDependent:
    case FieldType::kDependentObj:
      Dependent(f, set).SetValue(v);  // a table stays attached, switched off
      return true;
    case FieldType::kHeatSource:
    case FieldType::kHeatSource2D:
    case FieldType::kText: return false;
  }
  return false;
}

bool FieldParamSupported(PropFields fields, const CModelProps& set, std::int32_t id) {
  const PropField* f = FindParamField(fields, id);
  if (f == nullptr || f->Has(field_flags::kParamReadOnly)) return false;
  if (!f->IsInnerSet()) return true;
  const CProps_HSx* inner = Inner(*f, set);
  return inner && inner->IsParamSupported(id);
}

std::int32_t GetFieldParam(PropFields fields, const CModelProps& set, std::int32_t id, double& out) {
  const PropField* f = FindParamField(fields, id);
  if (f == nullptr) return 0;
  if (f->IsInnerSet()) {
    const CProps_HSx* inner = Inner(*f, set);
    return inner ? inner->GetParam(id, out) : 0;
  }
  return GetFieldValue(*f, set, out) ? 1 : 0;
}

std::int32_t SetFieldParam(PropFields fields, CModelProps& set, std::int32_t id, double value) {
  const PropField* f = FindParamField(fields, id);
  if (f == nullptr || f->Has(field_flags::kParamReadOnly)) return 0;
  if (f->IsInnerSet()) {
    CProps_HSx* inner = Inner(*f, set);
    return inner ? inner->SetParam(id, value) : 0;
  }
  return SetFieldValue(*f, set, value) ? 1 : 0;
}

std::int32_t GetFieldParamDependent(PropFields fields, const CModelProps& set, std::int32_t id, CDependentPropImpl& out) {
  const PropField* f = FindParamField(fields, id);
  if (f == nullptr) return 0;
  switch (f->type) {
    case FieldType::kHeatSource:
    case FieldType::kHeatSource2D: {
      const CProps_HSx* inner = Inner(*f, set);
      return inner ? inner->GetParamDependent(id, out) : 0;
    }
    case FieldType::kDependent:
    case FieldType::kDependentObj:
      out = CDependentPropImpl();
      out.CDependentPropImpl::Assign(Dependent(*f, set));
      return 1;
    default: return 0;
  }
}

std::int32_t SetFieldParamDependent(PropFields fields, CModelProps& set, std::int32_t id, const CDependentPropImpl& value) {
  const PropField* f = FindParamField(fields, id);
  if (f == nullptr || f->Has(field_flags::kParamReadOnly)) return 0;
  switch (f->type) {
    case FieldType::kHeatSource:
    case FieldType::kHeatSource2D: {
      CProps_HSx* inner = Inner(*f, set);
      return inner ? inner->SetParamDependent(id, value) : 0;
    }
    case FieldType::kDependent:
    case FieldType::kDependentObj:
      Dependent(*f, set).CDependentPropImpl::Assign(value);
      return 1;
    default: return 0;
  }
}

}  // namespace modeller
