// The error context that every section reader records before it reads: its routine label,
// the word of its element line, and the id and name of the element being read. Also the
// report lines of the readers that stop the run themselves on a bad geometry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solver::element_input {

// Records the label "Sbr <routine>" and the element-line word (" FAN #", " SOLID: ", ...).
void begin_reader(std::string_view routine, std::string_view word);
void set_element_id(std::int32_t id);
// The current element name (the first 180 characters).
void set_element_name(std::string_view name);

// The element line with an 8-column number: word, number, two blanks, text.
std::string element_line(std::int32_t number, std::string_view text);
// The element line with the running number in three digits (007).
std::string numbered_line(std::int32_t number, std::string_view text);

// Writes the label line with `label_code`, then `line`, and stops with `stop_code`.
[[noreturn]] void stop_with(int label_code, std::string_view line, int stop_code);
// A counted input error reported without an element line (label line with code 2, then the
// message line as given), counted through Error_Stop with code 34.
void counted_error_34(std::string_view line);
// A reader's own failed read: label line with code 1, a line naming the item, stop with 33.
[[noreturn]] void read_failure_33(std::string_view item_line);

// Reports a text that does not begin with the expected integer (the component number at the
// start of a second name) as a failed read of the item and stops the run.
[[noreturn]] void bad_leading_integer(std::string_view item);

}  // namespace solver::element_input
