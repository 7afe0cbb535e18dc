// Whether a node made outside the reader (an import's object) would open again once saved: its
// record is written and read back here through the same reads a project's open runs, so the
// ranges an import must keep to are the reader's own and are declared nowhere else.
#pragma once

#include <string>

#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

// The reader's words for what it refuses in `node`'s record ("Object "Rack": Size X -0.4 is
// outside 0 .. 10000"); empty when the record reads back.
std::string RecordRefusal(CNodeObj& node);

}  // namespace modeller
