// The scripted drag of the objects manager's tree: `move FROM ONTO` (a drag with Ctrl held: the
// object leaves the project objects for the model, or the other way) and `copy FROM ONTO` (a
// plain drag: a copy). A path that starts with "Project Objects/" names a project object; any
// other names an object of the model as the other script lines do.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace modeller {

class CKelviaDoc;

// args: FROM, ONTO. False and why when an object is missing or the drop is refused; true and
// where the object now is.
std::pair<bool, std::string> RunTreeMoveLine(CKelviaDoc& doc, bool copy, const std::vector<std::string>& args);

}  // namespace modeller
