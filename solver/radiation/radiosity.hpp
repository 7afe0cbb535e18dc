// Radiation model 2 per block and iteration: surface means of T^4, then the radiation matrix
// applied to them gives every cell face of a surface its linearised radiative gain.
#pragma once

#include <cstdint>

#include "numkit/field_view.hpp"

namespace solver {

// Area-weighted mean T^4 (K^4) of every radiation surface of the current block into RadT4.
void Rad_SurfT4(FieldView<const std::int32_t> idFaceX, FieldView<const std::int32_t> idFaceY,
                FieldView<const std::int32_t> idFaceZ);
// Wall sources Sc, Sp of every cell face of the block's radiation surfaces and the change
// measure RadResidual; returns the block's measure.
double Rad_Radiosity(FieldView<const std::int32_t> idFaceX, FieldView<const std::int32_t> idFaceY,
                     FieldView<const std::int32_t> idFaceZ);

}  // namespace solver
