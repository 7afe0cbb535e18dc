#include "modeller/imports/board-drawing/dxf_groups.hpp"
#include "common/text/text_helpers.hpp"

#include <charconv>
#include <cmath>

namespace modeller {
namespace {

std::string Trimmed(const std::string& s) { return common::Trimmed(s, " \t\r\n"); }

}  // namespace

bool DxfGroupReader::ReadLine(std::string& text) {
  text.clear();
  int c = 0;
  while ((c = in_.get()) != std::char_traits<char>::eof() && c != '\n') {
    if (text.size() >= kMaxWord) {
      error_ = "line " + std::to_string(line_ + 1) + " is longer than " + std::to_string(kMaxWord) + " characters";
      return false;
    }
    text.push_back(static_cast<char>(c));
  }
  if (c == std::char_traits<char>::eof() && text.empty()) return false;
  ++line_;
  return true;
}

bool DxfGroupReader::Next(DxfGroup& group) {
  error_.clear();
  std::string code;
  if (!ReadLine(code)) return false;
  if (!DxfInteger(Trimmed(code), group.code)) {
    error_ = "bad group code at line " + std::to_string(line_);
    return false;
  }
  std::string value;
  if (!ReadLine(value)) {
    if (error_.empty()) error_ = "group " + std::to_string(group.code) + " without a value at line " + std::to_string(line_);
    return false;
  }
  group.value = Trimmed(value);
  return true;
}

bool DxfNumber(const std::string& value, double& out) {
  // Not strtod: the window toolkit may have set a locale with a decimal comma.
  const char* begin = value.data();
  const char* end = begin + value.size();
  if (begin != end && *begin == '+') ++begin;
  double v = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, v);
  if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool DxfInteger(const std::string& value, int& out) {
  const char* begin = value.data();
  const char* end = begin + value.size();
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && begin != end;
}

}  // namespace modeller
