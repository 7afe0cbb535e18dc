// The units table in the application's profile: one archived object under "Units Table"
// ("DataNew"; the older "Data" is read when that one is missing or unusable, never written).
// The viewer reads the same value, so both programs show the units the user set up.
#pragma once

#include "common/units/units_table.hpp"
#include "modeller/profile/profile_store.hpp"

namespace modeller {

// The stored table when one of this table's version loads whole (true); else the defaults.
bool LoadUnitsTable(const IProfileStore& store, common::CUnitsTable& table);
void SaveUnitsTable(IProfileStore& store, common::CUnitsTable& table);

}  // namespace modeller
