// Which kinds of objects may touch or overlap: the class of a pair of property-set kinds, the
// earlier object's kind choosing the row and the later one's the column (the table is not
// symmetric). 0 never a conflict, 1 a conflict when they overlap, 2 when they touch, 3 a test
// of its own for the special kinds.
#pragma once

#include <cstdint>
#include <string_view>

namespace modeller {

inline constexpr int kConflictKinds = 29;

enum ConflictClass : int { kNeverConflict = 0, kConflictOnOverlap = 1, kConflictOnTouch = 2, kSpecialTest = 3 };

namespace conflict_detail {
// Rows in kind order: SBL, PVR, HS3, PLT, PPR, FAN, HS2, EWP, EVT, EFN, EOP, ESW, CUT, GAU, CLP,
// SMO, FSR, MPO, CTR, ECY, TEC, RES, THV, RGN, RNT, NUL, HPP, CPL, PCM; digits in groups of five.
inline constexpr std::string_view kRows[kConflictKinds] = {
    "11001 10101 02100 30012 11130 0111",  // 0 SBL
    "11012 10111 11100 33011 11130 0111",  // 1 PVR
    "00000 00000 00000 32000 11031 0100",  // 2 HS3
    "01011 20222 22103 32012 11130 0100",  // 3 PLT
    "12011 20222 22103 32012 11130 0111",  // 4 PPR
    "11002 20222 22102 32002 11131 0111",  // 5 FAN
    "00000 00000 00000 32000 11031 0100",  // 6 HS2
    "11122 21110 11103 32021 33131 1111",  // 7 EWP
    "01122 21111 11102 32021 33221 1111",  // 8 EVT
    "11122 21011 11102 32021 33121 1111",  // 9 EFN
    "01122 21111 11102 32021 33221 1111",  // 10 EOP
    "11122 21111 11103 32021 33121 1111",  // 11 ESW
    "00000 00000 00000 30000 10030 0000",  // 12 CUT
    "00000 00000 00000 30000 10000 0000",  // 13 GAU
    "11033 20322 23103 32033 11131 0111",  // 14 CLP
    "33333 33333 33333 03033 13333 0133",  // 15 SMO
    "03200 22222 22102 32022 11320 0100",  // 16 FSR
    "00000 00000 00000 00000 11000 0100",  // 17 MPO
    "11011 20222 22103 32012 11130 0111",  // 18 CTR
    "11122 21111 11113 32021 33121 1111",  // 19 ECY
    "11111 11333 33111 11113 11131 0011",  // 20 TEC
    "11111 11333 33111 31113 11131 0011",  // 21 RES
    "11011 10121 22100 33012 11130 0011",  // 22 THV
    "33333 33322 22303 33032 33313 0033",  // 23 RGN
    "11111 11111 11111 31011 11131 0011",  // 24 RNT
    "00000 00000 00000 00000 00000 0000",  // 25 NUL
    "11111 11000 00111 01110 11101 0011",  // 26 HPP
    "11001 10101 02100 30012 11130 0111",  // 27 CPL
    "11001 10101 02100 30012 11130 0111",  // 28 PCM
};

constexpr int Digit(std::string_view row, int column) {
  int seen = 0;
  for (char c : row) {
    if (c == ' ') continue;
    if (seen++ == column) return c - '0';
  }
  return -1;
}

constexpr bool RowsAreWellFormed() {
  for (std::string_view row : kRows) {
    if (Digit(row, kConflictKinds - 1) < 0 || Digit(row, kConflictKinds) >= 0) return false;
    for (int c = 0; c < kConflictKinds; ++c)
      if (Digit(row, c) > 3) return false;
  }
  return true;
}
static_assert(RowsAreWellFormed(), "every row holds 29 classes from 0 to 3");
}  // namespace conflict_detail

// Kinds outside the table (objects without a property set) never conflict.
constexpr int GetConflictClass(std::int32_t earlier_kind, std::int32_t later_kind) {
  if (earlier_kind < 0 || earlier_kind >= kConflictKinds || later_kind < 0 || later_kind >= kConflictKinds)
    return kNeverConflict;
  return conflict_detail::Digit(conflict_detail::kRows[earlier_kind], later_kind);
}

}  // namespace modeller
