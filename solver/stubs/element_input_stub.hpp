// PLACEHOLDER (element input not built yet): reading of the elements file and the two run
// values it derives. The element-input area replaces these and deletes them here.
#pragma once

#include <cstdint>

namespace solver {

void get_Elms();
// Some block holds elements under the thermal-element algorithm.
bool Has_TcElements();
// Fans on an outer boundary plane of their block that are marked failed, over all blocks.
std::int32_t Failed_EnclosureFans();

}  // namespace solver
