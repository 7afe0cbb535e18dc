// A client of the module built apart from it, as a C program would be: its own identifiers and
// its own tables of function pointers, slot by slot. Only the result codes, GUID and BSTR come
// from the platform layer. Every call goes through obj->lpVtbl->Method(obj, ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/bstr.hpp"
#include "platform/com/create_instance.hpp"
#include "platform/com/guid.hpp"
#include "platform/com/hresult.hpp"
#include "platform/com/module_loader.hpp"
#include "platform/com/narrow_text.hpp"
#include "platform/com/testing/temp_registry.hpp"

namespace client {

inline GUID Id(const char* text) { return *com::GuidFromString(text); }

inline const GUID kIUnknown = Id("{00000000-0000-0000-C000-000000000046}");
inline const GUID kIClassFactory = Id("{00000001-0000-0000-C000-000000000046}");
inline const GUID kModelLoaderClass = Id("{CBED6128-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfModelLoader = Id("{CBED6112-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIProgressListener = Id("{71B1FF10-D888-11D3-9B64-0008C7B2ED76}");
inline const GUID kIIdfBoard = Id("{CBED6113-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfLibrary = Id("{CBED6114-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfInformation = Id("{CBED6115-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfDrilledHole = Id("{CBED6116-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfCompRef = Id("{CBED6117-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfPlacement = Id("{CBED6118-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfComponent = Id("{CBED6119-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfPower = Id("{CBED611A-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfMaterialProps = Id("{CBED611B-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfExtrusion = Id("{CBED611C-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfOutline = Id("{CBED611D-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfLineSegment = Id("{CBED611E-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfArcSegment = Id("{CBED611F-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIIdfCircleSegment = Id("{CBED6120-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIEnumIdfDrilledHole = Id("{CBED6121-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIEnumIdfInstance = Id("{CBED6122-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIEnumIdfComponent = Id("{CBED6123-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIEnumIdfExtrusion = Id("{CBED6124-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIEnumIdfOutline = Id("{CBED6125-5F2B-11D4-8C5E-00A02407B26F}");
inline const GUID kIEnumIdfOutlineSegment = Id("{CBED6126-5F2B-11D4-8C5E-00A02407B26F}");

struct Point2 {
  double X, Y;
};
struct SystemTime {
  std::uint16_t wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};
using Long = std::int32_t;   // the interfaces' long
using ULong = std::uint32_t;  // unsigned long
using Enum32 = std::int32_t;  // every enumeration

#define CLIENT_UNKNOWN(Self)                                  \
  HRESULT (*QueryInterface)(Self*, const GUID*, void**);      \
  ULong (*AddRef)(Self*);                                     \
  ULong (*Release)(Self*);

#define CLIENT_OBJECT(Name, ...)   \
  struct Name;                     \
  struct Name##Vtbl {              \
    CLIENT_UNKNOWN(Name)           \
    __VA_ARGS__                    \
  };                               \
  struct Name {                    \
    const Name##Vtbl* lpVtbl;      \
  };

CLIENT_OBJECT(Unknown, )
CLIENT_OBJECT(Outline, HRESULT (*GetSegments)(Outline*, void** piEnum);)
CLIENT_OBJECT(LineSegment, HRESULT (*GetStart)(LineSegment*, Point2*);
              HRESULT (*GetEnd)(LineSegment*, Point2*);)
CLIENT_OBJECT(ArcSegment, HRESULT (*GetStart)(ArcSegment*, Point2*);
              HRESULT (*GetEnd)(ArcSegment*, Point2*);
              HRESULT (*GetIncludeAngle)(ArcSegment*, double*);)
CLIENT_OBJECT(CircleSegment, HRESULT (*GetCenter)(CircleSegment*, Point2*);
              HRESULT (*GetRadius)(CircleSegment*, double*);)
CLIENT_OBJECT(MaterialProps, HRESULT (*GetThermalCond)(MaterialProps*, double*);
              HRESULT (*GetSpecificHeat)(MaterialProps*, double*);)
CLIENT_OBJECT(Extrusion, HRESULT (*GetId)(Extrusion*, BSTR*);
              HRESULT (*GetTopHeight)(Extrusion*, double*);
              HRESULT (*GetBottomHeight)(Extrusion*, double*);
              HRESULT (*GetOutline)(Extrusion*, Outline**);
              HRESULT (*GetCutouts)(Extrusion*, void** piEnum);
              HRESULT (*GetMaterialProps)(Extrusion*, MaterialProps**);
              HRESULT (*GetThermCond)(Extrusion*, double*);
              HRESULT (*GetThetaJB)(Extrusion*, double*);
              HRESULT (*GetThetaJC)(Extrusion*, double*);)
CLIENT_OBJECT(DrilledHole, HRESULT (*GetCenter)(DrilledHole*, Point2*);
              HRESULT (*GetDiameter)(DrilledHole*, double*);
              HRESULT (*GetHoleType)(DrilledHole*, Enum32*);
              HRESULT (*GetPlatingStyle)(DrilledHole*, Enum32*);
              HRESULT (*GetAssocPartName)(DrilledHole*, BSTR*);)
CLIENT_OBJECT(Power, HRESULT (*GetNominal)(Power*, double*);
              HRESULT (*GetMinimum)(Power*, double*);
              HRESULT (*GetMaximum)(Power*, double*);)
CLIENT_OBJECT(Component, HRESULT (*GetPackageName)(Component*, BSTR*);
              HRESULT (*GetPartNumber)(Component*, BSTR*);
              HRESULT (*GetExtrusions)(Component*, void** piEnum);
              HRESULT (*GetPower)(Component*, Power**);
              HRESULT (*GetMaximalPower)(Component*, double*);)
CLIENT_OBJECT(CompRef, HRESULT (*GetPackageName)(CompRef*, BSTR*);
              HRESULT (*GetPartNumber)(CompRef*, BSTR*);
              HRESULT (*GetRefDesignator)(CompRef*, BSTR*);)
CLIENT_OBJECT(Placement, HRESULT (*GetTransform)(Placement*, double (*)[3], double*);
              HRESULT (*GetOrigin)(Placement*, Point2*);
              HRESULT (*GetMountOffset)(Placement*, double*);
              HRESULT (*GetRotationAngle)(Placement*, double*);
              HRESULT (*GetBoardSide)(Placement*, Enum32*);
              HRESULT (*IsPlaced)(Placement*, Long*);)
CLIENT_OBJECT(Information, HRESULT (*GetSourceAppName)(Information*, BSTR*);
              HRESULT (*GetCreationDateTime)(Information*, SystemTime*);)
CLIENT_OBJECT(Board, HRESULT (*GetName)(Board*, BSTR*);
              HRESULT (*GetExtrusions)(Board*, void** piEnum);
              HRESULT (*GetDrilledHoles)(Board*, void** piEnum);
              HRESULT (*GetInstances)(Board*, void** piEnum);)
CLIENT_OBJECT(Library, HRESULT (*GetComponents)(Library*, void** piEnum);)
CLIENT_OBJECT(ProgressListener, HRESULT (*SetProgress)(ProgressListener*, float);
              HRESULT (*IsTerminated)(ProgressListener*);)
CLIENT_OBJECT(ModelLoader,
              HRESULT (*LoadBoardFile)(ModelLoader*, BSTR, ProgressListener*, Board**);
              HRESULT (*LoadLibraryFile)(ModelLoader*, BSTR, ProgressListener*, Library**);)
CLIENT_OBJECT(ClassFactory,
              HRESULT (*CreateInstance)(ClassFactory*, Unknown* outer, const GUID*, void**);
              HRESULT (*LockServer)(ClassFactory*, Long);)

// The six enumerators share one table; Element is what Next hands out.
template <class Element>
struct Enumerator;
template <class Element>
struct EnumeratorVtbl {
  CLIENT_UNKNOWN(Enumerator<Element>)
  HRESULT (*Next)(Enumerator<Element>*, ULong, Element**, ULong*);
  HRESULT (*Skip)(Enumerator<Element>*, ULong);
  HRESULT (*Reset)(Enumerator<Element>*);
  HRESULT (*Clone)(Enumerator<Element>*, Enumerator<Element>**);
  HRESULT (*GetCount)(Enumerator<Element>*, ULong*);
};
template <class Element>
struct Enumerator {
  const EnumeratorVtbl<Element>* lpVtbl;
};

#undef CLIENT_OBJECT
#undef CLIENT_UNKNOWN

// Holds one reference and releases it; Put() gives the slot for an out parameter.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* p) : p_(p) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ref& operator=(Ref&& o) noexcept {
    Reset();
    p_ = std::exchange(o.p_, nullptr);
    return *this;
  }
  ~Ref() { Reset(); }
  void Reset() {
    if (p_) p_->lpVtbl->Release(p_);
    p_ = nullptr;
  }
  T* Get() const { return p_; }
  const auto* operator->() const { return p_->lpVtbl; }  // ref->Method(ref.Get(), ...)
  explicit operator bool() const { return p_ != nullptr; }
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

 private:
  T* p_ = nullptr;
};

// Asks any object for another interface.
template <class To, class From>
HRESULT Query(From* object, const GUID& iid, Ref<To>& out) {
  return object->lpVtbl->QueryInterface(object, &iid, out.PutVoid());
}

// Every element of an enumerator, in order, through Next(1, &p, null).
template <class Element, class Owner, class Getter>
std::vector<Ref<Element>> Elements(Owner* owner, Getter getter) {
  std::vector<Ref<Element>> out;
  Ref<Enumerator<Element>> e;
  if (getter(owner, e.PutVoid()) != S_OK) return out;
  for (;;) {
    Element* p = nullptr;
    if (e->Next(e.Get(), 1, &p, nullptr) != S_OK) break;
    out.emplace_back(p);
  }
  return out;
}

// A BSTR out parameter read as UTF-8, freed at once; nothing when the call did not succeed.
template <class Object, class Getter>
std::optional<std::string> Text(Object* object, Getter getter) {
  BSTR text = nullptr;
  if (getter(object, &text) != S_OK) return std::nullopt;
  std::string utf8 = com::Utf8FromBstr(text);
  SysFreeString(text);
  return utf8;
}

// The module registered in a temporary class registry and loaded as the modeller will load
// it: by ProgID through the registry and dlopen.
class Session {
 public:
  Session();
  ~Session();
  // A new loader made by ProgID (IID_IUnknown, then IIdfModelLoader).
  Ref<ModelLoader> NewLoader();
  HRESULT CanUnloadNow() const;
  com::LoadedModule& Module() { return *module_; }
  const com::testing::TempRegistry& Registry() const { return registry_; }

 private:
  com::testing::TempRegistry registry_;
  std::optional<com::LoadedModule> module_;
  std::vector<com::LoadedModule> handles_;  // one per loader made; unloaded when allowed
};

// BSTR of a path, owned by the caller.
com::Bstr PathText(const std::string& path);
std::string Fixture(const std::string& name);

}  // namespace client
