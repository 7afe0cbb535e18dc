// What every kind's property set answers the same way: its class, its kind number, its copy and
// its field rows. A kind derives from CPropsOfKind<itself, its kind> and keeps only what is its own.
#pragma once

#include "modeller/model/props/model_props.hpp"

namespace modeller {

template <class Self, std::int32_t Kind>
class CPropsOfKind : public CModelProps {
 public:
  CPropsOfKind() = default;
  CPropsOfKind(const CPropsOfKind& other) = default;
  CPropsOfKind& operator=(const CPropsOfKind& other) = default;

  const ClassInfo& runtimeClass() const override { return Self::kClass; }
  CModelProps* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
  std::int32_t GetKind() const override { return Kind; }
  PropFields GetFields() const override {
    if constexpr (requires { Self::Fields(); }) {
      return Self::Fields();
    } else {
      return CModelProps::GetFields();
    }
  }
};

}  // namespace modeller
