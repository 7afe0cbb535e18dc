// CJexNode: a node of the component block (name, label, type code, display state and flag). The
// base part of groups and components, and a node of its own when a block holds a plain one.
#pragma once

#include <cstdint>
#include <string>

#include "block-library/block/export.hpp"
#include "block-library/block/jex_object.hpp"
#include "block-library/reader/jex_reader.hpp"

class CJexNodeGroup;

class CJexNode : public blockbase::AddInterfaces<blockbase::CJexObject, JexReader::IJexNode2, JexReader::IJexLabel> {
 public:
  static const common::ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 2;

  const common::ClassInfo& runtimeClass() const override;
  void serialize(common::Archive& ar) override;

  // Texts are UTF-8 (null: empty). Marks state and flag as known.
  BLOCKBASE_EXPORT void SetNodeInfo(const char* name, const char* label, std::int32_t type_code,
                                    std::int32_t state, bool flag);

  HRESULT GetName(BSTR* name) override;
  HRESULT GetTypeCode(std::int32_t* code) override;
  HRESULT GetState(std::int32_t* state) override;
  HRESULT GetFlag(std::int32_t* flag) override;
  HRESULT GetLabel(BSTR* label) override;

 protected:
  void* FindInterface(REFIID iid) override;
  // The node part of a group or component: the class tag of CJexNode, then the node fields in
  // the schema stored with that tag. Any other class in the tag is a bad class.
  void SerializeBasePart(common::Archive& ar);

 private:
  friend class CJexNodeGroup;  // asks whether a child is still being read (a reference cycle)

  void SerializeNodePart(common::Archive& ar, std::uint32_t schema);

  std::string name_;
  std::string label_;
  std::int32_t type_code_ = 0;
  std::int32_t state_ = 1;
  bool flag_ = false;
  bool flag_known_ = false;
  bool being_read_ = false;
};
