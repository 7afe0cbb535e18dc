// One line of a file read field by field: a cursor over its bytes.
#pragma once

#include <string_view>

namespace crestle {

class LineStream {
 public:
  explicit LineStream(std::string_view line) : line_(line) {}
  bool AtEnd() const { return pos_ >= line_.size(); }
  char Peek() const { return line_[pos_]; }
  char Get() { return line_[pos_++]; }
  void Skip() {
    if (!AtEnd()) ++pos_;
  }
  std::string_view Rest() const { return line_.substr(pos_); }
  void Advance(std::size_t count) { pos_ += count; }
  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++pos_;
  }
  // Consumes characters up to the next blank, tab or the end of the line.
  void SkipToken() {
    while (!AtEnd() && Peek() != ' ' && Peek() != '\t') ++pos_;
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

}  // namespace crestle
