#include "forms/results_table.hpp"

#include <algorithm>
#include <cctype>

#include "components/quantities.hpp"
#include "document/plot_nodes.hpp"

namespace viewer::forms {

namespace {

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::toupper(x) == std::toupper(y);
         });
}

}  // namespace

ResultsTableForm LoadResultsTableForm(const CObjManTable& table, const QuantityTable& quantities) {
  ResultsTableForm f;
  f.name = table.name;
  f.grouping = table.grouping;
  for (int i = 0; i < table.GetColumnCount(); ++i) f.objects.push_back(table.GetColumnName(i));
  for (int i = 0; i < table.GetRowCount(); ++i)
    if (const QuantityInfo* q = quantities.FindByCode(table.GetRowCode(i))) f.quantities.push_back(q);
  return f;
}

void AddTableQuantities(ResultsTableForm& form, const QuantityTable& quantities, const std::vector<std::int32_t>& codes) {
  for (std::int32_t code : codes) {
    const QuantityInfo* q = quantities.FindByCode(code);
    if (q == nullptr) continue;
    if (std::none_of(form.quantities.begin(), form.quantities.end(),
                     [&](const QuantityInfo* e) { return SameTextIgnoringCase(e->caption, q->caption); }))
      form.quantities.push_back(q);
  }
}

void RemoveTableQuantities(ResultsTableForm& form, std::vector<int> indexes) {
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  for (auto i = indexes.rbegin(); i != indexes.rend(); ++i)
    if (*i >= 0 && static_cast<std::size_t>(*i) < form.quantities.size()) form.quantities.erase(form.quantities.begin() + *i);
}

void ApplyResultsTableForm(const ResultsTableForm& form, CObjManTable& table) {
  table.name = form.name;
  table.SetColumns(form.objects);
  std::vector<std::int32_t> codes;
  for (const QuantityInfo* q : form.quantities)
    if (q != nullptr) codes.push_back(q->code);
  table.SetRows(std::move(codes));
  table.grouping = form.grouping;
}

}  // namespace viewer::forms
