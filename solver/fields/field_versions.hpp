// The field file's layout changes, by the effective version E (Effective_FieldVersion) from
// which a file holds the newer form. A gate "E > v" passes for stored versions v + 0.01 and
// later; the names say what the newer files hold.
#pragma once

namespace solver::field_version {

inline constexpr double kOwnFanTableSize = 14;        // below: each fan section starts with its table size
inline constexpr double kSharedTableSize = 14;        // from here: one table size for all kinds
inline constexpr double kWallExtraValues = 14;        // below: two more wall values
inline constexpr double kNoElementZero = 15.99;       // above: no element 0; block numbers stored
inline constexpr double kSecondFields = 16;           // above: second fields, grid blocks, radiation matrix at the end
inline constexpr double kPerBlockRadMatrix = 16;      // below: a per-block radiation matrix
inline constexpr double kBlockCount = 16.65;          // above: the header holds the block count
inline constexpr double kCoolerValues = 17.19;        // above: thermo-electric cooler values
inline constexpr double kElementListSizes = 18;       // above: volume and face list sizes stored
inline constexpr double kDeltaP = 18.19;              // above: the pressure-correction field
inline constexpr double kHeaderText = 18.5;           // above: the header holds a text
inline constexpr double kHeatSourceValues = 19.18;    // above: heat-source values
inline constexpr double kPressureRate = 19.53;        // above: parameter entry 52, dP_level/dt
inline constexpr double kWallRecord = 21.04;          // above: wall record; parameter entry 64
inline constexpr double kFanExtraValue = 21.06;       // above: one more fan value
inline constexpr double kRegionRecordFirst = 21.23;   // between these two (exclusive): the
inline constexpr double kRegionRecordLast = 21.26;    // closed-region record of those versions

}  // namespace solver::field_version
