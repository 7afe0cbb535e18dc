// Run by hand (SUITE_BUILD_BENCH): a 200 MB run folder's file sent to a server of this process
// over the loopback and fetched back, against a plain copy of the file; and a search over 64
// hosts of which none answers (each takes the connection and never greets).
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/remote/client.hpp"
#include "solver-server/gate/server.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

static double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

int main() {
  const fs::path root = fs::temp_directory_path() / ("transfer-bench-" + std::to_string(::getpid()));
  fs::create_directories(root / "tasks");
  const std::size_t bytes = std::size_t(200) << 20;
  {
    std::ofstream out(root / "big.dat", std::ios::binary);
    std::vector<char> piece(1 << 20);
    for (std::size_t k = 0; k < piece.size(); ++k) piece[k] = static_cast<char>(k * 131);
    for (std::size_t k = 0; k < bytes / piece.size(); ++k) out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  }
  auto start = Clock::now();
  fs::copy_file(root / "big.dat", root / "copy.dat");
  const double copy = Seconds(start);

  platform::remote::Key key{};
  key.fill(7);
  gate::GateOptions options;
  options.tasks = (root / "tasks").string();
  options.solver = "/bin/true";
  options.port = 0;
  options.max_file_bytes = std::uint64_t(1) << 32;
  gate::Server server(options, key, [](const std::string&) {});
  std::string error;
  if (!server.Listen(error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
  std::thread serving([&] { server.Serve(); });
  auto client = platform::remote::Client::Connect({"127.0.0.1", server.Port()}, key, {}, error);
  if (!client || !client->Acquire()) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
  start = Clock::now();
  const bool sent = client->PutFile("big.dat", (root / "big.dat").string());
  const double up = Seconds(start);
  bool exists = false;
  start = Clock::now();
  const bool fetched = client->GetFile("big.dat", (root / "back.dat").string(), exists);
  const double down = Seconds(start);
  client->EndTask();
  client.reset();
  server.Stop();
  serving.join();
  const double mb = static_cast<double>(bytes) / (1 << 20);
  std::printf("200 MB: plain copy %.0f MB/s, upload %.0f MB/s%s, download %.0f MB/s%s\n", mb / copy, mb / up,
              sent ? "" : " (failed)", mb / down, fetched && exists ? "" : " (failed)");

  // 64 silent hosts: listeners that take connections into their backlog and never greet.
  std::vector<int> silent;
  std::vector<int> ports;
  for (int k = 0; k < 64; ++k) {
    int port = 0;
    silent.push_back(platform::remote::ListenTcp("127.0.0.1", 0, port, error));
    ports.push_back(port);
  }
  start = Clock::now();
  std::vector<std::thread> probes;
  for (int port : ports)
    probes.emplace_back([&, port] {
      std::string why;
      platform::remote::Client::Connect({"127.0.0.1", port}, key, {}, why);
    });
  for (std::thread& t : probes) t.join();
  std::printf("a search over 64 silent hosts: %.2f s\n", Seconds(start));
  for (int fd : silent) ::close(fd);
  fs::remove_all(root);
  return 0;
}
