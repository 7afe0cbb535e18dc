// The output times of a transient run: which step serves which output times, and the name of
// the field file written at an output time.
#pragma once

#include <cstdint>
#include <string>

namespace solver {

// True when the step that ended at model time `t` with time step `dt` reaches the next output
// time (within dt / 100). All times the step has reached are served by this one output; the
// step that serves the last one ends the schedule. A step more than dt past the last output time
// serves nothing.
bool Output_TimeReached(double t, double dt);

// Index of the last output time served (0 before the first).
std::int32_t Last_OutputTime();

// The field-file name of an output at model time `t`: "_", the time as E11.5 and "_sec" in front
// of the last four characters of `name` (its extension), or in front of the whole of a name of
// fewer than four characters.
std::string Tagged_FieldFileName(const std::string& name, double t);

}  // namespace solver
