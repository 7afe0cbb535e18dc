// What every persistent record declares alike, written once: its schema and the class it answers
// at run time. A record derives from RecordOf<itself, its schema, its base> and declares only
// its own `kClass`, defined with `common::ClassOf<X>("X", &Base::kClass, X::kSchema)`; its
// constructors hand their base's arguments on as `Record(...)`.
#pragma once

#include <cstdint>

#include "common/archive/class_registry.hpp"

namespace common {

template <class Self, std::uint32_t Schema, class Base = Persistent>
class RecordOf : public Base {
 public:
  static constexpr std::uint32_t kSchema = Schema;

  using Record = RecordOf;
  using Base::Base;
  const ClassInfo& runtimeClass() const override { return Self::kClass; }
};

}  // namespace common
