// The task file's two kinds of report: a read error of an item stops the run (code 33); a
// value that breaks its rule is a counted input error (code 34) and reading goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "errors/error_stop.hpp"
#include "numkit/free_form_reader.hpp"

namespace solver {

// The label line (code 1), " Input error on item " with the name, and the stop with code 33.
// `detail`, when given, is one more line after the item's: what was expected and the line read.
void task_read_error(std::string_view item, std::string_view detail = {});
// That line for a value of this kind at the reader's position.
std::string task_read_detail(const textio::FreeFormReader& in, int status, std::string_view expected);
// The label line (code 2 unless given), the message as a plain line, and a counted error 34.
void task_value_error(std::string_view message, int label_code = 2);

// Reads the first value of the next non-blank line into `value`, or stops with the item's name.
template <typename T>
void task_read(textio::FreeFormReader& in, std::string_view item, T& value) {
  const int status = in.read(value);
  error_context().io_status = status;
  if (status == 0) return;
  constexpr std::string_view expected = std::is_same_v<T, bool>           ? "T or F"
                                        : std::is_same_v<T, std::int32_t> ? "an integer"
                                                                          : "a number";
  task_read_error(item, task_read_detail(in, status, expected));
}

}  // namespace solver
