#include "platform/http/http_get.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "common/testing/temp_folder.hpp"
#include "platform/http/testing/loopback_server.hpp"
#include "platform/http/tests/test_paths.hpp"

namespace {

namespace fs = std::filesystem;
using platform::http::Credentials;
using platform::http::Get;
using platform::http::GetToFile;
using platform::http::Limits;
using platform::http::testing::LoopbackServer;
using namespace std::chrono_literals;

TEST(HttpGet, OnlyHttpsOrLoopbackHttpAddressesAreAllowed) {
  struct Case {
    const char* text;
    bool parses;
    bool allowed;
    const char* host;
    int port;
    const char* target;
  } cases[] = {{"https://example.org", true, true, "example.org", 443, "/"},
               {"HTTPS://updates.example:8443/version?e=1#top", true, true, "updates.example", 8443, "/version?e=1"},
               {"http://127.0.0.1:8080/version", true, true, "127.0.0.1", 8080, "/version"},
               {"http://127.9.8.7/", true, true, "127.9.8.7", 80, "/"},
               {"http://LocalHost?x", true, true, "LocalHost", 80, "/?x"},
               {"http://example.org/setup", true, false, "example.org", 80, "/setup"},
               {"http://127.0.0.1.example.org/", true, false, "127.0.0.1.example.org", 80, "/"},
               {"http://localhost.example.org/", true, false, "localhost.example.org", 80, "/"},
               {"http://1127.0.0.1/", true, false, "1127.0.0.1", 80, "/"},
               {"ftp://example.org/", false, false, "", 0, ""},
               {"file:///etc/passwd", false, false, "", 0, ""},
               {"https://user:pw@example.org/", false, false, "", 0, ""},
               {"https://example.org:0/", false, false, "", 0, ""},
               {"https://example.org:65536/", false, false, "", 0, ""},
               {"https://example.org:/", false, false, "", 0, ""},
               {"https://[::1]/", false, false, "", 0, ""},
               {"https:///version", false, false, "", 0, ""},
               {"https://exa mple.org/", false, false, "", 0, ""},
               {"https://example.org/a\r\nX-Injected: 1", false, false, "", 0, ""}};
  for (const Case& c : cases) {
    const auto url = platform::http::ParseUrl(c.text);
    ASSERT_EQ(url.has_value(), c.parses) << c.text;
    EXPECT_EQ(platform::http::RefusalOf(c.text).empty(), c.allowed) << c.text;
    if (!c.parses) continue;
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->target, c.target);
  }
  // A refusal never repeats the password of an address.
  EXPECT_EQ(platform::http::RefusalOf("https://user:secret@example.org/").find("secret"), std::string::npos);
}

TEST(HttpGet, AnswersAreTakenWholeOrNotAtAll) {
  struct Case {
    std::string bytes;
    bool ok;
    std::string body_or_error;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n10.2\n", true, "10.2\n"},
      {"HTTP/1.0 200 OK\r\n\r\nno length, to the close", true, "no length, to the close"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", true, "hello"},
      {"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n", false, "status 404"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort", false, "127.0.0.1"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n" + std::string(200, 'x'), false, "over 100 bytes"},
      {"HTTP/1.0 200 OK\r\n\r\n" + std::string(200, 'x'), false, "over 100 bytes"},
      {"SSH-2.0-OpenSSH\r\n\r\n", false, "127.0.0.1"},
  };
  for (const Case& c : cases) {
    LoopbackServer server([&](const std::string&) { return c.bytes; });
    const auto result = Get(server.Url("/version"), Limits{100, 3s, {}});
    ASSERT_EQ(result.response.has_value(), c.ok) << c.bytes << " -> " << result.error;
    if (c.ok) {
      EXPECT_EQ(result.response->body, c.body_or_error);
      EXPECT_EQ(result.response->status, 200);
    } else {
      EXPECT_NE(result.error.find(c.body_or_error), std::string::npos) << c.bytes << " -> " << result.error;
    }
  }
}

TEST(HttpGet, ASilentServerAClosedPortAndAnUnsafeRedirectFail) {
  {
    LoopbackServer silent([](const std::string&) { return std::nullopt; });
    const auto start = std::chrono::steady_clock::now();
    const auto result = Get(silent.Url("/version"), Limits{1024, 300ms, {}});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(result.response);
    EXPECT_NE(result.error.find("no whole answer"), std::string::npos) << result.error;
    EXPECT_GE(took, 290ms);
    EXPECT_LT(took, 3s);
  }
  std::uint16_t closed_port;
  {
    LoopbackServer gone([](const std::string&) { return std::nullopt; });
    closed_port = gone.Port();
  }
  const auto closed = Get("http://127.0.0.1:" + std::to_string(closed_port) + "/", Limits{1024, 2s, {}});
  EXPECT_FALSE(closed.response);
  EXPECT_FALSE(closed.error.empty());
  // A redirect may lead only to https, even from a loopback server to itself.
  LoopbackServer redirecting([](const std::string& request) -> std::optional<std::string> {
    if (request.rfind("GET /moved", 0) == 0) return LoopbackServer::Ok("10.2\n");
    return std::string("HTTP/1.1 302 Found\r\nLocation: /moved\r\nContent-Length: 0\r\n\r\n");
  });
  const auto redirected = Get(redirecting.Url("/version"), Limits{1024, 2s, {}});
  EXPECT_FALSE(redirected.response);
  EXPECT_NE(redirected.error.find("not https"), std::string::npos) << redirected.error;
  EXPECT_EQ(redirecting.Requests().size(), 1u);
  // https to a server that speaks no TLS is no answer: nothing falls back to plain text.
  LoopbackServer plain([](const std::string&) { return LoopbackServer::Ok("10.2\n"); });
  const auto secure = Get("https://127.0.0.1:" + std::to_string(plain.Port()) + "/version", Limits{1024, 400ms, {}});
  EXPECT_FALSE(secure.response);
}

// A folder of its own for each test, removed after it.
struct Folder {
  common::testing::TempFolder temp;
  fs::path path{temp.path()};
  std::vector<std::string> Names() const {
    std::vector<std::string> names = common::testing::FolderEntries(temp.path());
    std::sort(names.begin(), names.end());
    return names;
  }
};

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HttpGetToFile, TheWholeFileIsRenamedIntoPlaceReadableAndNotExecutable) {
  Folder folder;
  const std::string payload(300000, 'S');
  LoopbackServer server([&](const std::string&) { return LoopbackServer::Ok(payload); });
  const fs::path target = folder.path / "Boardwise_Setup.exe";
  std::ofstream(target) << "the old setup";
  std::vector<int> seen;
  const auto result = GetToFile(server.Url("/files/setup"), Credentials{"fitter", "pa:ss"}, target,
                                Limits{1 << 20, 5s, {}}, [&](int percent) {
                                  seen.push_back(percent);
                                  return true;
                                });
  ASSERT_TRUE(result.saved) << result.error;
  EXPECT_EQ(result.bytes, static_cast<std::int64_t>(payload.size()));
  EXPECT_EQ(Contents(target), payload);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Boardwise_Setup.exe"});
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_LE(seen.back(), 100);
  // The credentials went as the Basic scheme: "fitter:pa:ss" in Base64.
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(server.Requests()[0].find("\r\nAuthorization: Basic Zml0dGVyOnBhOnNz\r\n"), std::string::npos)
      << server.Requests()[0];
}

