// The task file's two kinds of report: a read error of an item stops the run (code 33); a
// value that breaks its rule is a counted input error (code 34) and reading goes on.
#pragma once

#include <string>
#include <string_view>

#include "errors/error_stop.hpp"
#include "numkit/free_form_reader.hpp"

namespace solver {

// The label line (code 1), " Input error on item " with the name, and the stop with code 33.
void task_read_error(std::string_view item);
// The label line (code 2 unless given), the message as a plain line, and a counted error 34.
void task_value_error(std::string_view message, int label_code = 2);

// Reads the first value of the next non-blank line into `value`, or stops with the item's name.
template <typename T>
void task_read(textio::FreeFormReader& in, std::string_view item, T& value) {
  const int status = in.read(value);
  error_context().io_status = status;
  if (status != 0) task_read_error(item);
}

}  // namespace solver
