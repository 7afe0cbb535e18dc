// The pairs of a text drawing file: a group code on one line, its value on the next. Shared by
// the drawing reader and the outline extents reader.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace modeller {

struct DxfGroup {
  int code = 0;
  std::string value;  // without surrounding blanks
};

class DxfGroupReader {
 public:
  static constexpr std::size_t kMaxWord = 4096;  // longer lines are no drawing's
  explicit DxfGroupReader(std::istream& in) : in_(in) {}
  // The next pair; false at the end of the input or on a malformed pair (see Error()).
  bool Next(DxfGroup& group);
  // Why the last Next failed; empty at a clean end of the input.
  const std::string& Error() const { return error_; }
  long Line() const { return line_; }

 private:
  bool ReadLine(std::string& text);
  std::istream& in_;
  std::string error_;
  long line_ = 0;
};

// A group's value as a finite number; false when it is none.
bool DxfNumber(const std::string& value, double& out);
bool DxfInteger(const std::string& value, int& out);

}  // namespace modeller