TEST(HttpGetToFile, AFailedOrCancelledDownloadLeavesNothingAndKeepsTheOldFile) {
  const std::string partial =
      "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + std::string(20000, 'p');
  struct Case {
    const char* name;
    std::string answer;
    bool hold_open;
    bool cancel;
    std::string error;
  } cases[] = {
      {"cancelled part way", partial, true, true, "cancelled"},
      {"cut short", partial, false, false, "127.0.0.1"},
      {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", false, false, "status 404"},
      {"empty", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, false, "an empty file"},
      {"too large", "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n", false, false, "over 100000 bytes"},
  };
  for (const Case& c : cases) {
    Folder folder;
    const fs::path target = folder.path / "Boardwise_Setup.exe";
    std::ofstream(target) << "the old setup";
    LoopbackServer server([&](const std::string&) { return c.answer; }, c.hold_open);
    std::atomic<int> calls{0};
    const auto start = std::chrono::steady_clock::now();
    const auto result = GetToFile(server.Url("/setup"), std::nullopt, target, Limits{100000, 10s, {}},
                                  [&](int percent) { return !(c.cancel && (percent > 0 || ++calls > 3)); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << c.name;
    EXPECT_FALSE(result.saved) << c.name;
    EXPECT_EQ(result.cancelled, c.cancel) << c.name;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Boardwise_Setup.exe"}) << c.name;
    EXPECT_EQ(Contents(target), "the old setup") << c.name;
  }
}

TEST(HttpGetToFile, CredentialsNeverGoOverPlainHttpToAnotherMachine) {
  Folder folder;
  const auto result = GetToFile("http://updates.example/users/files/Boardwise_Setup.exe",
                                Credentials{"fitter", "secret"}, folder.path / "Boardwise_Setup.exe",
                                Limits{1 << 20, 2s, {}}, nullptr);
  EXPECT_FALSE(result.saved);
  EXPECT_NE(result.error.find("only https"), std::string::npos) << result.error;
  EXPECT_EQ(result.error.find("secret"), std::string::npos);
  EXPECT_TRUE(folder.Names().empty());
}

// An https server of its own (python3's ssl module) with a self-signed certificate for
// 127.0.0.1 only; `connections` handshakes, then it ends.
struct TlsServer {
  explicit TlsServer(int connections) {
    const std::string data = HTTP_TEST_DATA;
    const std::string command = "python3 '" + data + "/tls_loopback_server.py' '" + data +
                                "/loopback-test-cert.pem' '" + data + "/loopback-test-key.pem' " +
                                std::to_string(connections);
    pipe = ::popen(command.c_str(), "r");
    char line[32] = {};
    if (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) port = std::atoi(line);
  }
  ~TlsServer() {
    if (pipe != nullptr) ::pclose(pipe);
  }
  std::string Url(const std::string& host) const { return "https://" + host + ":" + std::to_string(port) + "/version"; }
  std::FILE* pipe = nullptr;
  int port = 0;
};

TEST(HttpGet, HttpsVerifiesTheCertificateAndTheHostName) {
  TlsServer server(3);
  ASSERT_GT(server.port, 0);
  const std::string trusted = std::string(HTTP_TEST_DATA) + "/loopback-test-cert.pem";
  // Not signed by an authority the system trusts.
  const auto unknown = Get(server.Url("127.0.0.1"), Limits{1024, 3s, {}});
  EXPECT_FALSE(unknown.response);
  EXPECT_NE(unknown.error.find("certificate"), std::string::npos) << unknown.error;
  // Trusted, but made for another name than the one asked for.
  const auto other_name = Get(server.Url("localhost"), Limits{1024, 3s, trusted});
  EXPECT_FALSE(other_name.response);
  EXPECT_NE(other_name.error.find("host name"), std::string::npos) << other_name.error;
  // Trusted and for this address: the answer.
  const auto verified = Get(server.Url("127.0.0.1"), Limits{1024, 3s, trusted});
  ASSERT_TRUE(verified.response) << verified.error;
  EXPECT_EQ(verified.response->body, "10.2\n");
}

}  // namespace
