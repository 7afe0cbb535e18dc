#include "block-library/block/jex_group.hpp"

#include <limits>
#include <new>

using common::Archive;
using common::ArchiveCause;

const common::ClassInfo CJexNodeGroup::kClass{"CJexNodeGroup", &CJexNode::kClass, CJexNodeGroup::kSchema, true,
                                              [] { return static_cast<common::Persistent*>(new CJexNodeGroup); }};
namespace {
const common::ClassRegistration reg_group(CJexNodeGroup::kClass);

// Marks a group as being read while its body is read, so that a child referring back to it (or
// to any group around it) is seen as the cycle it would make.
class BeingRead {
 public:
  explicit BeingRead(bool& flag) : flag_(flag) { flag_ = true; }
  ~BeingRead() { flag_ = false; }
  BeingRead(const BeingRead&) = delete;
  BeingRead& operator=(const BeingRead&) = delete;

 private:
  bool& flag_;
};

constexpr std::uint64_t kSmallestChildBytes = 2;  // an object reference
}  // namespace

HRESULT CJexNodeGroup::CreateNew(CJexNodeGroup** group) {
  if (group == nullptr) return E_POINTER;
  try {
    *group = new CJexNodeGroup;
  } catch (const std::bad_alloc&) {
    *group = nullptr;
    return E_OUTOFMEMORY;
  }
  (*group)->AddRef();
  return S_OK;
}

void CJexNodeGroup::AppendNode(CJexNode* node) {
  if (node == nullptr) return;  // a null child would be stored and later handed out as a node
  children_.emplace_back(node);
}

void CJexNodeGroup::SetMaxTemperature(double kelvin) { max_temperature_ = kelvin; }

const common::ClassInfo& CJexNodeGroup::runtimeClass() const { return kClass; }

void CJexNodeGroup::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeBasePart(ar);
    ar.writeI32(static_cast<std::int32_t>(children_.size()));
    for (const auto& child : children_) ar.writeObject(child.get());
    ar.writeF64(max_temperature_);
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  BeingRead guard(being_read_);
  SerializeBasePart(ar);
  ReadChildren(ar);
  max_temperature_ = schema >= 1 ? ar.readF64() : JexReader::kNoMaxTemperature;
  if (schema > kSchema) ar.fail(ArchiveCause::Generic, "\"CJexNodeGroup\" schema " + std::to_string(schema));
}

void CJexNodeGroup::ReadChildren(Archive& ar) {
  const std::int32_t count = ar.readI32();
  if (count < 0) ar.fail(ArchiveCause::Generic, "negative child count");
  ar.checkCount(static_cast<std::uint64_t>(count), kSmallestChildBytes);
  children_.clear();
  children_.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    auto* child = static_cast<CJexNode*>(ar.readObject(&CJexNode::kClass));
    if (child == nullptr) ar.fail(ArchiveCause::Generic, "null child");
    if (child->being_read_) ar.fail(ArchiveCause::Generic, "a group holds itself or a group around it");
    children_.emplace_back(child);
  }
}

void* CJexNodeGroup::FindInterface(REFIID iid) {
  if (void* found = CJexNode::FindInterface(iid)) return found;
  if (iid == JexReader::IID_IJexGroup) return blockbase::AsInterface<JexReader::IJexGroup>(this);
  if (iid == JexReader::IID_IJexMaxTemperature) return blockbase::AsInterface<JexReader::IJexMaxTemperature>(this);
  return nullptr;
}

HRESULT CJexNodeGroup::GetCount(std::int32_t* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<std::int32_t>(children_.size());
  return S_OK;
}

HRESULT CJexNodeGroup::GetChild(std::int32_t index, JexReader::IJexNode** child) {
  if (child == nullptr) return E_POINTER;
  *child = nullptr;
  if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) return E_INVALIDARG;
  const HRESULT hr = children_[static_cast<std::size_t>(index)]->QueryInterface(JexReader::IID_IJexNode,
                                                                                 reinterpret_cast<void**>(child));
  return Succeeded(hr) ? S_OK : E_UNEXPECTED;
}

HRESULT CJexNodeGroup::GetMaxTemperature(double* kelvin) {
  if (kelvin == nullptr) return E_POINTER;
  *kelvin = max_temperature_;
  return S_OK;
}
