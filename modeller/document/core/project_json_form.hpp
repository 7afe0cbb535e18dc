// The document's JSON form: its global settings and its model, each with its class's "Type". A
// model is taken only when it would save as a project that opens again.
#pragma once

#include "common/model-base/json_serializer.hpp"
#include "modeller/model/enclosure/package.hpp"

namespace modeller {

class CKelviaDoc;

class ProjectJsonForm {
 public:
  explicit ProjectJsonForm(CKelviaDoc& doc) : d_(doc) {}
  void Write(common::Json& object) const;
  // A member missing or of another kind leaves that part as it was.
  void Read(const common::Json& object);

 private:
  // Read back through the archive as a saved project's model would be.
  bool SavesAndOpens(CPackageObj& package);

  CKelviaDoc& d_;
};

}  // namespace modeller
