#include "solver-server/gate/options.hpp"

#include <unistd.h>

#include <charconv>
#include <filesystem>

namespace gate {

namespace {

bool ParseNumber(const std::string& text, long min, long max, long& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

}  // namespace

std::optional<GateOptions> ParseGateOptions(const std::vector<std::string>& arguments, std::string& error) {
  GateOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (i + 1 >= arguments.size()) {
      error = option.rfind("--", 0) == 0 ? option + " needs a value" : "unknown argument " + option;
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    long number = 0;
    if (option == "--new-key") {
      options.new_key_file = value;
    } else if (option == "--key") {
      options.key_file = value;
    } else if (option == "--tasks") {
      options.tasks = value;
    } else if (option == "--solver") {
      options.solver = value;
    } else if (option == "--name") {
      options.name = value;
    } else if (option == "--port-file") {
      options.port_file = value;
    } else if (option == "--listen") {
      const auto colon = value.rfind(':');
      if (colon == std::string::npos || !ParseNumber(value.substr(colon + 1), 0, 65535, number)) {
        error = "--listen takes ADDR:PORT, not " + value;
        return std::nullopt;
      }
      options.listen_address = value.substr(0, colon);
      options.port = static_cast<int>(number);
    } else if (option == "--proof-seconds" || option == "--idle-seconds") {
      const bool proof = option == "--proof-seconds";
      const long most = proof ? 2 : 86400;
      if (!ParseNumber(value, 1, most, number)) {
        error = option + " takes a number of seconds from 1 to " + std::to_string(most) + ", not " + value;
        return std::nullopt;
      }
      (proof ? options.proof_time : options.idle_time) = std::chrono::milliseconds(1000 * number);
    } else {
      error = "unknown option " + option;
      return std::nullopt;
    }
  }
  // Every path as given at the start: nothing later (a task's start in its folder) reads one
  // against another folder.
  for (std::string* path : {&options.new_key_file, &options.key_file, &options.tasks, &options.solver, &options.port_file})
    if (!path->empty()) {
      std::error_code ec;
      const std::filesystem::path whole = std::filesystem::absolute(*path, ec);
      if (ec) {
        error = "cannot make " + *path + " a whole path: " + ec.message();
        return std::nullopt;
      }
      *path = whole.lexically_normal().string();
      while (path->size() > 1 && path->back() == '/') path->pop_back();
    }
  if (!options.new_key_file.empty()) return options;
  for (const auto& [value, what] : {std::pair{&options.key_file, "--key"}, std::pair{&options.tasks, "--tasks"},
                                    std::pair{&options.solver, "--solver"}})
    if (value->empty()) {
      error = std::string(what) + " is needed";
      return std::nullopt;
    }
  std::error_code ec;
  if (!std::filesystem::is_directory(options.tasks, ec)) {
    error = "the task folder " + options.tasks + " does not exist";
    return std::nullopt;
  }
  if (::access(options.solver.c_str(), X_OK) != 0 || std::filesystem::is_directory(options.solver, ec)) {
    error = "the solver " + options.solver + " is not a program this user can run";
    return std::nullopt;
  }
  if (options.name.empty()) {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    options.name = host;
  }
  return options;
}

}  // namespace gate
