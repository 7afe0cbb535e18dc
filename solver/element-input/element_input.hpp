// Element input: reads the elements file once at start-up into the element store and reports
// every bad item by section and item. `main` calls get_Elms after the element counting pass
// and the store's allocators; the two queries give run values derived from what was read.
#pragma once

#include <cstdint>

namespace solver {

void get_Elms();
// Some block holds elements under the thermal-element algorithm (coolers, heat sources driven
// by probe temperatures, mass sources under thermal control).
bool Has_TcElements();
// Failed fans on an outer boundary plane of their block, over all blocks.
std::int32_t Failed_EnclosureFans();

}  // namespace solver
