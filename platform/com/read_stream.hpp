// A read-only byte stream (IUnknown + Read) and its memory implementation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/com/unknown.hpp"

inline constexpr IID IID_IReadStream = {0x941397CC, 0x9308, 0x4576,
                                        {0x9F, 0x96, 0x48, 0xE4, 0x06, 0xFD, 0x89, 0x9C}};

class IReadStream : public IUnknown {
 public:
  // Copies up to `size` bytes into `buffer`; `*bytesRead` (may be null) gets the number copied.
  // S_OK when all were copied, S_FALSE when the stream ended first, E_POINTER for a null buffer.
  virtual HRESULT Read(void* buffer, std::uint32_t size, std::uint32_t* bytesRead) = 0;  // slot 3

 protected:
  ~IReadStream() = default;
};

namespace com {

// A stream over its own copy of the bytes, holding one reference for the caller.
// E_POINTER for a null out pointer, E_OUTOFMEMORY when the copy cannot be made.
HRESULT CreateMemoryStream(std::span<const std::byte> bytes, IReadStream** stream);

}  // namespace com
