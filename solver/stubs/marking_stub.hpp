// PLACEHOLDER (cell marking not built yet): the per-block marking and zonal services the run
// calls; each works on the current block. The marking area replaces these here.
#pragma once

#include <cstdint>

#include "marking/marking.hpp"  // the delivered services

namespace solver {

void Build_ZonalCells();
void Zonal_Exchange();
void Zonal_ExchangeFaces();

}  // namespace solver
