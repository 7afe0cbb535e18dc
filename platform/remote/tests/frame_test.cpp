#include "platform/remote/frame.hpp"

#include <gtest/gtest.h>

#include "platform/remote/protocol.hpp"

namespace frame_test {

using namespace platform::remote;

TEST(RemoteFrames, FramesComeOutWholeAndInOrderHoweverTheBytesArrive) {
  const std::string bytes = EncodeFrame({4, ""}) + EncodeFrame({9, std::string(70000, 'x')}) + EncodeFrame({6, "abc"});
  for (std::size_t piece : {std::size_t{1}, std::size_t{7}, bytes.size()}) {
    FrameReader reader;
    std::vector<Frame> frames;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      reader.Feed(std::string_view(bytes).substr(at, piece));
      while (auto f = reader.Next()) frames.push_back(*f);
    }
    ASSERT_EQ(frames.size(), 3u) << piece;
    EXPECT_EQ(frames[0].kind, 4);
    EXPECT_EQ(frames[0].payload, "");
    EXPECT_EQ(frames[1].payload, std::string(70000, 'x'));
    EXPECT_EQ(frames[2].kind, 6);
    EXPECT_EQ(frames[2].payload, "abc");
    EXPECT_EQ(reader.Buffered(), 0u);
  }
}

TEST(RemoteFrames, ALengthOverTheLimitIsAFaultBeforeItsBytesArrive) {
  struct Case {
    std::string header;
    FrameFault fault;
  } cases[] = {{std::string("\x80\x00\x00\x00", 4), FrameFault::kTooLarge},  // 2 GiB
               {std::string("\xff\xff\xff\xff", 4), FrameFault::kTooLarge},
               {std::string("\x00\x10\x04\x01", 4), FrameFault::kTooLarge},  // one past the limit
               {std::string("\x00\x00\x00\x00", 4), FrameFault::kEmpty}};
  for (const Case& c : cases) {
    FrameReader reader;
    reader.Feed(c.header);
    EXPECT_FALSE(reader.Next());
    EXPECT_EQ(reader.Fault(), c.fault);
    reader.Feed(std::string(1000, 'x'));  // nothing more is taken after a fault
    EXPECT_EQ(reader.Buffered(), 4u);
  }
  FrameReader at_limit;
  at_limit.Feed(std::string("\x00\x10\x04\x00", 4));
  EXPECT_FALSE(at_limit.Next());
  EXPECT_EQ(at_limit.Fault(), FrameFault::kNone);
  EXPECT_THROW(EncodeFrame({9, std::string(kMaxFrameBytes, 'x')}), std::length_error);
}

TEST(RemoteFrames, PayloadFieldsAreCheckedAgainstWhatRemains) {
  const std::string payload = PayloadWriter().U32(7).U64(0x123456789aULL).Text("batch.dat").Take();
  PayloadReader in(payload);
  EXPECT_EQ(in.U32(), 7u);
  EXPECT_EQ(in.U64(), 0x123456789aULL);
  EXPECT_EQ(in.Text(64), "batch.dat");
  EXPECT_TRUE(in.AtEnd());

  const std::string name = PayloadWriter().Text("batch.dat").Take();
  PayloadReader too_long(name);
  EXPECT_EQ(too_long.Text(4), "");
  EXPECT_FALSE(too_long.Ok());
  // A length that claims more than the payload holds.
  const std::string claims_more = PayloadWriter().U32(1000).Raw("abc").Take();
  PayloadReader cut(claims_more);
  cut.Text(4096);
  EXPECT_FALSE(cut.Ok());
  EXPECT_EQ(cut.U32(), 0u);  // failed once, failed for good
  const std::string two = PayloadWriter().U32(1).U32(2).Take();
  PayloadReader left_over(two);
  left_over.U32();
  EXPECT_TRUE(left_over.Ok());
  EXPECT_FALSE(left_over.AtEnd());
}

TEST(RemoteProtocol, OnlyPlainNamesAreFileNamesOfATaskFolder) {
  struct Case {
    std::string name;
    bool plain;
  } cases[] = {{"batch.dat", true},    {"task.fld", true},  {"a_b-c.1", true},       {std::string(64, 'a'), true},
               {std::string(65, 'a'), false}, {"", false}, {"../x", false},        {"/etc/x", false},
               {"..", false},          {".hidden", false},  {"a/b", false},         {"a\\b", false},
               {"a b", false},         {"x\n", false},      {std::string("a\0b", 3), false}, {"é.dat", false}};
  for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

TEST(RemoteProtocol, ServerNamesAreBackslashedHostsWithAnOptionalPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  } cases[] = {{"\\\\127.0.0.1", true, "127.0.0.1", kDefaultPort},
               {"\\\\build-7:47123", true, "build-7", 47123},
               {"\\\\host:65535", true, "host", 65535},
               {"\\\\host:0", false, "", 0},
               {"\\\\host:65536", false, "", 0},
               {"\\\\host:", false, "", 0},
               {"\\\\host:12a", false, "", 0},
               {"\\\\", false, "", 0},
               {"host", false, "", 0},
               {"\\\\ho st", false, "", 0},
               {"\\\\host/share", false, "", 0}};
  for (const Case& c : cases) {
    const auto address = ParseServerName(c.text);
    ASSERT_EQ(address.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
  }
}

TEST(RemoteProtocol, EveryRefusalHasItsOwnCodeAndText) {
  EXPECT_EQ(RefusalText(Refusal::kNotAuthenticated), "not authenticated");
  EXPECT_EQ(RefusalText(Refusal::kBusy), "busy");
  for (const RefusalRow& a : kRefusals)
    for (const RefusalRow& b : kRefusals)
      if (&a != &b) {
        EXPECT_NE(a.code, b.code);
        EXPECT_NE(a.text, b.text);
      }
  EXPECT_FALSE(RefusalOf(0));
  EXPECT_FALSE(RefusalOf(999));
}

}  // namespace frame_test
