// The result file: Rjb and Rjc, one a line in E13.5 after a blank, then an empty line. Written
// under a temporary name and renamed when complete, so a reader never sees a partial file.
#pragma once

#include <string>

#include "app/package_cases.hpp"

namespace tessar {

// Refuses, before anything is read or removed, a result name that reaches the input file
// (under any path) or that names something other than a regular file (a device, a pipe, a
// folder, a link): shows a line naming the file, then internal error 1.
void Check_ResultName(const std::string& output_name, const std::string& input_name);

// Removes an earlier result of that name, so that a failed run leaves none behind; only a
// regular file is ever removed. A result that exists and cannot be removed is error 1.
void Remove_OldResult(const std::string& output_name);

// Shows the "JC:" line and writes the result file; any failure is error 1 after "IO status:".
// The temporary beside the result (name + ".tmp") must be absent or a regular file, as the result.
void Write_Result(const std::string& output_name, const Resistances& r);

}  // namespace tessar
