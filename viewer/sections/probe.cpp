#include "sections/probe.hpp"

namespace viewer {

bool CProbe::Update(const CScalarFieldContainer& fields) {
  const CGrid* main = fields.main_grid();
  GridLocation loc;
  if (!main || !LocatePointInGrid(*main, position_, loc, false)) return false;
  for (const auto& f : fields.fields()) {
    double v = 0;
    if (f->ValueAt(*main, position_, v))
      values_[f->variable()] = v;
    else
      values_.erase(f->variable());
  }
  return true;
}

bool CProbe::Value(const CSVarDescriptor* variable, double& value) const {
  const auto it = values_.find(variable);
  if (it == values_.end()) return false;
  value = it->second;
  return true;
}

}  // namespace viewer
