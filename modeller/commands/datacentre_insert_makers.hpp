// The makers of the data-centre rows of the insert table: CRAC, cooling device, rack, tile.
#pragma once

#include "modeller/commands/insert_tables.hpp"

namespace modeller {

void AddDataCentreInsertMakers(InsertMakerTable& makers);

}  // namespace modeller
