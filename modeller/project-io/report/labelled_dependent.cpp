#include "modeller/project-io/report/labelled_dependent.hpp"

#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller::labelled {

void Dependent(CReportWriter& w, std::int32_t label, std::int32_t table, const CDependentPropImpl& value,
               double factor, bool constant_only) {
  const CPieceLinearFunc* f = value.GetFunction();
  if (constant_only || !value.IsDependent() || f == nullptr) return Real(w, label, value.GetIndependentValue());
  w.BeginTable(table);
  for (const TPlfPoint& p : f->Points()) {
    w.WriteDouble(p.argument);
    w.WriteDouble(p.value);
    if (factor != 0.0) w.WriteDouble(p.value * factor);
    w.NextRow();
  }
  w.EndTable();
}

}  // namespace modeller::labelled
