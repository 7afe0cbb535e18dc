// Archive helpers for the model's tests: store an object, load bytes, compare re-stored bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/appearance/textures_container.hpp"
#include "common/archive/archive.hpp"
#include "common/model-base/obj_base.hpp"

namespace modeller::testing {

inline std::vector<std::uint8_t> Store(common::Persistent* object) {
  common::MemorySink sink;
  common::Archive ar(sink, "test.kpf");
  common::CTexturesLibsContainer textures;
  ar.setContext(&textures);
  ar.writeObject(object);
  return sink.take();
}

// Loads one object of class T with one reference held by the result.
template <class T>
common::Ref<T> Load(std::span<const std::uint8_t> bytes) {
  common::MemorySource source(bytes);
  common::Archive ar(source, "test.kpf");
  common::CTexturesLibsContainer textures;
  ar.setContext(&textures);
  bool is_new = false;
  T* object = ar.readObjectOf<T>(&is_new);
  return common::Ref<T>(is_new ? object : nullptr);
}

// Any object the bytes hold, with one reference held by the result; null when they hold only a
// reference to one read before (or the null tag).
inline common::Ref<common::CObjBase> LoadAny(std::span<const std::uint8_t> bytes) {
  return Load<common::CObjBase>(bytes);
}

// Hex text ("FF FF 01 00 ...", spaces and line breaks ignored) to bytes.
inline std::vector<std::uint8_t> Hex(const std::string& text) {
  std::vector<std::uint8_t> out;
  int high = -1;
  for (char c : text) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

}  // namespace modeller::testing
