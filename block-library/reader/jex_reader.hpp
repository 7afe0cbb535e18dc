// The reader interfaces of the component block, as a program that loads the block library at
// run time compiles against them: look up DllGetInterface by name, ask it for IJexLoader, load a
// block from a stream and walk it. Virtual functions are declared in slot order; the layout of
// these classes is the interface between the library and its users.
//
// Results: E_POINTER for a null out pointer (tested first), E_INVALIDARG for a bad index or
// argument, E_NOTIMPL for a question the data cannot answer, E_NOINTERFACE for an interface an
// object does not offer, E_UNEXPECTED for a failed load. Texts are new BSTRs the caller frees.
#pragma once

#include <cstdint>

#include "platform/com/bstr.hpp"
#include "platform/com/read_stream.hpp"
#include "platform/com/system_time.hpp"
#include "platform/com/unknown.hpp"

namespace JexReader {

inline constexpr IID IID_IJexLoader = {0x5EB381B3, 0x97A5, 0x11D3, {0x8C, 0x06, 0x00, 0xA0, 0x24, 0x07, 0xB2, 0x6F}};
inline constexpr IID IID_IJexData = {0x5EB381B4, 0x97A5, 0x11D3, {0x8C, 0x06, 0x00, 0xA0, 0x24, 0x07, 0xB2, 0x6F}};
inline constexpr IID IID_IJexNode = {0x5EB381B5, 0x97A5, 0x11D3, {0x8C, 0x06, 0x00, 0xA0, 0x24, 0x07, 0xB2, 0x6F}};
inline constexpr IID IID_IJexGroup = {0x5EB381B6, 0x97A5, 0x11D3, {0x8C, 0x06, 0x00, 0xA0, 0x24, 0x07, 0xB2, 0x6F}};
inline constexpr IID IID_IJexComponent = {0x5EB381B7, 0x97A5, 0x11D3,
                                          {0x8C, 0x06, 0x00, 0xA0, 0x24, 0x07, 0xB2, 0x6F}};
inline constexpr IID IID_IJexPower = {0x5EB381B8, 0x97A5, 0x11D3, {0x8C, 0x06, 0x00, 0xA0, 0x24, 0x07, 0xB2, 0x6F}};
inline constexpr IID IID_IJexNode2 = {0x43492F34, 0x7D3D, 0x4BC3, {0x8E, 0xD4, 0x1E, 0x40, 0x2D, 0x19, 0xB7, 0xCB}};
inline constexpr IID IID_IJexLabel = {0xCF6585A2, 0xBD27, 0x49BC, {0xAC, 0x00, 0x83, 0x68, 0xC8, 0x32, 0x92, 0xFC}};
inline constexpr IID IID_IJexMaxTemperature = {0x33664B01, 0x7F91, 0x4B4C,
                                               {0xA8, 0xE9, 0xD2, 0xF2, 0x1B, 0xFC, 0xFD, 0x4D}};
inline constexpr IID IID_IJexVisualProps = {0x9C0A10C4, 0x3F1F, 0x400B,
                                            {0xA9, 0x36, 0x80, 0xE9, 0x6C, 0xA8, 0x7F, 0x66}};
inline constexpr IID IID_IJexVisualPropsSolid = {0x75D7468F, 0x7130, 0x498C,
                                                 {0x81, 0x43, 0x0C, 0x4B, 0x3E, 0x81, 0xA5, 0xD9}};
inline constexpr IID IID_IJexVisualPropsFaced = {0x918416E5, 0x8668, 0x458D,
                                                 {0x8A, 0xD2, 0x8F, 0x07, 0x70, 0x51, 0x80, 0x9F}};
inline constexpr IID IID_IJexRotation = {0xE2DE1B1A, 0xD4B1, 0x487E, {0x82, 0xE6, 0x87, 0x61, 0x51, 0x18, 0xE5, 0xE5}};

// -DBL_MAX stands for "no maximum temperature".
inline constexpr double kNoMaxTemperature = -1.7976931348623157e308;

class IJexData;

class IJexLoader : public IUnknown {
 public:
  // Reads one block from the stream (which stays open). E_INVALIDARG for a null stream,
  // E_UNEXPECTED when the bytes are not a readable block; nothing is left allocated then.
  virtual HRESULT Load(IReadStream* stream, IJexData** data) = 0;  // 3

 protected:
  ~IJexLoader() = default;
};

class IJexNode : public IUnknown {
 public:
  virtual HRESULT GetName(BSTR* name) = 0;                // 3
  virtual HRESULT GetTypeCode(std::int32_t* code) = 0;    // 4

