// Value-by-value reading of the solver's text inputs (grid, task, elements, hybrid cells):
// a read takes the values it asks for from the next lines, with blanks, commas and line ends
// as separators, and ignores the rest of the line that held the last of them. Every read
// returns an I/O status in the run time's convention (0 success, -1 end of file, > 0 an
// unreadable value), which callers store in the error context before checking it.
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace textio {

enum IoStatus : int {
  kIoOk = 0,
  kIoEndOfFile = -1,
  kIoFileNotFound = 29,
  kIoBadValue = 59,
};

// One input channel over a text file or stream; strips a trailing carriage return from each line.
class FreeFormReader {
 public:
  explicit FreeFormReader(std::istream& in);
  // Opens a file; status() tells whether it opened (kIoFileNotFound otherwise).
  explicit FreeFormReader(const std::string& path);

  int open_status() const { return open_status_; }
  // The system's reason when the file did not open (0 when it did, or when none was given).
  int open_errno() const { return open_errno_; }
  bool is_open() const { return open_status_ == kIoOk; }
  // Number of the line read last (1-based; 0 before the first read).
  long line_number() const { return line_number_; }
  // The text of that line (empty before the first read), for messages that quote it.
  const std::string& last_line() const { return last_line_; }

  // Next whole line as text (Fortran's '(A)' read). Returns -1 at the end of the file.
  int read_line(std::string& line);
  // Skips the lines whose first character is '#' (only where a format allows comments).
  int skip_comment_lines();
  // Returns the next line without consuming it (-1 at the end).
  int peek_line(std::string& line);

  // List-directed reads: the values in order, continuing over following lines while more are
  // needed; the rest of the last line is dropped. A field left empty between commas keeps
  // the destination unchanged, as the run time does.
  int read(std::int32_t& value);
  int read(double& value);
  int read(float& value);
  int read(bool& value);  // T or F, optional leading dot, case-insensitive.
  int read(std::string& word);  // one unquoted or quoted word
  template <typename... T>
  int read_values(T&... values) {
    begin_record();
    int status = kIoOk;
    ((status == kIoOk ? status = next_value(values) : status), ...);
    end_record();
    return status;
  }
  // Reads `count` reals of one record one by one, handing each to `each(index, value)`, so a
  // count taken from a file never sizes a buffer before its values have been read.
  template <typename Each>
  int read_each(std::size_t count, Each&& each) {
    begin_record();
    int status = kIoOk;
    for (std::size_t n = 0; n < count && status == kIoOk; ++n) {
      double value = 0.0;
      status = next_value(value);
      if (status == kIoOk) each(n, value);
    }
    end_record();
    return status;
  }
  // Reads n values of one kind from one record (continuing over lines while needed).
  int read_array(std::vector<double>& values, std::size_t count);
  int read_array(std::vector<std::int32_t>& values, std::size_t count);

  // Conversion rules shared with callers that split lines themselves.
  static bool parse_int(std::string_view token, std::int32_t& value);
  static bool parse_real(std::string_view token, double& value);
  static bool parse_logical(std::string_view token, bool& value);

 private:
  void begin_record();
  void end_record();
  // Next token of the current record; fetches further lines when the record is used up.
  // Returns kIoOk with `null_value` set for an empty field between commas.
  int next_token(std::string& token, bool& null_value);
  int next_value(std::int32_t& value);
  int next_value(double& value);
  int next_value(float& value);
  int next_value(bool& value);
  int next_value(std::string& value);
  // The next value converted by `parse`; an empty field leaves `value` unchanged.
  template <typename T>
  int next_parsed(T& value, bool (*parse)(std::string_view, T&));
  template <typename T>
  int read_array_of(std::vector<T>& values, std::size_t count);
  int fetch_line(std::string& line);

  std::unique_ptr<std::ifstream> owned_;
  std::istream* in_;
  int open_status_ = kIoOk;
  int open_errno_ = 0;
  long line_number_ = 0;
  std::string last_line_;
  bool has_peeked_ = false;
  std::string peeked_;
  std::string current_;
  std::size_t pos_ = 0;
  bool in_record_ = false;
  bool line_loaded_ = false;
};

}  // namespace textio
