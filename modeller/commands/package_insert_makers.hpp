// The makers of the IC package insert rows: a new package of the row's kind with its layout's
// defaults for the document, built.
#pragma once

#include "modeller/commands/insert_tables.hpp"

namespace modeller {

void AddPackageInsertMakers(InsertMakerTable& makers);

}  // namespace modeller
