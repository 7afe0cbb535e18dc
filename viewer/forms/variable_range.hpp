// "Variable Range" without its window: the domain and palette ranges of the palette's variable
// as the dialog first shows them, the checks of a typed pair (in their order, the first failure
// told), the "R" buttons' texts, and their apply. Values are SI; texts are in the shown unit.
#pragma once

#include <optional>
#include <string>

namespace common {
class CUnitsTable;
}
namespace viewer {
class CPlot3DDoc;
class CSVarDescriptor;
}  // namespace viewer

namespace viewer::forms {

inline constexpr int kRangeDomainMax = 1277, kRangeDomainMin = 1279, kRangePaletteMax = 1281, kRangePaletteMin = 1283;

struct VariableRanges {
  double domain_min = 0, domain_max = 0, palette_min = 0, palette_max = 0;
  bool operator==(const VariableRanges&) const = default;
};

// The variable's ranges to 6 significant digits, widened outwards where the rounding would cut
// off the file's data or push the palette out of the domain.
VariableRanges InitialVariableRanges(const CSVarDescriptor& v);

struct RangeRefusal {
  std::string message;
  int focus = 0;  // the field to mend
};
// The first check that fails, else none. The file's minimum and maximum are named in the
// variable's shown unit.
std::optional<RangeRefusal> CheckVariableRanges(const VariableRanges& r, const CSVarDescriptor& v,
                                                const common::CUnitsTable* units);

// One number with blanks or tabs around it; a 0 only when the text's first character is "0"
// (".0" and "-0" are not taken).
bool IsNumberText(const std::string& text);

// The "R" buttons of the domain: the file's minimum rounded down (maximum up) to 6 significant
// digits, in the shown unit.
std::string DomainMinResetText(const CSVarDescriptor& v, const common::CUnitsTable* units);
std::string DomainMaxResetText(const CSVarDescriptor& v, const common::CUnitsTable* units);

// A field's text in the shown unit read into SI; false when it is not one number.
bool ReadRangeText(const std::string& text, const CSVarDescriptor& v, const common::CUnitsTable* units, double& si);
std::string RangeText(double si, const CSVarDescriptor& v, const common::CUnitsTable* units);

// The domain range (the file's data range when it is empty), then the palette range clamped
// into it, one undoable change.
void ApplyVariableRanges(CPlot3DDoc& doc, CSVarDescriptor& v, const VariableRanges& r);

}  // namespace viewer::forms
