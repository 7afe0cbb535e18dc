// What the two arrays (of one component, of one model object) share: the copy limit, the count
// of copies that never overflows, and the stretch that widens the pitch by moving the copies.
#pragma once

#include <cstdint>

#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

// The parameter ids of both arrays' counts and pitches along x, y and z.
inline constexpr std::int32_t kArrayCountIds = 53, kArrayPitchIds = 59;

// More copies than this make no array an engineer builds; files and entries asking for them are refused.
inline constexpr std::int64_t kMaxArrayCopies = 1000000;

// The copies of these counts (none when one is below 1), or one more than the most allowed when
// there would be more: three counts of a file multiply past any integer.
std::int64_t ArrayCopiesOf(std::int64_t x, std::int64_t y, std::int64_t z);

// The copies stand x fastest, then y, then z, at `pitch` apart. For each axis (x, y, z in turn)
// whose new size is at least `minimum` and whose count is above 1 the copies move apart so that
// the whole spans `size`, and the pitch widens by as much; a negative pitch stops it there.
// `element` is one copy's extent. Nothing happens with one generated copy or fewer, or counts
// below 1 (a file's counts need not match its children).
void StretchArrayCopies(CGroupObj& owner, std::int32_t generated, const std::int32_t counts[3], double pitch[3],
                        const double element[3], const double minimum[3], const double size[3]);

}  // namespace modeller
