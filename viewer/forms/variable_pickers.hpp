// The rules of the "Select Variables" and "Select Variable" pickers without their windows: the
// result quantities a results table can show in their nine groups (which groups open expanded
// is the tables group's mask), and the section's scalar and vector variables with "None" first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace viewer {
class CPlot3DDoc;
class CSVarDescriptor;
class CVVarDescriptor;
class QuantityTable;
struct QuantityInfo;
}  // namespace viewer

namespace viewer::forms {

inline constexpr int kParamGroupCount = 9;

struct ParamGroup {
  std::string title;
  bool expanded = true;
  std::vector<const QuantityInfo*> entries;  // the group's codes the quantity table holds, in order
};
// The nine groups in display order; bit i of the mask expands group i.
std::vector<ParamGroup> ParamPickerGroups(const QuantityTable& table, std::int32_t expanded_mask);
// The mask that remembers the groups' states: every bit set but those of collapsed groups.
std::int32_t ExpandedGroupsMask(const std::vector<bool>& expanded);

// The section's variables: entry 0 is "None" (null), then the document's variables of any kind
// but 4 in its order; the selections are the current section's (0 without one).
struct SectionVariableChoices {
  std::vector<const CSVarDescriptor*> scalars;
  std::vector<const CVVarDescriptor*> vectors;
  int scalar_selection = 0, vector_selection = 0;
};
inline constexpr char kNoVariable[] = "None";
SectionVariableChoices LoadSectionVariableChoices(const CPlot3DDoc& doc);
// OK: the chosen entries (-1: that list had no selection) become the current section's, in one
// update batch; a variable the section already shows changes nothing.
void ApplySectionVariables(CPlot3DDoc& doc, const SectionVariableChoices& choices, int scalar, int vector);

}  // namespace viewer::forms
