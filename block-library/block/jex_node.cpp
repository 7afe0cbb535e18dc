#include "block-library/block/jex_node.hpp"

#include "common/archive/archive_helpers.hpp"

using common::Archive;
using common::ArchiveCause;

const common::ClassInfo CJexNode::kClass{"CJexNode", nullptr, CJexNode::kSchema, true,
                                         [] { return static_cast<common::Persistent*>(new CJexNode); }};
namespace {
const common::ClassRegistration reg_node(CJexNode::kClass);
}

const common::ClassInfo& CJexNode::runtimeClass() const { return kClass; }

void CJexNode::SetNodeInfo(const char* name, const char* label, std::int32_t type_code, std::int32_t state,
                           bool flag) {
  name_ = name ? name : "";
  label_ = label ? label : "";
  type_code_ = type_code;
  state_ = state;
  flag_ = flag;
  flag_known_ = true;
}

void CJexNode::serialize(Archive& ar) { SerializeNodePart(ar, ar.isLoading() ? ar.objectSchema() : kSchema); }

void CJexNode::SerializeBasePart(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeClass(kClass);
    SerializeNodePart(ar, kSchema);
    return;
  }
  const Archive::ClassTag tag = ar.readClass(nullptr);
  if (tag.info != &kClass) ar.fail(ArchiveCause::BadClass, "base part of \"" + tag.info->name + "\"");
  SerializeNodePart(ar, tag.schema);
}

void CJexNode::SerializeNodePart(Archive& ar, std::uint32_t schema) {
  if (ar.isStoring()) {
    ar.writeString(name_);
    ar.writeI32(type_code_);
    ar.writeI32(state_);
    ar.writeI32(flag_ ? 1 : 0);
    ar.writeString(label_);
    return;
  }
  name_ = ar.readString();
  type_code_ = ar.readI32();
  state_ = 1;
  flag_ = false;
  flag_known_ = false;
  if (schema >= 1) {
    state_ = ar.readI32();
    flag_ = ar.readI32() != 0;
    flag_known_ = true;
  }
  label_ = schema >= 2 ? ar.readString() : std::string();
  if (schema > kSchema) ar.fail(ArchiveCause::Generic, "\"CJexNode\" schema " + std::to_string(schema));
}

void* CJexNode::FindInterface(REFIID iid) {
  using namespace JexReader;
  if (iid == IID_IJexNode || (iid == IID_IJexNode2 && flag_known_)) return blockbase::AsInterface<IJexNode2>(this);
  if (iid == IID_IJexLabel) return blockbase::AsInterface<IJexLabel>(this);
  return CUnknownImpl::FindInterface(iid);
}

HRESULT CJexNode::GetName(BSTR* name) { return blockbase::PutText(name_, name); }

HRESULT CJexNode::GetLabel(BSTR* label) { return blockbase::PutText(label_, label); }

HRESULT CJexNode::GetTypeCode(std::int32_t* code) {
  if (code == nullptr) return E_POINTER;
  *code = type_code_;
  return S_OK;
}

HRESULT CJexNode::GetState(std::int32_t* state) {
  if (state == nullptr) return E_POINTER;
  *state = state_;
  return S_OK;
}

HRESULT CJexNode::GetFlag(std::int32_t* flag) {
  if (flag == nullptr) return E_POINTER;
  *flag = flag_ ? 1 : 0;
  return S_OK;
}