 protected:
  ~IJexNode() = default;
};

// Answered only by nodes whose state and flag are known (stored, or set by the writer).
class IJexNode2 : public IJexNode {
 public:
  virtual HRESULT GetState(std::int32_t* state) = 0;      // 5
  virtual HRESULT GetFlag(std::int32_t* flag) = 0;        // 6: 0 or 1

 protected:
  ~IJexNode2() = default;
};

class IJexData : public IUnknown {
 public:
  virtual HRESULT GetVersion(std::int32_t* version) = 0;  // 3
  virtual HRESULT GetTitle(BSTR* title) = 0;              // 4
  virtual HRESULT GetDate(SYSTEMTIME* date) = 0;          // 5
  // E_POINTER also when the block has no root.
  virtual HRESULT GetRoot(IJexNode** root) = 0;           // 6
  virtual HRESULT GetFlags(std::int32_t* flags) = 0;      // 7

 protected:
  ~IJexData() = default;
};

class IJexLabel : public IUnknown {
 public:
  virtual HRESULT GetLabel(BSTR* label) = 0;  // 3

 protected:
  ~IJexLabel() = default;
};

class IJexGroup : public IUnknown {
 public:
  virtual HRESULT GetCount(std::int32_t* count) = 0;                   // 3
  virtual HRESULT GetChild(std::int32_t index, IJexNode** child) = 0;  // 4: E_INVALIDARG off the list

 protected:
  ~IJexGroup() = default;
};

class IJexMaxTemperature : public IUnknown {
 public:
  virtual HRESULT GetMaxTemperature(double* kelvin) = 0;  // 3: kNoMaxTemperature = none

 protected:
  ~IJexMaxTemperature() = default;
};

class IJexComponent : public IUnknown {
 public:
  virtual HRESULT GetLinkId(std::int32_t* link_id) = 0;  // 3

 protected:
  ~IJexComponent() = default;
};

// Answered only by components with a power.
class IJexPower : public IUnknown {
 public:
  virtual HRESULT GetPower(double* watts) = 0;  // 3

 protected:
  ~IJexPower() = default;
};

class IJexRotation : public IUnknown {
 public:
  // Nine entries row by row, each cut towards zero to an integer.
  virtual HRESULT GetRotation(std::int32_t* nine) = 0;  // 3

 protected:
  ~IJexRotation() = default;
};

// Colours are 0x00BBGGRR. The three visual-properties interfaces are one record of a component;
// each question answers E_NOTIMPL when the component's visual properties cannot answer it.
class IJexVisualProps : public IUnknown {
 public:
  virtual HRESULT GetColor(std::int32_t* colour) = 0;  // 3

 protected:
  ~IJexVisualProps() = default;
};

class IJexVisualPropsSolid : public IJexVisualProps {
 public:
  virtual HRESULT IsTextured(std::int32_t* textured) = 0;   // 4
  virtual HRESULT GetTextureName(BSTR* path) = 0;           // 5: "Library/Folder/Name"
  virtual HRESULT GetTextureParam(std::int32_t* quarter_turns) = 0;  // 6

 protected:
  ~IJexVisualPropsSolid() = default;
};

// Faces: axis 0..2 (x, y, z), side 0..1; anything else is E_INVALIDARG.
class IJexVisualPropsFaced : public IJexVisualPropsSolid {
 public:
  virtual HRESULT IsFaced(std::int32_t* faced) = 0;                                                  // 7
  virtual HRESULT IsFaceTextured(std::int32_t axis, std::int32_t side, std::int32_t* textured) = 0;  // 8
  virtual HRESULT GetFaceColor(std::int32_t axis, std::int32_t side, std::int32_t* colour) = 0;      // 9
  virtual HRESULT GetFaceTextureName(std::int32_t axis, std::int32_t side, BSTR* path) = 0;          // 10
  virtual HRESULT GetFaceTextureParam(std::int32_t axis, std::int32_t side, std::int32_t* quarter_turns) = 0;  // 11

 protected:
  ~IJexVisualPropsFaced() = default;
};

}  // namespace JexReader

// The library's two plain exports, looked up by name.
// DllGetInterface: E_POINTER for a null id or out pointer, E_NOINTERFACE for any id but
// IID_IJexLoader, else a new loader with one reference.
using DllGetInterfaceFn = HRESULT (*)(const IID* iid, void** out);
// DllCanUnloadNow (type DllCanUnloadNowFn of platform/com/unknown.hpp): S_OK when no object of
// the library is alive, S_FALSE otherwise.
