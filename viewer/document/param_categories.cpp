#include "document/param_categories.hpp"

#include <algorithm>
#include <cstdio>

#include "resultfile/model_params.hpp"

namespace viewer {
namespace {

struct CategoryRow {
  const char* name;
  std::vector<const char*> members;  // "" is a blank slot
};

const std::vector<CategoryRow>& CategoryTable() {
  static const std::vector<CategoryRow> table = {
      {"Data Center Summary",
       {"Number of CRACs", "Total CRACs Flow Rate", "Total CRACs Cooling Capacity", "", "Number of Racks",
        "Total Racks Flow Rate", "Total Racks Heat Load", "Total Cable Cutout Flow Rate", "", "Number of Tiles",
        "Total Tiles Flow Rate", "Average Tiles Flow Rate", "Maximum Tiles Flow Rate", "Minimum Tiles Flow Rate", "",
        "Floor Leakage Flow Rate", "Ceiling Leakage Flow Rate"}},
      {"Heat Transfer Rate",
       {"Total Heat Transfer Rate", "Convection Heat Transfer Rate", "Conduction Heat Transfer Rate",
        "Radiation Heat Transfer Rate"}},
      {"Temperature",
       {"Min Temperature", "Max Temperature", "Average Temperature", "Min Gas Temperature", "Max Gas Temperature",
        "Average Gas Temperature"}},
      {"Flow Rate", {"Mass Flow Rate", "Volumetric Flow Rate"}},
      {"Pressure", {"Min Pressure", "Max Pressure", "Average Pressure"}},
      {"Miscellaneous", {"", "Gas Volume Fraction", "Total Gas Mass"}},
      {"Convergence Parameters",
       {"Number of Iterations", "Pressure Residual", "Velocity X Residual", "Velocity Y Residual",
        "Velocity Z Residual", "Temperature Residual"}},
      {"Hidden Parameters",
       {"x Min Temperature", "y Min Temperature", "z Min Temperature", "x Max Temperature", "y Max Temperature",
        "z Max Temperature"}},
  };
  return table;
}

constexpr const char* kHidden = "Hidden Parameters";
constexpr const char* kGroupHtml = "<h3>%s</h3><div class=\"indent\">\n%s</div>\n";
constexpr const char* kGroupRtf =
    "\\par\\pard\\li300\\tx3500\\plain\\f2\\fs20\\cf0 \\par\\plain\\f2\\fs20\\cf0\\b\\ul %s \\plain\\f2\\fs20\\cf0\n%s";

}  // namespace

void CParameterCategories::Assign(const std::vector<const CModelParam*>& parameters) {
  categories_.clear();
  const auto& table = CategoryTable();
  std::vector<std::vector<const CModelParam*>> slots(table.size());
  for (std::size_t c = 0; c < table.size(); ++c) slots[c].assign(table[c].members.size(), nullptr);
  std::vector<const CModelParam*> unplaced;
  for (const CModelParam* p : parameters) {
    bool placed = false;
    for (std::size_t c = 0; c < table.size(); ++c)
      for (std::size_t s = 0; s < table[c].members.size(); ++s)
        if (p->name() == table[c].members[s]) {
          slots[c][s] = p;
          placed = true;
        }
    if (!placed) unplaced.push_back(p);
  }
  for (std::size_t c = 0; c < table.size(); ++c) {
    ParameterCategory category{table[c].name, {}};
    for (const CModelParam* p : slots[c])
      if (p) category.parameters.push_back(p);
    // Only blank separators left: nothing to show.
    if (std::all_of(category.parameters.begin(), category.parameters.end(),
                    [](const CModelParam* p) { return p->name().empty(); }))
      category.parameters.clear();
    if (category.name == "Miscellaneous")
      category.parameters.insert(category.parameters.end(), unplaced.begin(), unplaced.end());
    if (!category.parameters.empty()) categories_.push_back(std::move(category));
  }
}

const CModelParam* CParameterCategories::Find(const std::string& name) const {
  for (const ParameterCategory& c : categories_)
    for (const CModelParam* p : c.parameters)
      if (p->name() == name) return p;
  return nullptr;
}

std::string CParameterCategories::Format(bool rtf, const common::CUnitsTable& units) const {
  std::string out;
  for (const ParameterCategory& c : categories_) {
    if (c.name == kHidden) continue;
    std::string body;
    for (const CModelParam* p : c.parameters) body += p->FormatValue(rtf, units);
    const char* frame = rtf ? kGroupRtf : kGroupHtml;
    const int n = std::snprintf(nullptr, 0, frame, c.name.c_str(), body.c_str());
    std::string block(static_cast<std::size_t>(n), '\0');
    std::snprintf(block.data(), block.size() + 1, frame, c.name.c_str(), body.c_str());
    out += block;
  }
  return out;
}

}  // namespace viewer
