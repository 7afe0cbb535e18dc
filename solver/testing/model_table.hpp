// Test support: a table of small models of the kind the suite exists for (fans, vents, heated
// parts, filters, turbulent channels, radiation, a nested block), built with the case builder,
// each with the iteration limit its steady run should converge within.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "testing/flow_case.hpp"

namespace solver::testing {

struct TableModel {
  const char* name;
  std::function<FlowCase()> build;
  int iterations;  // the run's iteration limit
};

const std::vector<TableModel>& model_table();

// Names a model in the output of a parameterised test.
inline void PrintTo(const TableModel& m, std::ostream* os) { *os << m.name; }

}  // namespace solver::testing
