// The one class of the loader tests' little module.
#pragma once

#include <cstdint>

#include "platform/com/unknown.hpp"

inline constexpr CLSID CLSID_TestWidget = {0xA7A3E0C7, 0xF54C, 0x45EB,
                                           {0x9E, 0x79, 0x51, 0x4B, 0xC0, 0x2A, 0xA9, 0x5D}};
inline constexpr IID IID_ITestWidget = {0x4756C824, 0x60EA, 0x4A8F,
                                        {0x80, 0xBB, 0x6D, 0xFE, 0xF9, 0xF8, 0xEF, 0x9C}};
inline constexpr const char* kTestWidgetProgId = "Suite.TestWidget";

class ITestWidget : public IUnknown {
 public:
  virtual HRESULT GetAnswer(std::int32_t* answer) = 0;

 protected:
  ~ITestWidget() = default;
};
