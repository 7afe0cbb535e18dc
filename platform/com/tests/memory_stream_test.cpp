#include <gtest/gtest.h>

#include <array>

#include "platform/com/read_stream.hpp"

namespace {

TEST(MemoryStream, ReadsInPiecesAndReportsTheEnd) {
  const std::array<std::byte, 5> bytes{std::byte{1}, std::byte{2}, std::byte{3}, std::byte{4},
                                       std::byte{5}};
  com::ComPtr<IReadStream> stream;
  ASSERT_EQ(com::CreateMemoryStream(bytes, stream.Put()), S_OK);
  unsigned char buffer[8] = {};
  std::uint32_t count = 99;
  EXPECT_EQ(stream->Read(buffer, 3, &count), S_OK);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(buffer[2], 3);
  EXPECT_EQ(stream->Read(buffer, 4, &count), S_FALSE);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(buffer[0], 4);
  EXPECT_EQ(buffer[1], 5);
  EXPECT_EQ(stream->Read(buffer, 1, nullptr), S_FALSE);
  EXPECT_EQ(stream->Read(nullptr, 1, &count), E_POINTER);
}

TEST(MemoryStream, AnswersItsInterfacesOnly) {
  com::ComPtr<IReadStream> stream;
  ASSERT_EQ(com::CreateMemoryStream({}, stream.Put()), S_OK);
  com::ComPtr<IUnknown> unknown;
  EXPECT_EQ(stream->QueryInterface(IID_IUnknown, unknown.PutVoid()), S_OK);
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(stream->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(com::CreateMemoryStream({}, nullptr), E_POINTER);
}

}  // namespace
