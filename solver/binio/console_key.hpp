// Non-blocking console key poll of the user-break test: the next key waiting on the
// controlling terminal (never standard input, which carries the run-file list), or 0.
#pragma once

#include <cstdint>
#include <functional>

namespace solver {

// Code of the next waiting key (taken, without echo), or 0 at once when none is waiting,
// when the process has no controlling terminal, or when it runs in the background.
std::int32_t console_key();

// Same poll on an already open terminal descriptor (the pseudo-terminal of the tests).
std::int32_t console_key_from(int fd);

// Replaces the key source (tests); an empty function restores the terminal poll.
void set_console_key_source(std::function<std::int32_t()> source);

}  // namespace solver
