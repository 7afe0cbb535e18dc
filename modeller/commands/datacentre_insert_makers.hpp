// The makers of the data-centre rows of the insert table: CRAC, cooling device, rack, tile.
#pragma once

namespace modeller {

void RegisterDataCentreInsertMakers();

}  // namespace modeller
