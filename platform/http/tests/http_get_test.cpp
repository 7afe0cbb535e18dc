#include "platform/http/http_get.hpp"

#include <gtest/gtest.h>

#include "platform/http/testing/loopback_server.hpp"

namespace {

using platform::http::Get;
using platform::http::Limits;
using platform::http::testing::LoopbackServer;
using namespace std::chrono_literals;

TEST(HttpGet, AddressesOtherThanPlainHttpAreRefused) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
    const char* target;
  } cases[] = {{"http://example.org", true, "example.org", 80, "/"},
               {"HTTP://127.0.0.1:8080/version?e=1#top", true, "127.0.0.1", 8080, "/version?e=1"},
               {"http://host?x", true, "host", 80, "/?x"},
               {"https://example.org/version", false, "", 0, ""},
               {"ftp://example.org/", false, "", 0, ""},
               {"http://user:pw@example.org/", false, "", 0, ""},
               {"http://example.org:0/", false, "", 0, ""},
               {"http://example.org:65536/", false, "", 0, ""},
               {"http://example.org:/", false, "", 0, ""},
               {"http://[::1]/", false, "", 0, ""},
               {"http:///version", false, "", 0, ""},
               {"http://exa mple.org/", false, "", 0, ""},
               {"http://example.org/a\r\nX-Injected: 1", false, "", 0, ""}};
  for (const Case& c : cases) {
    const auto url = platform::http::ParseHttpUrl(c.text);
    ASSERT_EQ(url.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->target, c.target);
  }
}

TEST(HttpGet, ResponsesAreTakenWholeOrNotAtAll) {
  struct Case {
    std::string bytes;
    bool ok;
    int status;
    std::string body;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n10.2\nrest", true, 200, "10.2\n"},
      {"HTTP/1.0 200 OK\r\n\r\nno length, to the close", true, 200, "no length, to the close"},
      {"HTTP/1.0 404 Not Found\r\n\r\n", true, 404, ""},
      {"HTTP/1.0 200\n\nbare line feeds", true, 200, "bare line feeds"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort", false, 0, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", false, 0, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", false, 0, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, 0, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", false, 0, ""},
      {"HTTP/1.1 200 OK\r\n\r\n" + std::string(200, 'x'), false, 0, ""},  // over the limit of 100
      {"SSH-2.0-OpenSSH\r\n\r\n", false, 0, ""},
      {"HTTP/1.1 2000 OK\r\n\r\n", false, 0, ""},
      {"HTTP/1.1 200 OK\r\nno end of the headers", false, 0, ""},
      {"", false, 0, ""}};
  for (const Case& c : cases) {
    std::string error;
    const auto response = platform::http::ParseResponse(c.bytes, 100, error);
    ASSERT_EQ(response.has_value(), c.ok) << c.bytes;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.bytes;
      continue;
    }
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->body, c.body);
  }
}

TEST(HttpGet, GetsTheBodyOfALoopbackServer) {
  LoopbackServer server([](const std::string&) { return LoopbackServer::Ok("10.2\n10.3\n"); });
  const auto result = Get(server.Url("/version"));
  ASSERT_TRUE(result.response) << result.error;
  EXPECT_EQ(result.response->body, "10.2\n10.3\n");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].rfind("GET /version HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(server.Port()), 0),
            0u)
      << server.Requests()[0];
}

TEST(HttpGet, ASilentServerATooLargeAnswerAndAClosedPortFailInBoundedTime) {
  {
    LoopbackServer silent([](const std::string&) { return std::nullopt; });
    const auto start = std::chrono::steady_clock::now();
    const auto result = Get(silent.Url("/version"), Limits{1024, 300ms});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(result.response);
    EXPECT_NE(result.error.find("no whole answer"), std::string::npos) << result.error;
    EXPECT_GE(took, 300ms);
    EXPECT_LT(took, 3s);
  }
  {
    LoopbackServer huge([](const std::string&) { return "HTTP/1.0 200 OK\r\n\r\n" + std::string(1 << 20, 'x'); });
    const auto result = Get(huge.Url("/"), Limits{1024, 5s});
    EXPECT_FALSE(result.response);
    EXPECT_NE(result.error.find("over 1024 bytes"), std::string::npos) << result.error;
  }
  {
    LoopbackServer missing([](const std::string&) { return "HTTP/1.0 404 Not Found\r\n\r\n"; });
    const auto result = Get(missing.Url("/version"));
    EXPECT_FALSE(result.response);
    EXPECT_NE(result.error.find("status 404"), std::string::npos) << result.error;
  }
  std::uint16_t closed_port;
  {
    LoopbackServer gone([](const std::string&) { return std::nullopt; });
    closed_port = gone.Port();
  }
  const auto result = Get("http://127.0.0.1:" + std::to_string(closed_port) + "/", Limits{1024, 2s});
  EXPECT_FALSE(result.response);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
