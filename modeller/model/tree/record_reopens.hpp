// Whether a node made outside the reader (an import's object) would open again once saved: its
// record is written and read back here through the same reads a project's open runs, so the
// ranges an import must keep to are the reader's own and are declared nowhere else.
#pragma once

#include <functional>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

// The reader's words for what it refuses in `node`'s record ("Object "Rack": Size X -0.4 is
// outside 0 .. 10000"); empty when the record reads back.
std::string RecordRefusal(CNodeObj& node);
// The same for `node` after `change`, made on a copy read from its record (`node` stays as it is).
std::string RecordRefusalAfter(CNodeObj& node, const std::function<void(CNodeObj&)>& change);

// The source (a file's name), then the reader's words.
inline constexpr const char* kMsgImportRefused = "%s - the import is refused.";
// An import's new objects checked before they join the model: true when the reader would
// refuse them, told through `prompt` (kMsgImportRefused with `source`).
bool RefuseUnopenable(CNodeObj& node, const std::string& source, common::IUserPrompt& prompt);

}  // namespace modeller
