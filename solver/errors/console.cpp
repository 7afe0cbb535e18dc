#include "console.hpp"

#include <iostream>

namespace solver {
namespace {
std::ostream* current_console = nullptr;
}

std::ostream& console() { return current_console ? *current_console : std::cout; }

void set_console(std::ostream* stream) { current_console = stream; }

void console_line(std::string_view text) { console() << text << '\n'; }

ConsoleRedirect::ConsoleRedirect(std::ostream& stream) : previous_(current_console) { current_console = &stream; }

ConsoleRedirect::~ConsoleRedirect() { current_console = previous_; }

}  // namespace solver
