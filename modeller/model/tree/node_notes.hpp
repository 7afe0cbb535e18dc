// Free-text notes attached to a node. The archive form carries the text (schema 1); notes
// stored before it (schema 0) load empty.
#pragma once

#include <string>

#include "common/archive/record_of.hpp"
#include "common/model-base/json_serializer.hpp"
#include "common/model-base/obj_base.hpp"

namespace modeller {

class CNodeNotes : public common::RecordOf<CNodeNotes, 1, common::CObjBase>, public common::IJsonSerializer {
 public:
  static const common::ClassInfo kClass;

  CNodeNotes() = default;
  explicit CNodeNotes(std::string text) : text_(std::move(text)) {}
  void serialize(common::Archive& ar) override;
  CNodeNotes* Clone() const { return new CNodeNotes(text_); }

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  void FromJson(const common::Json& object) override;
  void ToJson(common::Json& object) const override;

 private:
  std::string text_;
};

}  // namespace modeller
