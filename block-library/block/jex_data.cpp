#include "block-library/block/jex_data.hpp"

#include <new>

#include "block-library/dates/file_time.hpp"
#include "common/archive/archive_helpers.hpp"

using common::Archive;

const common::ClassInfo CJexData::kClass{"CJexData", nullptr, CJexData::kSchema, true,
                                         [] { return static_cast<common::Persistent*>(new CJexData); }};
namespace {
const common::ClassRegistration reg_data(CJexData::kClass);
}

HRESULT CJexData::CreateNew(CJexData** data) {
  if (data == nullptr) return E_POINTER;
  try {
    *data = new CJexData;
  } catch (const std::bad_alloc&) {
    *data = nullptr;
    return E_OUTOFMEMORY;
  }
  (*data)->AddRef();
  return S_OK;
}

void CJexData::SetProjectInfo(std::uint32_t version, std::uint32_t flags, const char* title, const SYSTEMTIME* date) {
  version_ = version;
  flags_ = flags;
  title_ = title ? title : "";
  date_ = date ? *date : SYSTEMTIME{};
}

void CJexData::SetRootObject(CJexNode* root) { root_.reset(root); }

void CJexData::WriteObject(Archive& ar) { ar.writeObject(this); }

const common::ClassInfo& CJexData::runtimeClass() const { return kClass; }

void CJexData::serialize(Archive& ar) {
  if (ar.isStoring()) {
    const std::uint64_t file_time = blockbase::FileTimeFromDate(date_).value_or(0);
    ar.writeU32(version_);
    ar.writeString(title_);
    ar.writeU32(static_cast<std::uint32_t>(file_time));
    ar.writeU32(static_cast<std::uint32_t>(file_time >> 32));
    ar.writeObject(root_.get());
    ar.writeU32(flags_);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  version_ = ar.readU32();
  title_ = ar.readString();
  const std::uint64_t low = ar.readU32();
  const std::uint64_t high = ar.readU32();
  date_ = blockbase::DateFromFileTime(high << 32 | low);
  root_.reset(static_cast<CJexNode*>(ar.readObject(&CJexNode::kClass)));
  flags_ = schema >= 1 ? ar.readU32() : 0;
}

void* CJexData::FindInterface(REFIID iid) {
  if (iid == JexReader::IID_IJexData) return blockbase::AsInterface<JexReader::IJexData>(this);
  return CUnknownImpl::FindInterface(iid);
}

HRESULT CJexData::GetVersion(std::int32_t* version) {
  if (version == nullptr) return E_POINTER;
  *version = static_cast<std::int32_t>(version_);
  return S_OK;
}

HRESULT CJexData::GetTitle(BSTR* title) { return blockbase::PutText(title_, title); }

HRESULT CJexData::GetDate(SYSTEMTIME* date) {
  if (date == nullptr) return E_POINTER;
  *date = date_;
  return S_OK;
}

HRESULT CJexData::GetRoot(JexReader::IJexNode** root) {
  if (root == nullptr) return E_POINTER;
  *root = nullptr;
  if (!root_) return E_POINTER;  // kept: readers know "no root" by this answer
  return Succeeded(root_->QueryInterface(JexReader::IID_IJexNode, reinterpret_cast<void**>(root))) ? S_OK
                                                                                                    : E_UNEXPECTED;
}

HRESULT CJexData::GetFlags(std::int32_t* flags) {
  if (flags == nullptr) return E_POINTER;
  *flags = static_cast<std::int32_t>(flags_);
  return S_OK;
}
