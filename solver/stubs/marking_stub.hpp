// PLACEHOLDER (cell marking not built yet): the per-block marking and zonal services the run
// calls; each works on the current block. The marking area replaces these here.
#pragma once

#include <cstdint>

namespace solver {

void Build_Area();
void Mark_BlockBounds();
void Zonal_Interfaces(std::int32_t pass);
void Build_ZonalCells();
void Set_FaceCodes();
void Check_ClosedRegions();
void Zonal_Exchange();
void Zonal_ExchangeFaces();

}  // namespace solver
