#include "modeller/studies/objective_file.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace modeller {

namespace {

// One line of the text at `at`, without its end (LF or CR LF); false at the end of the text.
bool NextObjectiveLine(std::string_view text, std::size_t& at, std::string_view& line) {
  if (at >= text.size()) return false;
  const std::size_t end = text.find('\n', at);
  line = text.substr(at, (end == std::string_view::npos ? text.size() : end) - at);
  at = end == std::string_view::npos ? text.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

std::string_view TrimmedField(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool ObjectiveInteger(std::string_view s, std::int64_t& out) {
  s = TrimmedField(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// "3.00120E+02", or the solver's form of a three-digit exponent without its letter
// ("1.79769+308").
bool ObjectiveReal(std::string_view s, double& out) {
  s = TrimmedField(s);
  std::string text(s);
  const std::size_t sign = text.find_last_of("+-");
  if (sign != std::string::npos && sign > 0 && std::isdigit(static_cast<unsigned char>(text[sign - 1])) != 0)
    text.insert(sign, "E");
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

ObjectiveResults ObjectiveRefused(std::string why) {
  ObjectiveResults r;
  r.error = std::move(why);
  return r;
}

}  // namespace

std::string FormatObjectiveRequest(const std::vector<ObjectiveRequestLine>& lines, std::int32_t case_index) {
  char head[64];
  std::snprintf(head, sizeof head, "%5d                  %s\n", static_cast<int>(lines.size()), "Number OF");
  std::string out = head;
  for (const ObjectiveRequestLine& line : lines) out += std::to_string(line.function) + " " + line.path + "\n";
  std::snprintf(head, sizeof head, "%5d                  %s\n", static_cast<int>(case_index), "Number Case");
  return out + head;
}

ObjectiveResults ParseObjectiveResults(std::string_view text, std::size_t expected, std::int32_t case_index) {
  if (text.size() > kMaxObjectiveFileBytes) return ObjectiveRefused("the answer is too large");
  std::size_t at = 0;
  std::string_view line;
  std::int64_t n = 0;
  if (!NextObjectiveLine(text, at, line) || !ObjectiveInteger(line, n)) return ObjectiveRefused("no count of values");
  // The request's count, not the file's, sizes everything.
  if (n < 0 || static_cast<std::uint64_t>(n) != expected)
    return ObjectiveRefused("the answer holds " + std::to_string(n) + " values for " + std::to_string(expected) + " asked");
  ObjectiveResults r;
  r.values.reserve(expected);
  for (std::size_t i = 0; i < expected; ++i) {
    if (!NextObjectiveLine(text, at, line)) return ObjectiveRefused("value " + std::to_string(i + 1) + " is missing");
    const std::string_view body = TrimmedField(line);
    const std::size_t gap = body.find_first_of(" \t");
    std::int64_t id = 0;
    double value = 0;
    if (gap == std::string_view::npos || !ObjectiveInteger(body.substr(0, gap), id) || !ObjectiveReal(body.substr(gap), value))
      return ObjectiveRefused("line " + std::to_string(i + 2) + " is no id and value");
    // The solver writes single precision; a value beyond it (its "no value" mark) is none.
    const float single = static_cast<float>(value);
    if (!std::isfinite(single)) return ObjectiveRefused("value " + std::to_string(i + 1) + " is not a number the solver found");
    r.values.push_back(static_cast<double>(single));
  }
  std::int64_t index = 0;
  if (!NextObjectiveLine(text, at, line) || !ObjectiveInteger(line, index)) return ObjectiveRefused("no case line");
  if (index != case_index) return ObjectiveRefused("the answer is for case " + std::to_string(index));
  r.ok = true;
  return r;
}

ObjectiveResults ReadObjectiveResults(const std::string& path, std::size_t expected, std::int32_t case_index) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ObjectiveRefused("unable to read " + path);
  std::string text;
  text.resize(kMaxObjectiveFileBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return ParseObjectiveResults(text, expected, case_index);
}

}  // namespace modeller
