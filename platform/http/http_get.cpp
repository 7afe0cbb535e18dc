#include "platform/http/http_get.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>

namespace platform::http {
namespace {

constexpr std::size_t kMaxUrl = 2048;
// A transfer that receives nothing for this long has stalled (the download's own limit may be long).
constexpr long kStallSeconds = 30;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool IsLoopback(const std::string& host) {
  if (host.size() == 9 && StartsWithNoCase(host, "localhost")) return true;
  // 127.0.0.0/8 written as four decimal numbers.
  int parts = 0;
  std::size_t at = 0;
  int first = -1;
  while (at <= host.size() && parts < 5) {
    const std::size_t dot = std::min(host.find('.', at), host.size());
    const std::string_view part(host.data() + at, dot - at);
    int value = -1;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || part.size() > 3 || ec != std::errc() || end != part.data() + part.size() || value > 255)
      return false;
    if (parts++ == 0) first = value;
    at = dot + 1;
  }
  return parts == 4 && first == 127;
}

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Easy {
  CURL* handle = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  Easy() : handle(curl_easy_init()) {}
  ~Easy() {
    if (handle != nullptr) curl_easy_cleanup(handle);
  }
  Easy(const Easy&) = delete;
  Easy& operator=(const Easy&) = delete;
};

// What every request shares: the address rules, the limits, verification, no signals.
void Configure(Easy& easy, const std::string& url, const Limits& limits) {
  CURL* h = easy.handle;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, easy.error);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect may only lead to https: a plain-http hop would carry the answer unprotected.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, limits.ca_file.c_str());
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_body));
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Boardwise");
  // A proxy of the environment serves other machines: this one is asked directly.
  if (const std::optional<Url> parsed = ParseUrl(url); parsed && IsLoopback(parsed->host))
    curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
}

std::string HostOf(std::string_view url) {
  const std::optional<Url> parsed = ParseUrl(url);
  return parsed ? parsed->host : std::string();
}

// Why a transfer failed, in words for the log.
std::string Failure(CURLcode code, const Easy& easy, const std::string& host, const Limits& limits) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "no whole answer from " + host + " in " + std::to_string(limits.timeout.count()) + " ms";
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_WRITE_ERROR: return "an answer over " + std::to_string(limits.max_body) + " bytes from " + host;
    case CURLE_UNSUPPORTED_PROTOCOL: return "a redirect from " + host + " to an address that is not https";
    default: break;
  }
  std::string text = easy.error[0] != '\0' ? easy.error : curl_easy_strerror(code);
  return host + ": " + text;
}

struct Sink {
  std::size_t max = 0;
  std::string body;  // Get
  int fd = -1;       // GetToFile
  std::int64_t written = 0;
  bool over = false;
  bool write_failed = false;
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  const std::size_t n = size * count;
  if (static_cast<std::size_t>(sink.written) + n > sink.max) {
    sink.over = true;
    return 0;  // stops the transfer
  }
  if (sink.fd < 0) {
    sink.body.append(data, n);
  } else {
    for (std::size_t done = 0; done < n;) {
      const ssize_t w = ::write(sink.fd, data + done, n - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        sink.write_failed = true;
        return 0;
      }
      done += static_cast<std::size_t>(w);
    }
  }
  sink.written += static_cast<std::int64_t>(n);
  return n;
}

struct ProgressState {
  const Progress* progress = nullptr;
  bool cancelled = false;
};

int Transferred(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto& state = *static_cast<ProgressState*>(user);
  int percent = 0;
  if (total > 0 && now > 0) percent = now >= total ? 100 : static_cast<int>(now * 100 / total);
  if (state.progress != nullptr && *state.progress && !(*state.progress)(percent)) {
    state.cancelled = true;
    return 1;
  }
  return 0;
}

