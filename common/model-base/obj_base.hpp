// Reference-counted persistent objects: an intrusive count that starts at 0 (the creator that
// keeps an object takes the first reference), and CObjBase, which adds a run-wide serial number.
// Ref<T> holds one reference and replaces it in the safe order (take new, release old, store).
#pragma once

#include <cstdint>
#include <utility>

#include "common/archive/class_registry.hpp"

namespace common {

template <class Base>
class ObjRefCounterImpl : public Base {
 public:
  ObjRefCounterImpl() = default;
  ObjRefCounterImpl(const ObjRefCounterImpl& other) : Base(other), count_(0) {}
  ObjRefCounterImpl& operator=(const ObjRefCounterImpl& other) {
    Base::operator=(other);
    return *this;  // the count belongs to this object, never copied
  }
  ~ObjRefCounterImpl() override = default;

  void AddRef() { ++count_; }
  void Release() {
    if (count_-- == 1) delete this;
  }
  std::int32_t refCount() const { return count_; }

 private:
  std::int32_t count_ = 0;
};

// Serial numbers: signed 32-bit, the first of a run is 2; the counter is unsigned so that it
// never overflows, and a value that would not fit a signed number starts again at 2.
class SerialCounter {
 public:
  explicit SerialCounter(std::uint32_t last = 1) : last_(last) {}
  std::int32_t next();

 private:
  std::uint32_t last_;
};

class CObjBase : public ObjRefCounterImpl<Persistent> {
 public:
  static const ClassInfo kClass;
  CObjBase() : serial_(NewId()) {}
  CObjBase(const CObjBase& other) : ObjRefCounterImpl<Persistent>(other), serial_(NewId()) {}
  CObjBase& operator=(const CObjBase&) { return *this; }  // the serial number stays
  const ClassInfo& runtimeClass() const override { return kClass; }
  std::int32_t serial() const { return serial_; }
  // A fresh serial number: data built from the object's old number count as stale.
  void RenewSerial() { serial_ = NewId(); }

  static std::int32_t NewId();

 private:
  std::int32_t serial_;
};

// One counted reference to T (T has AddRef and Release).
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  Ref(const Ref& other) : Ref(other.p_) {}
  Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  Ref& operator=(const Ref& other) {
    reset(other.p_);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      T* old = std::exchange(p_, std::exchange(other.p_, nullptr));
      if (old) old->Release();
    }
    return *this;
  }
  ~Ref() {
    if (p_) p_->Release();
  }

  void reset(T* p = nullptr) {
    if (p) p->AddRef();
    T* old = p_;
    p_ = p;
    if (old) old->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

}  // namespace common
