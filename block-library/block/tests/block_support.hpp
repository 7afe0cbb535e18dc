// Helpers of the tests that link the library as the modeller does: build and write blocks,
// read them back through the archive layer.
#pragma once

#include <gtest/gtest.h>

#include "block-library/block/jex_data.hpp"
#include "block-library/testing/hex_fixture.hpp"
#include "common/archive/class_registry.hpp"

// The library's unload answer: the library-wide count of live objects is 0.
extern "C" HRESULT DllCanUnloadNow();
extern "C" HRESULT DllGetInterface(const IID* iid, void** out);

namespace blockbase::testing {

inline Bytes Write(CJexData& block) {
  common::MemorySink sink;
  common::Archive ar(sink, "jex.dat");
  block.WriteObject(ar);
  return sink.take();
}

// Reads a block through the archive layer with `textures` as the archive's textures container;
// the result holds one reference. Archive errors go through to the caller.
inline common::Ref<CJexData> ReadBlock(const Bytes& bytes, common::CTexturesLibsContainer& textures) {
  common::MemorySource source(bytes);
  common::Archive ar(source, "jex.dat");
  ar.setContext(&textures);
  common::Persistent* object = ar.readObject(common::ClassRegistry::find("CJexData"));
  if (object == nullptr) throw std::runtime_error("no block in the bytes");
  return common::Ref<CJexData>(static_cast<CJexData*>(object));
}

}  // namespace blockbase::testing
