#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/com/read_stream.hpp"

namespace com {

namespace {

class MemoryStream final : public IReadStream {
 public:
  explicit MemoryStream(std::span<const std::byte> bytes) : bytes_(bytes.begin(), bytes.end()) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IReadStream) {
      *ppv = static_cast<IReadStream*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return ++references_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT Read(void* buffer, std::uint32_t size, std::uint32_t* bytesRead) override {
    if (!buffer) return E_POINTER;
    const std::size_t left = bytes_.size() - position_;
    const std::size_t count = std::min<std::size_t>(size, left);
    if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    if (bytesRead) *bytesRead = static_cast<std::uint32_t>(count);
    return count == size ? S_OK : S_FALSE;
  }

 private:
  std::vector<std::byte> bytes_;
  std::size_t position_ = 0;
  std::uint32_t references_ = 1;
};

}  // namespace

HRESULT CreateMemoryStream(std::span<const std::byte> bytes, IReadStream** stream) {
  if (!stream) return E_POINTER;
  *stream = nullptr;
  try {
    *stream = new MemoryStream(bytes);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace com
