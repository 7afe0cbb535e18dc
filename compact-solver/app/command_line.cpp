#include "app/command_line.hpp"

#include <cmath>
#include <string_view>

#include "core/tessar_error.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/free_form_reader.hpp"

namespace tessar {
namespace {

constexpr std::size_t kArgLength = 255;

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The option's value: the rest of the argument up to its last non-blank character.
std::string value_after(std::string_view arg, std::string_view option) {
  return std::string(textio::trim_right(arg.substr(option.size())));
}

// Reads the first value of the text in free form; returns the read status.
int read_number(const std::string& text, float& value) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return textio::kIoEndOfFile;
  const auto end = text.find_first_of(" \t,", first);
  double parsed = 0.0;
  if (!textio::FreeFormReader::parse_real(std::string_view(text).substr(first, end == std::string::npos ? end : end - first),
                                          parsed) ||
      !std::isfinite(static_cast<float>(parsed)))
    return textio::kIoBadValue;
  value = static_cast<float>(parsed);
  return textio::kIoOk;
}

}  // namespace

ParsedCommandLine Parse_Args(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  Options& o = parsed.options;
  auto fail = [&](int code, int io_status = 0) {
    if (parsed.error_code != 0) return;
    parsed.error_code = code;
    parsed.io_status = io_status;
  };
  auto number = [&](std::string_view arg, std::string_view option, float& target) {
    const int status = read_number(value_after(arg, option), target);
    if (status != textio::kIoOk) fail(kErrFile, status);
  };
  for (const std::string& full : args) {
    const std::string_view arg = std::string_view(full).substr(0, kArgLength);
    if (arg == "-v") {
      o.Verbosity = 1;
    } else if (arg == "-va") {
      o.Verbosity = 2;
    } else if (starts_with(arg, "-inp:")) {
      o.InputName = value_after(arg, "-inp:");
    } else if (starts_with(arg, "-out:")) {
      o.OutputName = value_after(arg, "-out:");
    } else if (starts_with(arg, "-mkl")) {
      fail(kErrMkl);
    } else if (starts_with(arg, "-iccg")) {
      o.SolverMethod = 2;
    } else if (starts_with(arg, "-rx:") || starts_with(arg, "-ry:") || starts_with(arg, "-rz:")) {
      const std::size_t d = static_cast<std::size_t>(arg[2] - 'x');
      float factor = o.RefineFactor[d];
      number(arg, "-rx:", factor);
      // The target cell size divides by the factor.
      if (!(factor > 0.0f)) fail(kErrFile, textio::kIoBadValue);
      o.RefineFactor[d] = factor;
    } else if (starts_with(arg, "-qtop:")) {
      o.FixedCases = false;
      number(arg, "-qtop:", o.QTop);
    } else if (starts_with(arg, "-qbot:")) {
      o.FixedCases = false;
      o.FlowOnTop = false;
      number(arg, "-qbot:", o.QBot);
    } else if (starts_with(arg, "-sr")) {
      o.SideFilm = true;
    }
  }
  // A percentage of 0 or 100 leaves one face of the pair without heat flow, and its resistance
  // would divide by zero.
  if (!o.FixedCases) {
    if (o.FlowOnTop && !(o.QTop > 0.0f && o.QTop < 100.0f)) fail(kErrTopPercent);
    if (!o.FlowOnTop && !(o.QBot > 0.0f && o.QBot < 100.0f)) fail(kErrBottomPercent);
  }
  if (o.FlowOnTop)
    o.QTop = -0.01f * o.QTop;
  else
    o.QBot = -0.01f * o.QBot;
  return parsed;
}

}  // namespace tessar
