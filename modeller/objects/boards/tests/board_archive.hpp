// Archive helpers of the board tests: bytes of an object, the object read back (archive errors
// go on to the caller), and write-read-write checked byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "common/appearance/textures_container.hpp"
#include "common/archive/archive.hpp"
#include "common/archive/byte_stream.hpp"

namespace modeller::board_testing {

inline std::vector<std::uint8_t> Bytes(common::Persistent* object) {
  common::MemorySink sink;
  common::Archive ar(sink, "board.hcb");
  common::CTexturesLibsContainer textures;
  ar.setContext(&textures);
  ar.writeObject(object);
  return sink.take();
}

// The object read from the bytes, owned by the caller (counted kinds: one reference to take).
template <class T>
T* Read(std::span<const std::uint8_t> bytes) {
  common::MemorySource source(bytes);
  common::Archive ar(source, "board.hcb");
  common::CTexturesLibsContainer textures;
  ar.setContext(&textures);
  return ar.readObjectOf<T>();
}

template <class T>
std::unique_ptr<T> ReadOwned(std::span<const std::uint8_t> bytes) {
  return std::unique_ptr<T>(Read<T>(bytes));
}

// Written, read back and written again: the same bytes.
template <class T>
void ExpectStableBytes(T* object) {
  const std::vector<std::uint8_t> first = Bytes(object);
  T* again = Read<T>(first);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Bytes(again), first);
  if constexpr (requires { again->Release(); }) {
    again->AddRef();
    again->Release();
  } else {
    delete again;
  }
}

}  // namespace modeller::board_testing
