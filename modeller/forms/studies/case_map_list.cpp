#include "modeller/forms/studies/case_map_list.hpp"

#include <cfloat>
#include <cstdio>

#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/tree/node_obj.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/study_kinds.hpp"

namespace modeller {

namespace case_map_list {

std::string Printf(const char* format, double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

bool HasUnit(const common::CUnitsTable& units, std::int32_t category) {
  return category >= 0 && category < units.CategoryCount();
}

double Shown(const common::CUnitsTable& units, std::int32_t category, double si) {
  return HasUnit(units, category) ? units.FromSICurrent(category, si, false) : si;
}

// "OBJECT\nNAME(UNIT)"; a parameter without a unit loses its empty parentheses.
std::string Caption(const CNodeObj* object, const std::string& name, const common::CUnitsTable& units,
                    std::int32_t category, bool parameter) {
  std::string caption = (object != nullptr ? object->GetName() : std::string()) + "\n" + name + "(" +
                        (HasUnit(units, category) ? units.Category(category).CurrentUnit().name : std::string()) + ")";
  if (parameter && !HasUnit(units, category)) caption.resize(caption.size() - 2);
  return caption;
}

// A result never set is the lowest double.
std::string Result(const common::CUnitsTable& units, std::int32_t category, double value) {
  if (value == -DBL_MAX) return "(undefined)";
  return Printf("%15.7e", Shown(units, category, value));
}

}  // namespace case_map_list

std::vector<std::string> CaseMapCaptions(COptCenter& center, const common::CUnitsTable& units) {
  std::vector<std::string> out{"Status/File", "Runs"};
  if (center.CaseCount() == 0) return out;
  const COptCenterCase& first = center.GetCase(0);
  for (const auto& p : first.params)
    out.push_back(case_map_list::Caption(p->object.get(), GetParamPropertyName(p->property), units,
                                         GetParamPropertyType(p->property), true));
  for (const auto& f : first.objectives)
    out.push_back(case_map_list::Caption(f->object.get(), GetObjFuncKindName(f->function), units,
                                         GetObjFuncKindType(f->function), false));
  for (const auto& c : first.constraints)
    out.push_back(case_map_list::Caption(c->object.get(), GetConstraintKindName(c->constraint), units,
                                         GetConstraintKindType(c->constraint), false));
  return out;
}

std::vector<std::string> CaseMapCells(const COptCenterCase& c, const common::CUnitsTable& units) {
  std::vector<std::string> out{c.name, c.serverName.empty() ? std::string("Locally") : c.serverName};
  for (const auto& p : c.params) {
    if (p->property == param_ids::kEnabled)
      out.emplace_back(p->value != 0 ? "Enabled" : "Disabled");
    else
      out.push_back(
          case_map_list::Printf("%8.4g", case_map_list::Shown(units, GetParamPropertyType(p->property), p->value)));
  }
  for (const auto& f : c.objectives)
    out.push_back(case_map_list::Result(units, GetObjFuncKindType(f->function), f->value));
  for (const auto& k : c.constraints)
    out.push_back(case_map_list::Result(units, GetConstraintKindType(k->constraint), k->value));
  return out;
}

const char* CaseStateCopyText(std::int32_t state) {
  switch (state) {
    case kCasePending:
      return "Waiting";
    case kCaseSolved:
      return "Successfully Solved";
    case kCaseFailed:
      return "Not Started";
    case kCaseRunning:
      return "Solving in Progress";
    case kCaseRestartable:
      return "Diverged";
    default:
      return "Invalid Case";
  }
}

std::int32_t StateAfterIconClick(std::int32_t state, bool fields_file_restartable) {
  switch (state) {
    case kCasePending:
      return fields_file_restartable ? kCaseRestartable : kCaseInvalid;
    case kCaseRestartable:
      return kCaseInvalid;
    case kCaseRunning:
      return kCaseRunning;
    default:
      return kCasePending;
  }
}

std::string CaseMapCopyText(const std::vector<std::string>& captions, const std::vector<std::int32_t>& states,
                            const std::vector<std::vector<std::string>>& rows) {
  if (rows.empty()) return {};
  std::string text;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    std::string caption = captions[i];
    for (char& ch : caption)
      if (ch == '\n') ch = '-';
    text += (i > 0 ? "\t" : "") + caption;
  }
  text += "\r\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    const std::int32_t state = r < states.size() ? states[r] : kCaseInvalid;
    if (row.empty()) {
      text += "Invalid Case\t\r\n";
      continue;
    }
    text += std::string(CaseStateCopyText(state)) + "( File : " + row[0] + ")\t";
    for (std::size_t c = 1; c < row.size(); ++c)
      text += (c > 1 ? "\t" : "") + (row[c].empty() ? std::string(" ") : row[c]);
    text += "\r\n";
  }
  return text;
}

}  // namespace modeller
