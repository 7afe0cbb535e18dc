#include "element-input/element_kinds.hpp"

#include <array>

#include "element-input/readers.hpp"

namespace solver::element_input {
namespace {

const KindInfo kTable[] = {
    {Kind::SOLID, "SOLID", get_SOLID},       {Kind::PCM, "PCM", get_PCM},
    {Kind::VSOLID, "VSOLID", get_V_SOLID},   {Kind::DELPHI, "DELPHI", get_DELPHI},
    {Kind::POROUS, "POROUS", get_POROUS},    {Kind::GRDBLK, "GRDBLK", get_GRDBLK},
    {Kind::STUBBLK, "STUBBLK", get_STUBBLK}, {Kind::TRICELL, "TRICELL", get_TRICELL},
    {Kind::FAN, "FAN", get_FAN},             {Kind::OPEN, "OPEN", get_OPEN},
    {Kind::VENT, "VENT", get_VENT},          {Kind::PERF, "PERF", get_PERF},
    {Kind::PLATE, "PLATE", get_PLATE},       {Kind::WALL, "WALL", get_WALL},
    {Kind::SYMM, "SYMM", get_SYMM},          {Kind::CYCLIC, "CYCLIC", get_CYCLIC},
    {Kind::HOLE, "HOLE", get_HOLE},          {Kind::HSRC, "HSRC", get_HSRC},
    {Kind::MSRC, "MSRC", get_MSRC},          {Kind::RADSRF, "RADSRF", get_RADSRF},
    {Kind::SBDOUT, "SBDOUT", get_SBDOUT},    {Kind::REGION, "REGION", get_REGION},
    {Kind::TEC, "TEC", get_TEC},             {Kind::SURFACE, "SURFACE", get_SURFACE},
    {Kind::ENDGB, "ENDGB", nullptr},
};

constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

const KindInfo* kind_table() { return kTable; }
int kind_table_size() { return static_cast<int>(std::size(kTable)); }

std::string section_keyword(std::string_view line) {
  std::size_t begin = 0;
  while (begin < line.size() && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
  std::size_t end = begin;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ',' && line[end] != '/') ++end;
  std::string word(line.substr(begin, std::min<std::size_t>(end - begin, 7)));
  word.resize(7, ' ');
  for (char& c : word) {
    const auto p = kLower.find(c);
    if (p != std::string_view::npos) c = kUpper[p];
  }
  return word;
}

std::optional<Kind> match_keyword(std::string_view keyword) {
  for (const KindInfo& entry : kTable)
    if (keyword.substr(0, entry.keyword.size()) == entry.keyword) return entry.kind;
  return std::nullopt;
}

}  // namespace solver::element_input
