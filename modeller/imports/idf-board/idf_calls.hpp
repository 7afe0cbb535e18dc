// Calls into the IDF module: a failing result or a null interface handed back with success
// becomes an IdfCallError, caught at the boundary of a loading or conversion step.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "idf-import/interfaces/crestle_interfaces.hpp"
#include "platform/com/bstr.hpp"
#include "platform/com/narrow_text.hpp"
#include "platform/com/hresult.hpp"
#include "platform/com/unknown.hpp"

namespace modeller {

class IdfCallError : public std::runtime_error {
 public:
  explicit IdfCallError(HRESULT hr) : std::runtime_error("IDF module call failed"), result(hr) {}
  HRESULT result;
};

inline void CheckIdf(HRESULT hr) {
  if (Failed(hr)) throw IdfCallError(hr);
}

// An interface the module handed out, which must not be null.
template <class T>
com::ComPtr<T> NeedIdf(HRESULT hr, T* p) {
  com::ComPtr<T> held(p);
  CheckIdf(hr);
  if (!held) throw IdfCallError(E_POINTER);
  return held;
}

// Another interface of the same object, or none when the object does not have it.
template <class To, class From>
com::ComPtr<To> QueryIdf(From* object) {
  To* out = nullptr;
  if (object == nullptr || Failed(object->QueryInterface(To::kIid, reinterpret_cast<void**>(&out)))) {
    if (out) out->Release();
    return {};
  }
  return com::ComPtr<To>(out);
}

// A text getter's result as UTF-8.
template <class Object, class Getter>
std::string IdfText(Object* object, Getter getter) {
  com::Bstr text;
  CheckIdf((object->*getter)(text.Put()));
  return com::Utf8FromBstr(text.Get());
}

// Every element of an enumerator: its count, then Next for one element at a time.
template <class Enum>
std::vector<com::ComPtr<typename Enum::ElementType>> IdfElements(Enum* e) {
  std::uint32_t count = 0;
  CheckIdf(e->GetCount(&count));
  std::vector<com::ComPtr<typename Enum::ElementType>> out;
  for (std::uint32_t i = 0; i < count; ++i) {
    typename Enum::ElementType* p = nullptr;
    std::uint32_t fetched = 0;
    const HRESULT hr = e->Next(1, &p, &fetched);
    out.push_back(NeedIdf(hr, p));
  }
  return out;
}

// The elements a getter hands out as an enumerator. The module answers an empty list with
// E_NOTIMPL and no enumerator: a board without placements or holes is no failure.
template <class Enum>
std::vector<com::ComPtr<typename Enum::ElementType>> IdfList(HRESULT hr, Enum* e) {
  if (hr == E_NOTIMPL && e == nullptr) return {};
  com::ComPtr<Enum> held = NeedIdf(hr, e);
  return IdfElements(held.Get());
}

}  // namespace modeller
