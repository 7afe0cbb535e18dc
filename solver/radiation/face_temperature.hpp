// The absolute temperature that radiation sees at a wall face of the current block: the sky
// temperature of an opening that uses one, else T_ref plus the face's wall temperature.
#pragma once

#include "codes/code_word.hpp"

namespace solver {

// face: the code of the face; (i, j, k, s): the wall entry of the cell on the radiating side.
double Rad_FaceTemperature(CodeWord face, int i, int j, int k, int s);
// Heat gained per unit area at that face: Sc + Sp T with T as above.
double Rad_FaceGain(CodeWord face, int i, int j, int k, int s);

}  // namespace solver
