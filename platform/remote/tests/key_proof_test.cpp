#include "platform/remote/key_proof.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "common/testing/temp_folder.hpp"
#include "platform/remote/handshake.hpp"

namespace key_proof_test {

using namespace platform::remote;
using namespace std::chrono_literals;

Key KeyOf(std::uint8_t fill) {
  Key key{};
  key.fill(fill);
  return key;
}

TEST(RemoteKeyFile, ANewKeyIsPrivateReadsBackAndIsNeverReplaced) {
  common::testing::TempFolder folder;
  const std::string path = (std::filesystem::path(folder.path()) / "server.key").string();
  std::string error;
  ASSERT_TRUE(WriteNewKeyFile(path, error)) << error;
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  Key first{};
  ASSERT_TRUE(ReadKeyFile(path, first, error)) << error;
  EXPECT_NE(first, Key{});

  EXPECT_FALSE(WriteNewKeyFile(path, error));
  Key again{};
  ASSERT_TRUE(ReadKeyFile(path, again, error));
  EXPECT_EQ(again, first);

  const std::string other = path + "2";
  ASSERT_TRUE(WriteNewKeyFile(other, error));
  Key second{};
  ASSERT_TRUE(ReadKeyFile(other, second, error));
  EXPECT_NE(second, first);
}

TEST(RemoteKeyFile, AKeyFileOthersCanReadOrThatHoldsNoKeyIsRefused) {
  common::testing::TempFolder folder;
  const std::string key_text(64, 'a');
  struct Case {
    std::string text;
    mode_t mode;
    const char* says;
  } cases[] = {{key_text + "\n", 0644, "others"},
               {key_text, 0640, "others"},
               {key_text, 0602, "others"},
               {key_text.substr(0, 63), 0600, "64 hex digits"},
               {key_text + "a", 0600, "64 hex digits"},
               {std::string(63, 'a') + "g", 0600, "64 hex digits"},
               {"", 0600, "64 hex digits"}};
  for (const Case& c : cases) {
    const std::string path = (std::filesystem::path(folder.path()) / "k").string();
    std::filesystem::remove(path);
    std::ofstream(path) << c.text;
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    Key key = KeyOf(1);
    std::string error;
    EXPECT_FALSE(ReadKeyFile(path, key, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find(key_text.substr(0, 16)), std::string::npos) << "the key's text is never shown";
  }
  std::string error;
  Key key{};
  EXPECT_FALSE(ReadKeyFile((std::filesystem::path(folder.path()) / "none").string(), key, error));
}

TEST(RemoteKeyProof, ProofsDependOnTheKeyBothNoncesAndTheDirection) {
  const Key key = KeyOf(7);
  const Nonce a = NewNonce(), b = NewNonce();
  EXPECT_NE(a, b);
  const Mac client = ClientProof(key, a, b);
  EXPECT_TRUE(SameMac(client, ClientProof(key, a, b)));
  EXPECT_FALSE(SameMac(client, ServerProof(key, a, b)));
  EXPECT_FALSE(SameMac(client, ClientProof(key, b, a)));
  EXPECT_FALSE(SameMac(client, ClientProof(KeyOf(8), a, b)));
}

// A server side and a client side of the opening over a socket pair.
struct Opening {
  std::optional<Refusal> server;
  bool client = false;
  std::string error;
};

Opening Open(const Key& server_key, const Key& client_key) {
  int fds[2];
  EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  Connection server(fds[0]), client(fds[1]);
  auto served = std::async(std::launch::async, [&] { return GreetAndCheckProof(server, server_key, Clock::now() + 2s); });
  Opening result;
  result.client = ProveKey(client, client_key, Clock::now() + 2s, result.error);
  result.server = served.get();
  return result;
}

TEST(RemoteKeyProof, TheSameKeyOpensAndAnotherKeyIsRefusedOnBothSides) {
  const Opening good = Open(KeyOf(3), KeyOf(3));
  EXPECT_TRUE(good.client) << good.error;
  EXPECT_FALSE(good.server);
  const Opening bad = Open(KeyOf(3), KeyOf(4));
  EXPECT_FALSE(bad.client);
  EXPECT_EQ(bad.server, Refusal::kNotAuthenticated);
  EXPECT_EQ(bad.error, "not authenticated");
}

TEST(RemoteKeyProof, AProofRecordedFromOneOpeningDoesNotOpenAnother) {
  const Key key = KeyOf(5);
  int fds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  Connection server(fds[0]), client(fds[1]);
  std::string error;
  // The first opening, whose proof a listener could have kept.
  auto served = std::async(std::launch::async, [&] { return GreetAndCheckProof(server, key, Clock::now() + 2s); });
  Frame greeting;
  ASSERT_EQ(client.Receive(greeting, Clock::now() + 2s), Received::kFrame);
  PayloadReader in(greeting.payload);
  in.Raw(4);
  in.U32();
  Nonce server_nonce{};
  const std::string nonce = in.Raw(32);
  std::copy(nonce.begin(), nonce.end(), server_nonce.begin());
  const Nonce client_nonce = NewNonce();
  const Mac mac = ClientProof(key, server_nonce, client_nonce);
  const std::string proof = PayloadWriter()
                                .Raw(kMagic)
                                .U32(kProtocolVersion)
                                .Raw(std::string(client_nonce.begin(), client_nonce.end()))
                                .Raw(std::string(mac.begin(), mac.end()))
                                .Take();
  ASSERT_TRUE(client.Send(Kind::kProof, proof));
  EXPECT_FALSE(served.get());
  // Replayed against a fresh greeting.
  int fds2[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds2), 0);
  Connection server2(fds2[0]), client2(fds2[1]);
  auto replayed = std::async(std::launch::async, [&] { return GreetAndCheckProof(server2, key, Clock::now() + 2s); });
  Frame frame;
  ASSERT_EQ(client2.Receive(frame, Clock::now() + 2s), Received::kFrame);
  ASSERT_TRUE(client2.Send(Kind::kProof, proof));
  EXPECT_EQ(replayed.get(), Refusal::kNotAuthenticated);
  ASSERT_EQ(client2.Receive(frame, Clock::now() + 2s), Received::kFrame);
  EXPECT_EQ(RefusalTextOf(frame), "not authenticated");
}

}  // namespace key_proof_test
