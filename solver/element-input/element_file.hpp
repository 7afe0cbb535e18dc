// The elements file as the element readers consume it: one READ per item, each followed by
// its item check, in the three reading forms of the file (list-directed values, whole-line
// texts and the fixed-column index boxes of two 8-column integers per line).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "numkit/free_form_reader.hpp"

namespace solver::element_input {

using IndexBox = std::array<std::int32_t, 6>;

class ElementFile {
 public:
  explicit ElementFile(textio::FreeFormReader& in) : in_(in) {}

  textio::FreeFormReader& reader() { return in_; }

  // List-directed item reads: the value from the start of the next line; the status goes to
  // the error context and a failed read stops the run through Check_InputItem(item).
  std::int32_t read_int(std::string_view item);
  double read_real(std::string_view item);
  bool read_logical(std::string_view item);
  // One word, list-directed (a text ends at the first blank or comma).
  std::string read_word(std::string_view item, std::size_t width);
  // The whole next line, blank-padded or cut to `width` characters (an '(A)' read).
  std::string read_text(std::string_view item, std::size_t width);
  // The next line after its first character, blank-padded or cut ('(1X,A)').
  std::string read_text_after_first(std::string_view item, std::size_t width);
  // Six integers with the (2I8) format: three lines of two 8-column fields.
  IndexBox read_box(std::string_view item);
  // Six integers as three list-directed lines of two values each.
  IndexBox read_box_free(std::string_view item);

  // Reads without the item check: the status is returned (and stored in the error context);
  // the callers that report failures their own way use these.
  int try_read_int(std::int32_t& value);
  int try_read_real(double& value);
  int try_read_line(std::string& line);

  // Check_InputItem after a read of the callers' own, with a line saying what the item needed
  // and what the file holds there.
  void check(std::string_view item, std::string_view expected);

  // Skipping steps of the file walk; a failure goes through Check_IOStat with code 1.
  void skip_comments();
  void skip_line();

 private:
  int store(int status);
  textio::FreeFormReader& in_;
};

// The integer at the start of a text, read list-directed (the component number at the start
// of a second name); false when the text does not begin with an integer.
bool leading_integer(std::string_view text, std::int32_t& value);

// Parses one line as (2I8): blanks around a field's number are ignored, a blank field reads as 0,
// blanks between digits are refused.
// Returns 0, or a non-zero status when a field holds anything but an optionally signed integer.
int parse_2i8(std::string_view line, std::int32_t& first, std::int32_t& second);

}  // namespace solver::element_input
