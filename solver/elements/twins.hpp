// Twins: one solid or heat source described both in block 1 and in a passive block under the
// same identifier. The twin indices sit in the solid and heat-source records (twin_SOLID,
// twin_HSRC: 0 = no twin, zero when the records are allocated); the passive-block transfer
// pairs them and counts them here; the result output leaves block 1's twinned elements out.
#pragma once

#include <cstdint>

#include "elements/heat_sources.hpp"
#include "elements/solids.hpp"

namespace solver {

struct TwinCount {
  // Block-1 solids with a twin plus block-1 volume heat sources with a twin.
  std::int32_t N_Twin = 0;
};

TwinCount& twins();
void reset_twins();

// Solid n of block ib: in block 1 its twin's index in the passive block where it was found;
// in a passive block the index of its twin among block 1's solids.
inline std::int32_t& SolidTwin(std::int32_t n, std::int32_t ib) { return solids().twin_SOLID(n, ib); }
// Heat source n of block 1: its twin's index in the passive block where it was found.
inline std::int32_t& HsrcTwin(std::int32_t n, std::int32_t ib) { return heat_sources().twin_HSRC(n, ib); }

}  // namespace solver
