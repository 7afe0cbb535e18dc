// The enclosure of a sub-domain run: at start-up, when the task item ReadSbdFile is set, the
// boundary data of an earlier run of a larger model cover the six enclosure faces of block 1
// with new walls, openings and fans, one per face cell, before the cell marking.
#pragma once

#include <cstdint>

namespace solver {

// Operating mode of the fans built here: a fan curve (type 3) of one point, the flow the larger
// model had through the face cell. Such a curve gives that flow at any pressure rise, so the fan
// drives the stored flow; the type the fan table is allocated with (0) is no mode, and the fan
// would keep the set-up's first guess, 0.8 of that flow.
inline constexpr std::int32_t kSbdFanType = 3;

struct SbdCounters {
  std::int32_t opens = 0, fans = 0, faces = 0;  // elements created in block 1
};
SbdCounters& sbd_counters();

// Builds the elements from the sub-domain boundary file of the run-file list (block 1).
void Build_SBD_Enclos();

// Density of the run's medium at gauge pressure p and temperature t, both relative to the
// run's reference levels in force.
double Sbd_Density(double p, double t);

}  // namespace solver
