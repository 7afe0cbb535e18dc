// What the modeller's side reads from a solver server: any bytes as the answers to one task's
// requests, in the order the modeller makes them. Every answer is checked before use: a
// download is written only at its announced size and within the limit.
#include "fuzz_harness.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/remote/client.hpp"

namespace fuzz::remote_answers {

int Read(const std::uint8_t* data, std::size_t size) {
  using namespace platform::remote;
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
  // The answers wait in the socket; our requests are never read. Large inputs are cut to what the
  // socket holds without a reader.
  std::size_t sent = 0;
  while (sent < size) {
    const ssize_t n = ::send(fds[1], data + sent, size - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(fds[1], SHUT_WR);
  ClientLimits limits;
  limits.answer = std::chrono::milliseconds(200);
  limits.max_download_bytes = 1 << 20;
  auto client = Client::OverOpenedSocket(fds[0], limits);
  const TempInputFile download(AsBytes(data, 0), ".out");
  std::string name;
  bool busy = false, exists = false;
  client->GetName(name);
  client->IsBusy(busy);
  client->Acquire();
  client->RunTask();
  client->WaitEvent(std::chrono::milliseconds(0));
  std::filesystem::remove(download.path());
  if (client->GetFile("output.dat", download.path().string(), exists) && exists &&
      std::filesystem::file_size(download.path()) > limits.max_download_bytes) {
    std::fprintf(stderr, "remote answers: a download over the limit was written\n");
    std::abort();
  }
  client->Stop();
  client->EndTask();
  if (name.size() > kMaxTextLength) {
    std::fprintf(stderr, "remote answers: a name over the limit was taken\n");
    std::abort();
  }
  ::close(fds[1]);
  return 0;
}

}  // namespace fuzz::remote_answers
