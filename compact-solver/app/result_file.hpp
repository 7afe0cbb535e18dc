// The result file: Rjb and Rjc, one a line in E13.5 after a blank, then an empty line. Written
// under a temporary name and renamed when complete, so a reader never sees a partial file.
#pragma once

#include <string>

#include "app/package_cases.hpp"

namespace tessar {

// Removes an earlier result of that name, so that a failed run leaves none behind.
// A result that exists and cannot be removed is error 1.
void Remove_OldResult(const std::string& output_name);

// Shows the "JC:" line and writes the result file; any failure is error 1 after "IO status:".
void Write_Result(const std::string& output_name, const Resistances& r);

}  // namespace tessar
