// Surface radiation: model 1, grey exchange along grid lines (Rad_Exch_Lines, current block);
// model 2, radiosity over the radiating patches (Rad_Radiosity, model-wide) with its view
// factors computed once at start-up (Rad_ViewFactors). Data: state/radiation_tables.hpp.
#pragma once

namespace solver {

void Rad_Exch_Lines();
void Rad_Radiosity();
void Rad_ViewFactors();

}  // namespace solver
