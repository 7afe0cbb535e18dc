// The band of each conjugate body's hottest temperature over the last passes of a steady run:
// a run that ends without converging shows in its listing how far its answer still swings.
#pragma once

#include <cstdint>
#include <ostream>

namespace solver::heat {

inline constexpr int kBandPasses = 500;

// The body's hottest temperature (relative to the reference level) in pass `pass`; a body that
// spans several volume entries keeps the highest of the pass.
void Record_BodyTemperature(std::int32_t ib, std::int32_t elem, bool solid, std::int64_t pass, double hottest);
// How the records of this run found their bodies: records made, and bodies looked at for them
// (a body recorded before is found by looking at itself alone).
struct BodyTrackCounts {
  std::int64_t records = 0, examined = 0;
};
BodyTrackCounts Last_BodyTrackCounts();
// One line per body recorded over the last kBandPasses passes (nothing when the run was shorter).
void Write_BodyBands(std::ostream& out, double reference);

}  // namespace solver::heat
