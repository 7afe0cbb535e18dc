// PLACEHOLDER (element store): the model's bounding box after the grid is read. The
// element-store area replaces it and deletes this file.
#pragma once

namespace solver {

void Calc_ModelBox();

}  // namespace solver
