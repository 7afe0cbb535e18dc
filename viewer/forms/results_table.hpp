// "Create Results Table" without its window: the table's name, grouping, objects (columns, by
// path) and quantities (rows) as the dialog edits them, and OK writing them into the table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace viewer {
class CObjManTable;
class QuantityTable;
struct QuantityInfo;
}  // namespace viewer

namespace viewer::forms {

struct ResultsTableForm {
  std::string name;
  std::int32_t grouping = 0;  // 0 by object, 1 by parameter
  std::vector<std::string> objects;
  std::vector<const QuantityInfo*> quantities;  // rows whose code the quantity table holds
};

ResultsTableForm LoadResultsTableForm(const CObjManTable& table, const QuantityTable& quantities);
// Appends the codes' entries the table holds, each name once (compared without regard to case).
void AddTableQuantities(ResultsTableForm& form, const QuantityTable& quantities, const std::vector<std::int32_t>& codes);
// Removes the entries at the indexes (any order, repeats ignored).
void RemoveTableQuantities(ResultsTableForm& form, std::vector<int> indexes);
// OK. The grouping is shown only for results over several time steps; hidden, it stays.
void ApplyResultsTableForm(const ResultsTableForm& form, CObjManTable& table);

}  // namespace viewer::forms
