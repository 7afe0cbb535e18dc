#include "platform/http/http_get.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>

namespace platform::http {
namespace {

constexpr std::size_t kMaxUrl = 2048;
constexpr std::size_t kMaxHeaders = 16 * 1024;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, at least 0.
int Left(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(std::min<long long>(left, 1 << 30)) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int r = ::poll(&p, 1, Left(deadline));
    if (r > 0) return true;
    if (r == 0 || errno != EINTR) return false;
  }
}

// A connected non-blocking socket to one of the host's addresses, or -1.
int Connect(const Url& url, Clock::time_point deadline, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(url.port);
  if (const int r = ::getaddrinfo(url.host.c_str(), port.c_str(), &hints, &found); r != 0) {
    error = "unknown host " + url.host + " (" + ::gai_strerror(r) + ")";
    return -1;
  }
  int connected = -1;
  error = "no connection to " + url.host + ":" + port;
  for (addrinfo* a = found; a != nullptr && connected < 0; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      connected = fd;
      break;
    }
    int err = errno;
    if (err == EINPROGRESS && WaitFor(fd, POLLOUT, deadline)) {
      socklen_t len = sizeof err;
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) {
        connected = fd;
        break;
      }
    }
    if (Left(deadline) == 0) error = "timed out connecting to " + url.host + ":" + port;
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return connected;
}

}  // namespace

std::optional<Url> ParseHttpUrl(std::string_view text) {
  constexpr std::string_view kScheme = "http://";
  if (text.size() > kMaxUrl || !StartsWithNoCase(text, kScheme)) return std::nullopt;
  for (char c : text)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return std::nullopt;
  text.remove_prefix(kScheme.size());
  const std::size_t slash = text.find_first_of("/?#");
  std::string_view authority = text.substr(0, slash);
  Url url;
  if (slash != std::string_view::npos) {
    std::string_view rest = text.substr(slash);
    rest = rest.substr(0, rest.find('#'));
    url.target = rest.empty() || rest[0] != '/' ? "/" + std::string(rest) : std::string(rest);
  }
  if (authority.empty() || authority.find('@') != std::string_view::npos ||
      authority.find_first_of("[]") != std::string_view::npos)
    return std::nullopt;
  if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    const std::string_view digits = authority.substr(colon + 1);
    unsigned port = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || port == 0 || port > 65535)
      return std::nullopt;
    url.port = static_cast<std::uint16_t>(port);
    authority = authority.substr(0, colon);
  }
  if (authority.empty()) return std::nullopt;
  url.host = std::string(authority);
  return url;
}

std::optional<Response> ParseResponse(std::string_view bytes, std::size_t max_body, std::string& error) {
  std::size_t end = bytes.substr(0, kMaxHeaders + 4).find("\r\n\r\n");
  std::size_t skip = 4;
  if (end == std::string_view::npos) {
    end = bytes.substr(0, kMaxHeaders + 2).find("\n\n");
    skip = 2;
  }
  if (end == std::string_view::npos) {
    error = bytes.size() > kMaxHeaders ? "headers too long" : "an incomplete answer";
    return std::nullopt;
  }
  std::string_view head = bytes.substr(0, end);
  std::string_view body = bytes.substr(end + skip);
  const std::string_view status_line = Trim(head.substr(0, head.find('\n')));
  Response response;
  // "HTTP/1.x NNN reason"
  if (!StartsWithNoCase(status_line, "HTTP/1.") || status_line.size() < 12 || status_line[8] != ' ' ||
      (status_line.size() > 12 && status_line[12] != ' ')) {
    error = "no status line";
    return std::nullopt;
  }
  const std::string_view code = status_line.substr(9, 3);
  const auto [code_end, code_ec] = std::from_chars(code.data(), code.data() + 3, response.status);
  if (code_ec != std::errc() || code_end != code.data() + 3 || response.status < 100) {
    error = "no status line";
    return std::nullopt;
  }
  std::optional<std::size_t> length;
  for (std::size_t at = head.find('\n'); at != std::string_view::npos;) {
    const std::size_t next = head.find('\n', at + 1);
    const std::string_view line = Trim(head.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
    at = next;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name = Lower(Trim(line.substr(0, colon)));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (name == "transfer-encoding" && Lower(value) != "identity") {
      error = "a " + std::string(value) + " body";
      return std::nullopt;
    }
    if (name == "content-length") {
      std::size_t n = 0;
      const auto [v_end, v_ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (value.empty() || v_ec != std::errc() || v_end != value.data() + value.size() || (length && *length != n)) {
        error = "a bad length";
        return std::nullopt;
      }
      length = n;
    }
  }
  if (length) {
    if (*length > max_body) {
      error = "an answer of " + std::to_string(*length) + " bytes";
      return std::nullopt;
    }
    if (body.size() < *length) {
      error = "a short answer";
      return std::nullopt;
    }
    body = body.substr(0, *length);
  }
  if (body.size() > max_body) {
    error = "an answer over " + std::to_string(max_body) + " bytes";
    return std::nullopt;
  }
  response.body = std::string(body);
  return response;
}

Result Get(std::string_view address, const Limits& limits) {
  Result result;
  if (StartsWithNoCase(address, "https://")) {
    result.error = "https addresses need TLS, which this build has not";
    return result;
  }
  const std::optional<Url> url = ParseHttpUrl(address);
  if (!url) {
    result.error = "not an http address: " + std::string(address.substr(0, 200));
    return result;
  }
  const Clock::time_point deadline = Clock::now() + limits.timeout;
  const Socket socket(Connect(*url, deadline, result.error));
  if (socket.fd() < 0) return result;

  const std::string host = url->port == 80 ? url->host : url->host + ":" + std::to_string(url->port);
  const std::string request = "GET " + url->target + " HTTP/1.0\r\nHost: " + host +
                              "\r\nUser-Agent: Boardwise\r\nAccept: text/plain\r\nConnection: close\r\n\r\n";
  for (std::size_t sent = 0; sent < request.size();) {
    if (!WaitFor(socket.fd(), POLLOUT, deadline)) {
      result.error = "timed out sending to " + host;
      return result;
    }
    const ssize_t n = ::send(socket.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      result.error = "the connection to " + host + " broke";
      return result;
    }
    sent += static_cast<std::size_t>(n);
  }

  // Read to the server's close, never more than the headers and the largest body allowed.
  const std::size_t most = kMaxHeaders + 4 + limits.max_body;
  std::string bytes;
  char chunk[8192];
  for (;;) {
    if (!WaitFor(socket.fd(), POLLIN, deadline)) {
      result.error = "no whole answer from " + host + " in " + std::to_string(limits.timeout.count()) + " ms";
      return result;
    }
    const ssize_t n = ::recv(socket.fd(), chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) {
      result.error = "the connection to " + host + " broke";
      return result;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > most) {
      result.error = "an answer over " + std::to_string(limits.max_body) + " bytes from " + host;
      return result;
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  std::optional<Response> response = ParseResponse(bytes, limits.max_body, result.error);
  if (!response) {
    result.error = host + " sent " + result.error;
    return result;
  }
  if (response->status != 200) {
    result.error = host + " answered with status " + std::to_string(response->status);
    return result;
  }
  result.response = std::move(response);
  return result;
}

}  // namespace platform::http
