// CJexData: the component information block: the writing program's version, flags, the
// project's title and the date of writing, and the root of the node tree. Written as the one
// object of "jex.dat"; read back by the loader.
//
// A writing program builds the tree bottom up (CreateNew, the setters, AppendNode, then Release
// of its own reference), hands the root to SetRootObject, writes with WriteObject and releases
// the block, which releases the whole tree.
#pragma once

#include "block-library/block/jex_component.hpp"
#include "block-library/block/jex_group.hpp"
#include "block-library/block/jex_node.hpp"
#include "platform/com/system_time.hpp"

class CJexData : public blockbase::AddInterfaces<blockbase::CJexObject, JexReader::IJexData> {
 public:
  static const common::ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 1;

  // An empty block (no root, flags 0, empty title); one reference for the caller. E_POINTER for
  // null.
  BLOCKBASE_EXPORT static HRESULT CreateNew(CJexData** data);
  // The title is UTF-8 (null: empty); the date is copied (null: the all-zero date). A date that
  // names no real instant is stored as file time 0 (1 January 1601).
  BLOCKBASE_EXPORT void SetProjectInfo(std::uint32_t version, std::uint32_t flags, const char* title,
                                       const SYSTEMTIME* date);
  // Takes a reference to the new root (null: none), then releases the old one.
  BLOCKBASE_EXPORT void SetRootObject(CJexNode* root);
  // The block as one archive object; archive errors come through as common::ArchiveError.
  BLOCKBASE_EXPORT void WriteObject(common::Archive& ar);

  const common::ClassInfo& runtimeClass() const override;
  void serialize(common::Archive& ar) override;

  HRESULT GetVersion(std::int32_t* version) override;
  HRESULT GetTitle(BSTR* title) override;
  HRESULT GetDate(SYSTEMTIME* date) override;
  HRESULT GetRoot(JexReader::IJexNode** root) override;
  HRESULT GetFlags(std::int32_t* flags) override;

 protected:
  void* FindInterface(REFIID iid) override;

 private:
  std::uint32_t version_ = 0;
  std::uint32_t flags_ = 0;
  std::string title_;
  SYSTEMTIME date_{};
  common::Ref<CJexNode> root_;
};
