// The optimisation study's measured and bounded entries: an objective (an object's function to
// minimise or maximise, with a weight) and a constraint (an object's value against a bound).
#pragma once

#include <cstdint>
#include <string>

#include "common/archive/record_of.hpp"
#include "modeller/studies/opt_case.hpp"

namespace modeller {

class CObjFuncInstance : public common::RecordOf<CObjFuncInstance, 1> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;
  // True with an empty text when usable, else the reason.
  bool Validate(std::string& text) const;

  StudyObjectRef object;
  std::int32_t function = -1;
  std::uint32_t kind = 0;  // 0 "Minimize", 1 "Maximize"
  double weight = 1.0;
};

class CConstraintInstance : public common::RecordOf<CConstraintInstance, 0> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;
  bool Validate(std::string& text) const;

  StudyObjectRef object;
  std::int32_t constraint = -1;
  std::uint32_t relation = 0;  // 0 "<=", 1 "==", 2 ">="
  double bound = 0.0;          // SI units
};

// A parameterisation entry's reason not to be used, empty when usable.
bool ValidateParamInstance(const COptCaseInstance& entry, std::string& text);

}  // namespace modeller
