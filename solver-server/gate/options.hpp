// What `rungate` is told on its command line, checked before anything is started.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver-server/gate/connection_limits.hpp"

namespace gate {

struct GateOptions {
  std::string new_key_file;  // --new-key: write a key and end
  std::string key_file;
  std::string tasks;   // the folder the task folders are made in
  std::string solver;  // the program a task runs
  std::string listen_address = "127.0.0.1";
  int port = 47010;
  std::string name;  // what GetName answers; the computer's name unless given
  std::string port_file;
  // Greeting to proof: long enough for a client on the network, short enough that openings
  // left hanging free their places soon.
  std::chrono::milliseconds proof_time{2000};
  std::chrono::milliseconds idle_time{60000};   // without a request while no task runs
  std::uint64_t max_file_bytes = std::uint64_t(16) << 30;
  ConnectionCaps caps;
};

// The options of the arguments (without the program name), or nothing with the reason.
std::optional<GateOptions> ParseGateOptions(const std::vector<std::string>& arguments, std::string& error);

inline constexpr const char* kGateUsage =
    "usage: rungate --key FILE --tasks DIR --solver PATH [--listen ADDR:PORT] [--name TEXT] [--port-file FILE]\n"
    "               [--proof-seconds 1|2] [--idle-seconds N]\n"
    "       rungate --new-key FILE\n";

}  // namespace gate
