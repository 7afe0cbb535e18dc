#include "block-library/loader/jex_loader.hpp"

#include <exception>
#include <vector>

#include "block-library/block/jex_data.hpp"
#include "common/archive/byte_stream.hpp"

namespace blockbase {

namespace {

constexpr std::uint32_t kChunk = 4096;

// The whole rest of the stream, so that every count in the block can be checked against the
// bytes that really follow it. False when the stream reports an error.
bool ReadAll(IReadStream& stream, std::vector<std::uint8_t>& bytes) {
  for (;;) {
    const std::size_t at = bytes.size();
    bytes.resize(at + kChunk);
    std::uint32_t got = 0;
    const HRESULT hr = stream.Read(bytes.data() + at, kChunk, &got);
    if (Failed(hr) || got > kChunk) return false;
    bytes.resize(at + got);
    if (hr == S_FALSE || got < kChunk) return true;
  }
}

// The library's application data: one textures container for the life of the library.
common::CTexturesLibsContainer library_textures;

}  // namespace

common::CTexturesLibsContainer& LibraryTextures() { return library_textures; }

HRESULT CJexLoader::Load(IReadStream* stream, JexReader::IJexData** data) {
  if (data == nullptr) return E_POINTER;
  *data = nullptr;
  if (stream == nullptr) return E_INVALIDARG;
  common::Ref<CJexData> block;
  try {
    std::vector<std::uint8_t> bytes;
    if (!ReadAll(*stream, bytes)) return E_UNEXPECTED;
    common::MemorySource source(bytes);
    common::Archive ar(source, "jex.dat");
    ar.setContext(&LibraryTextures());
    block.reset(static_cast<CJexData*>(ar.readObject(&CJexData::kClass)));
  } catch (const std::exception&) {
    return E_UNEXPECTED;  // the archive has destroyed whatever it had read
  }
  if (!block) return E_UNEXPECTED;
  return Succeeded(block->QueryInterface(JexReader::IID_IJexData, reinterpret_cast<void**>(data))) ? S_OK
                                                                                                   : E_UNEXPECTED;
}

void* CJexLoader::FindInterface(REFIID iid) {
  if (iid == JexReader::IID_IJexLoader) return AsInterface<JexReader::IJexLoader>(this);
  return CUnknownImpl::FindInterface(iid);
}

}  // namespace blockbase
