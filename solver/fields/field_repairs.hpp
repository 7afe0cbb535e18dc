// Repairs of restored fields of one block so they agree with the new run's bodies, walls,
// prescribed temperatures and region start temperatures. The restart calls them for every
// block it has read (Zero_SolidFaceVel after interpolation; the four others after the block's
// records), with the block current.
#pragma once

#include <cstdint>

#include "fields/field_reader.hpp"

namespace solver {

// The halo cell beyond every wall face on the block's boundary takes the wall's temperature
// (walls of type 3 keep the restored value).
void Set_WallHaloT(const RestartBlockArrays& a, std::int32_t ib);
// Bodies with a prescribed temperature take it in every cell, and the faces looking at them
// from outside take it as wall temperature where such a wall entry exists.
void Set_FixedBodyT(const RestartBlockArrays& a, std::int32_t ib);
// A transient run starting at model time 0 gives every region its initial temperature.
void Set_RegionInitT(const RestartBlockArrays& a, std::int32_t ib, double model_time, double T_levelCur);
// No velocity on any face of a solid box or across a plate or wall (all velocities zero in a
// heat-only run); no pressure inside solid boxes.
void Zero_BodyVel(const RestartBlockArrays& a, std::int32_t ib);

}  // namespace solver
