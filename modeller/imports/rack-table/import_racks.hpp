// Racks from a copied table into the project objects: one group "Imported Racks" of the table's
// racks side by side along x, an inch apart, in one undo step.
#pragma once

#include <functional>
#include <string>

#include "modeller/document/app/model_services.hpp"
#include "modeller/imports/rack-table/rack_table.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CKelviaDoc;

// The program's rack maker (its services'), which the data-centre objects' side installs.
using RackMaker = ModelServices::RackMaker;

// False, with its message shown and nothing added, when the text is no rack table, a rack could
// not be made, or the project's reader would refuse the racks once saved (kMsgImportRefused).
bool ImportRacks(CKelviaDoc& doc, const std::string& text, const RackMaker& make, const std::string& support_address = {});

}  // namespace modeller
