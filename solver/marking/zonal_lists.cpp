#include "marking/zonal_lists.hpp"

#include <new>

#include "errors/error_stop.hpp"

namespace solver {
namespace {
ZonalTables tables;
}

ZonalTables& zonal() { return tables; }

void reset_zonal() { tables = ZonalTables{}; }

void Allocate_ZonalTables(std::int32_t nblocks) {
  const long n = nblocks > 0 ? nblocks : 0;
  try {
    tables.ZonalIfaces.assign(1, n);
    tables.ZonalIfacesOuter.assign(1, n);
    tables.ZonalCells.assign(1, n);
  } catch (const std::bad_alloc&) {
    Stop_NotEnoughRam();
  }
}

}  // namespace solver
