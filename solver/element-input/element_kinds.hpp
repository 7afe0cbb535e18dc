// The section kinds of the elements file: one table gives each kind its keyword, its reader,
// its routine label, the word of its element line and the header count that bounds it. The
// file walk dispatches on this table and the counting pass can match keywords with it too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/grid_block.hpp"

namespace solver::element_input {

enum class Kind : int {
  SOLID, PCM, VSOLID, DELPHI, POROUS, GRDBLK, STUBBLK, TRICELL, FAN, OPEN, VENT, PERF, PLATE, WALL,
  SYMM, CYCLIC, HOLE, HSRC, MSRC, RADSRF, SBDOUT, REGION, TEC, SURFACE, ENDGB,
};
inline constexpr int kKindCount = static_cast<int>(Kind::ENDGB) + 1;

using ReaderFn = void (*)();

struct KindInfo {
  Kind kind;
  std::string_view keyword;
  ReaderFn reader;  // nullptr for ENDGB
};

// The dispatch table in the order in which keywords are tested.
const KindInfo* kind_table();
int kind_table_size();

// The keyword of a section line as the reader forms it: leading blanks passed over, the word
// ends at the first blank, comma or slash, cut or padded to 7 characters, upper-cased (letters
// a..z only).
std::string section_keyword(std::string_view line);
// The kind whose name begins the keyword (first match of the table), or none.
std::optional<Kind> match_keyword(std::string_view keyword);

}  // namespace solver::element_input
