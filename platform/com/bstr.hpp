// BSTR: UTF-16 text after a 4-byte byte length, ending in a zero character, allocated with
// malloc so that any module can free what another allocated. A null BSTR is the empty text.
#pragma once

#include <cstdint>
#include <string_view>

using OLECHAR = char16_t;
using BSTR = OLECHAR*;

// A copy of the zero-terminated text; null for a null source or when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
// `length` characters copied from `text` (zero-filled when `text` is null); null when memory
// runs out or the length cannot be represented.
BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length);
void SysFreeString(BSTR text);
std::uint32_t SysStringLen(BSTR text);      // characters; 0 for null
std::uint32_t SysStringByteLen(BSTR text);  // bytes; 0 for null

namespace com {

// Owns one BSTR and frees it when it leaves scope.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(BSTR adopted) : text_(adopted) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  Bstr(Bstr&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
  Bstr& operator=(Bstr&& other) noexcept {
    if (this != &other) {
      SysFreeString(text_);
      text_ = other.text_;
      other.text_ = nullptr;
    }
    return *this;
  }
  ~Bstr() { SysFreeString(text_); }

  BSTR Get() const { return text_; }
  BSTR* Put() {
    SysFreeString(text_);
    text_ = nullptr;
    return &text_;
  }
  BSTR Detach() {
    BSTR t = text_;
    text_ = nullptr;
    return t;
  }
  std::u16string_view View() const { return {text_ ? text_ : u"", SysStringLen(text_)}; }

 private:
  BSTR text_ = nullptr;
};

// A new BSTR holding the given UTF-16 text (null when memory runs out).
BSTR BstrFromUtf16(std::u16string_view text);

}  // namespace com
