// PLACEHOLDER (element input not built yet): reading of the elements file and the two run
// values it derives. The element-input area replaces these and deletes them here.
#pragma once

#include <cstdint>

namespace solver {

void get_Elms();
// Some block holds elements under the thermal-element algorithm.
bool Has_TcElements();

}  // namespace solver
