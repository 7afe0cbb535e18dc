// Builders of hand-made archive bytes for the document's tests, written independently of the
// writers they check: class tags, little-endian fields and short strings as hex text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"

namespace modeller::doc_testing {

using modeller::testing::Hex;

inline std::string HexBytes(const void* data, std::size_t n) {
  std::string out;
  const auto* p = static_cast<const std::uint8_t*>(data);
  char b[4];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02X ", p[i]);
    out += b;
  }
  return out;
}
inline std::string I32(std::int32_t v) {
  std::uint8_t b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
  return HexBytes(b, 4);
}
inline std::string F64(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  std::uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return HexBytes(b, 8);
}
// A short 8-bit string: length byte and characters.
inline std::string Str(const std::string& s) {
  std::uint8_t n = static_cast<std::uint8_t>(s.size());
  return HexBytes(&n, 1) + HexBytes(s.data(), s.size());
}
// A new class tag: FF FF, schema, name length, name.
inline std::string ClassTag(const std::string& name, std::uint16_t schema) {
  std::uint8_t b[4] = {static_cast<std::uint8_t>(schema), static_cast<std::uint8_t>(schema >> 8),
                       static_cast<std::uint8_t>(name.size()), 0};
  return "FF FF " + HexBytes(b, 4) + HexBytes(name.data(), name.size());
}

inline std::vector<std::uint8_t> StoreObject(common::Persistent* object) {
  common::MemorySink sink;
  common::Archive ar(sink, "test.hcb");
  ar.writeObject(object);
  return sink.take();
}

// Loads one object of class T (null for the null tag); archive errors go on to the caller.
template <class T>
std::unique_ptr<T> LoadObject(std::span<const std::uint8_t> bytes) {
  common::MemorySource source(bytes);
  common::Archive ar(source, "test.hcb");
  bool is_new = false;
  T* object = ar.readObjectOf<T>(&is_new);
  if (ar.remaining() != 0) {
    if (is_new) delete object;
    throw std::runtime_error("bytes left after the object");
  }
  return std::unique_ptr<T>(is_new ? object : nullptr);
}

}  // namespace modeller::doc_testing
