// PLACEHOLDER (heat equation not built yet). The heat area replaces this here.
#pragma once

namespace solver {

void Solv_Heat();

}  // namespace solver
