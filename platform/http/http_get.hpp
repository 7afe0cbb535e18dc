#pragma once
// HTTP GET over libcurl for the update check: "https://" with the peer's certificate and host
// name verified, plain "http://" only to this machine (loopback), redirects only to https,
// every answer bounded in size and time. What it reads is text for the caller to parse or a
// file it is told to keep; nothing of it is ever run.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::http {

struct Url {
  bool secure = false;  // https
  std::string host;
  std::uint16_t port = 80;
  std::string target = "/";  // path and query as sent
};

// "http[s]://host[:port][/path]"; nothing for any other scheme, a user part (credentials come
// from settings, never from an address), a bad port, or a control character or blank anywhere.
std::optional<Url> ParseUrl(std::string_view text);

// Whether a request may go to `url`: https anywhere, plain http only to a loopback host
// ("localhost", 127.x.x.x), where no one else can listen in. Empty when allowed, else why not.
std::string RefusalOf(std::string_view url);

struct Limits {
  std::size_t max_body = 64 * 1024;
  std::chrono::milliseconds timeout{5000};  // the whole request: connect, send and read
  // Certificates to trust instead of the system's (a test's own authority); empty: the system's.
  std::string ca_file;
};

// User name and password sent with the Basic scheme; only ever over an address RefusalOf allows.
struct Credentials {
  std::string user;
  std::string password;
};

struct Response {
  int status = 0;
  std::string body;
};

struct Result {
  std::optional<Response> response;  // set when a whole answer with status 200 came
  std::string error;                 // why not, for the log (never a password)
};

// Sends "GET" and waits for the whole answer within the limits. Blocks the calling thread: call
// it off the window's thread.
Result Get(std::string_view url, const Limits& limits = {});

// The received share of a download, 0 to 100 (0 while the size is unknown); false stops it.
using Progress = std::function<bool(int percent)>;

struct FileResult {
  bool saved = false;
  bool cancelled = false;   // `progress` said stop
  bool unwritable = false;  // the answer came, or could have, but the file could not be written
  std::string error;        // why not saved, for the log (never a password)
  std::int64_t bytes = 0;
};

// Downloads `url` into `target`: written to a private temporary name beside it and renamed into
// place only when the whole answer (status 200, at least one byte, within `limits.max_body`)
// has come, then readable by all and executable by none (0644). On any failure or cancel
// nothing is left under either name and an existing `target` is untouched.
FileResult GetToFile(std::string_view url, const std::optional<Credentials>& credentials,
                     const std::filesystem::path& target, const Limits& limits, const Progress& progress);

}  // namespace platform::http
