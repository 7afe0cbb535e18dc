#pragma once
// A small HTTP/1.0 GET over a socket: plain "http://" addresses only (this build has no TLS
// library), every answer bounded in size and time. What it reads is text for the caller to
// parse; nothing of it is ever run.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::http {

struct Url {
  std::string host;
  std::uint16_t port = 80;
  std::string target = "/";  // path and query as sent
};

// "http://host[:port][/path]"; nothing for any other scheme, a user part, a bad port or a
// control character or blank anywhere.
std::optional<Url> ParseHttpUrl(std::string_view text);

struct Limits {
  std::size_t max_body = 64 * 1024;
  std::chrono::milliseconds timeout{5000};  // for the whole request: connect, send and read
};

struct Response {
  int status = 0;
  std::string body;
};

// A whole response as the server sent it before closing: the status line, headers of at most
// 16 KiB, and the body (as long as its Content-Length when given). Nothing, with `error` set,
// for anything else: no status line, a body over `max_body`, a chunked body, a short one.
std::optional<Response> ParseResponse(std::string_view bytes, std::size_t max_body, std::string& error);

struct Result {
  std::optional<Response> response;  // set when a well-formed answer with status 200 came
  std::string error;                 // why not, for the log
};

// Sends "GET" and waits for the whole answer within the limits. Blocks the calling thread (at
// most about the timeout once the host name is resolved): call it off the window's thread.
Result Get(std::string_view url, const Limits& limits = {});

}  // namespace platform::http
