#include "modeller/project-io/report/labelled_dependent.hpp"

#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller::labelled {

void Dependent(CReportWriter& w, std::int32_t label, std::int32_t table, const CDependentPropImpl& value) {
  const CPieceLinearFunc* f = value.GetFunction();
  if (!value.IsDependent() || f == nullptr) return Real(w, label, value.GetIndependentValue());
  w.BeginTable(table);
  for (const TPlfPoint& p : f->Points()) {
    w.NextRow();
    w.WriteDouble(p.argument);
    w.WriteDouble(p.value);
  }
  w.EndTable();
}

}  // namespace modeller::labelled
