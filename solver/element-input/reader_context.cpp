#include "element-input/reader_context.hpp"

#include "element-input/file_access.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/free_form_reader.hpp"

namespace solver::element_input {

void begin_reader(std::string_view routine, std::string_view word) {
  Set_Label("Sbr " + std::string(routine));
  auto& context = error_context();
  context.item_context.assign(word);
  context.item_number_as_3_digits = false;
}

void set_element_id(std::int32_t id) { error_context().item_number = id; }

void set_element_name(std::string_view name) {
  error_context().item_name = std::string(textio::trim_right(name.substr(0, 180)));
}

std::string element_line(std::int32_t number, std::string_view text) {
  return error_context().item_context + textio::I(number, 8) + "  " + std::string(text);
}

std::string numbered_line(std::int32_t number, std::string_view text) {
  return error_context().item_context + textio::I(number, 3, 3) + "  " + std::string(text);
}

void stop_with(int label_code, std::string_view line, int stop_code) {
  console_line(Label_Line(label_code));
  console_line(line);
  Error_Stop(stop_code);
  End_Process(Exit_Status_For(stop_code));  // Error_Stop returns only for counted codes
}

void counted_error_34(std::string_view line) {
  console_line(Label_Line(2));
  console_line(line);
  Error_Stop(34);
}

void read_failure_33(std::string_view item_line) { stop_with(1, item_line, 33); }

void bad_leading_integer(std::string_view item) {
  auto& context = error_context();
  if (context.io_status == 0) context.io_status = textio::kIoBadValue;
  current_file().check(item, "a text that begins with the component's number");
  End_Process(Exit_Status_For(38));
}

}  // namespace solver::element_input
