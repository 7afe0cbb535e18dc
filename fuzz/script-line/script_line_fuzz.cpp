// The scripted run's lines (`boardwise c FILE`): any line is a blank or comment line, a command
// with its arguments, or refused with a reason; never both, and never a command without a name.
#include "fuzz_harness.hpp"

#include <string>

#include "modeller/app/script_run.hpp"

namespace fuzz::script_line {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int number = 0;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string error;
    const auto command = modeller::ParseScriptLine(text.substr(start, end - start), ++number, error);
    if (command && !error.empty()) __builtin_trap();
    if (command && (command->name.empty() || command->line != number)) __builtin_trap();
    // The arguments are the line's own words: together never longer than the line.
    std::size_t words = command ? command->name.size() : 0;
    if (command)
      for (const std::string& arg : command->args) words += arg.size();
    if (words > end - start) __builtin_trap();
    start = end + 1;
  }
  return 0;
}

}  // namespace fuzz::script_line
