// The solver's standard output. Everything the solver prints goes through console(), so
// in-process tests can capture it; the program leaves it on std::cout.
#pragma once

#include <ostream>
#include <string_view>

namespace solver {

std::ostream& console();
// Redirects the console (nullptr restores std::cout). For tests and embedding only.
void set_console(std::ostream* stream);
// Writes one line (the text followed by a line end).
void console_line(std::string_view text);

// Restores the previous console when it goes out of scope.
class ConsoleRedirect {
 public:
  explicit ConsoleRedirect(std::ostream& stream);
  ~ConsoleRedirect();
  ConsoleRedirect(const ConsoleRedirect&) = delete;
  ConsoleRedirect& operator=(const ConsoleRedirect&) = delete;

 private:
  std::ostream* previous_;
};

}  // namespace solver
