#include "element-input/element_file.hpp"

#include <cctype>

#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"

namespace solver::element_input {
namespace {

// One (I8) field: an empty field is 0. Blanks may stand around the number but not inside it:
// "1 0" is two values written free-form (another record's layout), not the number 10.
bool parse_i8_field(std::string_view field, std::int32_t& value) {
  const auto begin = field.find_first_not_of(" \t");
  if (begin == std::string_view::npos) {
    value = 0;
    return true;
  }
  const auto end = field.find_last_not_of(" \t");
  return textio::FreeFormReader::parse_int(field.substr(begin, end - begin + 1), value);
}

}  // namespace

void ElementFile::check(std::string_view item, std::string_view expected) {
  if (error_context().io_status == 0) return;
  std::string detail = "  Expected " + std::string(expected);
  if (error_context().io_status == textio::kIoEndOfFile)
    detail += "; the file ends after line " + std::to_string(in_.line_number());
  else
    detail += "; line " + std::to_string(in_.line_number()) + " reads: \"" + in_.last_line() + "\"";
  Check_InputItem(item, detail);
}

int ElementFile::store(int status) {
  error_context().io_status = status;
  return status;
}

int ElementFile::try_read_int(std::int32_t& value) { return store(in_.read(value)); }
int ElementFile::try_read_real(double& value) { return store(in_.read(value)); }
int ElementFile::try_read_line(std::string& line) { return store(in_.read_line(line)); }

std::int32_t ElementFile::read_int(std::string_view item) {
  std::int32_t value = 0;
  try_read_int(value);
  check(item, "an integer");
  return value;
}

double ElementFile::read_real(std::string_view item) {
  double value = 0;
  try_read_real(value);
  check(item, "a number");
  return value;
}

bool ElementFile::read_logical(std::string_view item) {
  bool value = false;
  store(in_.read(value));
  check(item, "T or F");
  return value;
}

std::string ElementFile::read_word(std::string_view item, std::size_t width) {
  std::string word;
  store(in_.read(word));
  check(item, "a word");
  return textio::fixed_width(word, width);
}

std::string ElementFile::read_text(std::string_view item, std::size_t width) {
  std::string line;
  try_read_line(line);
  check(item, "a line of text");
  return textio::fixed_width(line, width);
}

std::string ElementFile::read_text_after_first(std::string_view item, std::size_t width) {
  std::string line;
  try_read_line(line);
  check(item, "a line of text");
  return textio::fixed_width(line.size() > 1 ? std::string_view(line).substr(1) : std::string_view(), width);
}

int parse_2i8(std::string_view line, std::int32_t& first, std::int32_t& second) {
  const auto field = [&](std::size_t begin) {
    return begin < line.size() ? line.substr(begin, 8) : std::string_view();
  };
  if (!parse_i8_field(field(0), first)) return textio::kIoBadValue;
  if (!parse_i8_field(field(8), second)) return textio::kIoBadValue;
  return textio::kIoOk;
}

IndexBox ElementFile::read_box(std::string_view item) {
  IndexBox box{};
  int status = textio::kIoOk;
  for (int pair = 0; pair < 3 && status == textio::kIoOk; ++pair) {
    std::string line;
    status = in_.read_line(line);
    if (status == textio::kIoOk) status = parse_2i8(line, box[2 * pair], box[2 * pair + 1]);
  }
  store(status);
  check(item, "two integers in columns 1-8 and 9-16 on each of three lines");
  return box;
}

IndexBox ElementFile::read_box_free(std::string_view item) {
  IndexBox box{};
  int status = textio::kIoOk;
  for (int pair = 0; pair < 3 && status == textio::kIoOk; ++pair)
    status = in_.read_values(box[2 * pair], box[2 * pair + 1]);
  store(status);
  check(item, "two integers on each of three lines");
  return box;
}

void ElementFile::skip_comments() {
  error_context().stop_on_io_error = true;
  store(in_.skip_comment_lines());
  Check_IOStat(1);
}

void ElementFile::skip_line() {
  std::string line;
  store(in_.read_line(line));
  Check_IOStat(1);
}

bool leading_integer(std::string_view text, std::int32_t& value) {
  std::size_t begin = 0;
  while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  std::size_t end = begin;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != ',' && text[end] != '/') ++end;
  return textio::FreeFormReader::parse_int(text.substr(begin, end - begin), value);
}

}  // namespace solver::element_input
