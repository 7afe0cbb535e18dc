#include "forms/variable_pickers.hpp"

#include <algorithm>
#include <iterator>

#include "components/quantities.hpp"
#include "document/plot_document.hpp"

namespace viewer::forms {

namespace {

constexpr const char* kGroupTitles[kParamGroupCount] = {
    "Common Variables",          "Surface Variables", "Fan/Open/Vent/Gauge Variables",
    "Resistor Model Variables",  "TEC Variables",     "Solid Block/Cold Plate Variables",
    "Probe Variables",           "Delphi Variables",  "Data Center Variables"};

struct GroupCode {
  int group;
  std::int32_t code;
};

// Code 60 has no entry in the quantity table and is never offered.
constexpr GroupCode kGroupCodes[] = {
    {0, 1},  {0, 2},  {0, 3},  {0, 8},  {0, 9},  {0, 10}, {0, 24}, {1, 15}, {1, 16}, {1, 17}, {1, 18},
    {1, 19}, {1, 20}, {1, 21}, {1, 22}, {1, 23}, {2, 13}, {2, 14}, {2, 37}, {2, 38}, {2, 11}, {2, 12},
    {2, 4},  {2, 5},  {2, 6},  {2, 7},  {2, 59}, {3, 31}, {3, 32}, {3, 63}, {3, 34}, {3, 35}, {3, 60},
    {3, 33}, {3, 64}, {4, 25}, {4, 26}, {4, 27}, {4, 28}, {4, 29}, {4, 30}, {4, 36}, {5, 39}, {5, 40},
    {5, 41}, {5, 61}, {5, 62}, {6, 56}, {6, 57}, {6, 58}, {7, 42}, {7, 43}, {7, 44}, {7, 45}, {7, 46},
    {7, 47}, {8, 48}, {8, 49}, {8, 50}, {8, 51}, {8, 52}, {8, 53}, {8, 54}, {8, 55}};
static_assert(std::size(kGroupCodes) == 64);

template <typename T>
int IndexOf(const std::vector<const T*>& list, const T* v) {
  const auto it = std::find(list.begin(), list.end(), v);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

}  // namespace

std::vector<ParamGroup> ParamPickerGroups(const QuantityTable& table, std::int32_t expanded_mask) {
  std::vector<ParamGroup> groups(kParamGroupCount);
  for (int i = 0; i < kParamGroupCount; ++i) {
    groups[static_cast<std::size_t>(i)].title = kGroupTitles[i];
    groups[static_cast<std::size_t>(i)].expanded = (static_cast<std::uint32_t>(expanded_mask) >> i & 1u) != 0;
  }
  for (const GroupCode& gc : kGroupCodes)
    if (const QuantityInfo* q = table.FindByCode(gc.code)) groups[static_cast<std::size_t>(gc.group)].entries.push_back(q);
  return groups;
}

std::int32_t ExpandedGroupsMask(const std::vector<bool>& expanded) {
  std::uint32_t mask = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < expanded.size() && i < 32; ++i)
    if (!expanded[i]) mask &= ~(1u << i);
  return static_cast<std::int32_t>(mask);
}

SectionVariableChoices LoadSectionVariableChoices(const CPlot3DDoc& doc) {
  SectionVariableChoices c;
  c.scalars.push_back(nullptr);
  for (const auto& v : doc.scalars)
    if (v->kind() != 4) c.scalars.push_back(v.get());
  c.vectors.push_back(nullptr);
  for (const auto& v : doc.vectors)
    if (v->kind() != 4) c.vectors.push_back(v.get());
  if (const CPlotSection* s = doc.GetCurrentSection()) {
    c.scalar_selection = IndexOf(c.scalars, s->scalar_variable());
    c.vector_selection = IndexOf(c.vectors, s->vector_variable());
  }
  return c;
}

void ApplySectionVariables(CPlot3DDoc& doc, const SectionVariableChoices& choices, int scalar, int vector) {
  doc.BeginUpdateBatch();
  if (scalar >= 0 && static_cast<std::size_t>(scalar) < choices.scalars.size())
    doc.SetSectionScalarVariable(choices.scalars[static_cast<std::size_t>(scalar)], nullptr);
  if (vector >= 0 && static_cast<std::size_t>(vector) < choices.vectors.size())
    doc.SetSectionVectorVariable(choices.vectors[static_cast<std::size_t>(vector)], nullptr);
  doc.EndUpdateBatch(true);
}

}  // namespace viewer::forms