// The status of a finished transfer; 0 when none.
long Status(const Easy& easy) {
  long status = 0;
  curl_easy_getinfo(easy.handle, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

}  // namespace

std::optional<Url> ParseUrl(std::string_view text) {
  if (text.size() > kMaxUrl) return std::nullopt;
  Url url;
  if (StartsWithNoCase(text, "https://")) {
    url.secure = true;
    url.port = 443;
    text.remove_prefix(8);
  } else if (StartsWithNoCase(text, "http://")) {
    text.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  for (char c : text)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return std::nullopt;
  const std::size_t slash = text.find_first_of("/?#");
  std::string_view authority = text.substr(0, slash);
  if (slash != std::string_view::npos) {
    std::string_view rest = text.substr(slash);
    rest = rest.substr(0, rest.find('#'));
    url.target = rest.empty() || rest[0] != '/' ? "/" + std::string(rest) : std::string(rest);
  }
  if (authority.empty() || authority.find('@') != std::string_view::npos ||
      authority.find_first_of("[]\\") != std::string_view::npos)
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

std::string RefusalOf(std::string_view address) {
  const std::optional<Url> url = ParseUrl(address);
  // Not repeated: a malformed address may hold anything, a password too.
  if (!url) return "not an http or https address";
  if (!url->secure && !IsLoopback(url->host)) return "plain http to " + url->host + " is refused: only https";
  return {};
}

Result Get(std::string_view address, const Limits& limits) {
  Result result;
  if (result.error = RefusalOf(address); !result.error.empty()) return result;
  InitOnce();
  Easy easy;
  if (easy.handle == nullptr) {
    result.error = "no transfer could be set up";
    return result;
  }
  const std::string url(address);
  Configure(easy, url, limits);
  Sink sink;
  sink.max = limits.max_body;
  curl_easy_setopt(easy.handle, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(easy.handle, CURLOPT_WRITEDATA, &sink);
  const CURLcode code = curl_easy_perform(easy.handle);
  const std::string host = HostOf(url);
  if (code != CURLE_OK) {
    result.error = sink.over ? "an answer over " + std::to_string(limits.max_body) + " bytes from " + host
                             : Failure(code, easy, host, limits);
    return result;
  }
  const long status = Status(easy);
  if (status != 200) {
    result.error = host + " answered with status " + std::to_string(status);
    return result;
  }
  result.response = Response{static_cast<int>(status), std::move(sink.body)};
  return result;
}

FileResult GetToFile(std::string_view address, const std::optional<Credentials>& credentials,
                     const std::filesystem::path& target, const Limits& limits, const Progress& progress) {
  FileResult result;
  if (result.error = RefusalOf(address); !result.error.empty()) return result;
  if (target.filename().empty()) {
    result.error = "no file name to save to";
    return result;
  }
  InitOnce();
  Easy easy;
  if (easy.handle == nullptr) {
    result.error = "no transfer could be set up";
    return result;
  }
  // A private name in the same folder, so that the rename is atomic and no one sees half a file.
  std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    result.unwritable = true;
    result.error = "cannot write in " + target.parent_path().string() + ": " + std::strerror(errno);
    return result;
  }
  const auto discard = [&] { ::unlink(temporary.c_str()); };

  const std::string url(address);
  Configure(easy, url, limits);
  Sink sink;
  sink.max = limits.max_body;
  sink.fd = fd;
  ProgressState state{&progress};
  curl_easy_setopt(easy.handle, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(easy.handle, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(easy.handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy.handle, CURLOPT_XFERINFOFUNCTION, Transferred);
  curl_easy_setopt(easy.handle, CURLOPT_XFERINFODATA, &state);
  if (credentials) {
    // libcurl keeps them off any other host a redirect leads to.
    curl_easy_setopt(easy.handle, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(easy.handle, CURLOPT_USERNAME, credentials->user.c_str());
    curl_easy_setopt(easy.handle, CURLOPT_PASSWORD, credentials->password.c_str());
  }
  const CURLcode code = curl_easy_perform(easy.handle);
  const std::string host = HostOf(url);
  const long status = Status(easy);
  bool ok = code == CURLE_OK && status == 200 && sink.written > 0;
  if (!ok) {
    result.cancelled = state.cancelled;
    if (state.cancelled) result.error = "cancelled";
    else if (sink.over) result.error = "an answer over " + std::to_string(limits.max_body) + " bytes from " + host;
    else if (sink.write_failed) {
      result.unwritable = true;
      result.error = "cannot write " + temporary + ": " + std::strerror(errno);
    }
    else if (code != CURLE_OK) result.error = Failure(code, easy, host, limits);
    else if (status != 200) result.error = host + " answered with status " + std::to_string(status);
    else result.error = host + " sent an empty file";
  }
  if (ok && (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)) {
    ok = false;
    result.unwritable = true;
    result.error = "cannot write " + temporary + ": " + std::strerror(errno);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    result.unwritable = true;
    result.error = "cannot write " + temporary + ": " + std::strerror(errno);
  }
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    result.unwritable = true;
    result.error = "cannot save " + target.string() + ": " + std::strerror(errno);
  }
  if (!ok) {
    discard();
    return result;
  }
  result.saved = true;
  result.bytes = sink.written;
  return result;
}

}  // namespace platform::http
