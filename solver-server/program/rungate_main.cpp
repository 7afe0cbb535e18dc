// rungate: the solver server. Runs the modeller's solver tasks, one at a time, for clients that
// prove they hold its key; ends on SIGINT or SIGTERM, ending a running task with it.
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/remote/key_proof.hpp"
#include "solver-server/gate/options.hpp"
#include "solver-server/gate/server.hpp"

namespace {

gate::Server* running_server = nullptr;

void OnSignal(int) {
  if (running_server) running_server->Stop();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "rungate: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty() || arguments[0] == "--help") {
    std::fprintf(arguments.empty() ? stderr : stdout, "rungate %s\n%s", SUITE_VERSION_TEXT, gate::kGateUsage);
    return arguments.empty() ? 2 : 0;
  }
  if (arguments[0] == "--version") {
    std::printf("rungate %s\n", SUITE_VERSION_TEXT);
    return 0;
  }
  std::string error;
  const auto options = gate::ParseGateOptions(arguments, error);
  if (!options) return Fail(error + "\n" + gate::kGateUsage);
  if (!options->new_key_file.empty()) {
    if (!platform::remote::WriteNewKeyFile(options->new_key_file, error)) return Fail(error);
    std::printf("rungate: a new key is in %s\n", options->new_key_file.c_str());
    return 0;
  }
  platform::remote::Key key{};
  if (!platform::remote::ReadKeyFile(options->key_file, key, error)) return Fail(error);

  gate::Server server(*options, key, [](const std::string& line) {
    std::fprintf(stderr, "rungate: %s\n", line.c_str());
  });
  if (!server.Listen(error)) return Fail(error);
  if (!options->port_file.empty()) {
    const std::string temporary = options->port_file + ".part";
    std::ofstream(temporary) << server.Port() << "\n";
    if (std::rename(temporary.c_str(), options->port_file.c_str()) != 0)
      return Fail("cannot write the port file " + options->port_file);
  }
  std::printf("rungate listening on %s:%d\n", options->listen_address.c_str(), server.Port());
  std::fflush(stdout);

  running_server = &server;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  server.Serve();
  running_server = nullptr;
  return 0;
}
