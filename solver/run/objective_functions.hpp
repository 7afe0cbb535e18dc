// The objective-function file of optimisation runs: ReadObjFnc reads the request (count,
// one "code name" line per function, case number) at start-up; WriteObjFnc computes each
// value from the element statistics and probes at the normal end of the run and writes the
// same file again with the values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

struct ObjectiveFunction {
  std::int32_t code = 0;
  double value = 0.0;
  std::string name;  // the rest of the request line (up to 255 characters)
};

struct ObjectiveFunctions {
  std::vector<ObjectiveFunction> table;
  std::int32_t count = 0;
  std::int32_t case_number = 0;
};

// Whether an element of that name belongs to the requested object: the object itself or a part
// below it ("/B/U1" takes "/B/U1" and "/B/U1/Pin", not "/B/U10"); trailing blanks of either
// name are ignored.
bool ObjectiveNameMatches(std::string_view requested, std::string_view element);

ObjectiveFunctions& objective_functions();
void reset_objective_functions();

void ReadObjFnc();
void WriteObjFnc();

}  // namespace solver
