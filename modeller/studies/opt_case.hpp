// The studies' entries and cases: a parameterisation entry (object, property, values), and a
// case of a case map with its parameter values, objectives and constraints.
#pragma once

#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"
#include "common/model-base/obj_base.hpp"
#include "modeller/model/tree/node_obj.hpp"
#include "modeller/studies/cmd_parameter.hpp"

namespace modeller {

// More cases than this are refused before any is built.
inline constexpr std::int64_t kMaxCaseMapSize = 100000;

// A model object a study refers to. Held counted, so that a deleted object never dangles here;
// a study drops the rows of objects that left the model.
using StudyObjectRef = common::Ref<CNodeObj>;

// Object references of the studies: a node the archive has not met in the model is dropped.
void WriteStudyObject(common::Archive& ar, CNodeObj* node);
StudyObjectRef ReadStudyObject(common::Archive& ar);
// The schema of the record being read; one newer than the class writes is refused.
std::uint32_t ReadStudySchema(common::Archive& ar, const common::ClassInfo& info);

class COptCaseInstance : public common::RecordOf<COptCaseInstance, 0> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;

  StudyObjectRef object;
  std::int32_t property = -1;
  common::Ref<CCmdParameter> parameter;
};

class COptCenterCasePart : public common::RecordOf<COptCenterCasePart, 0> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;

  StudyObjectRef object;
  std::int32_t property = -1;
  double value = 0.0;
};

class COptCenterFuncPart : public common::RecordOf<COptCenterFuncPart, 1> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;

  StudyObjectRef object;
  std::int32_t function = -1;
  std::uint32_t kind = 0;  // 0 minimise, 1 maximise
  double weight = 1.0;
  double normalisation = 1.0;
  double value = 0.0;
};

class COptCenterConstraintPart : public common::RecordOf<COptCenterConstraintPart, 0> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;

  StudyObjectRef object;
  std::int32_t constraint = -1;
  std::uint32_t relation = 1;  // 0 "<=", 1 "==", 2 ">="
  double bound = 0.0;
  double value = 0.0;
};

enum OptCaseState : std::int32_t {
  kCaseInvalid = 0,
  kCasePending = 1,
  kCaseSolved = 2,
  kCaseFailed = 3,
  kCaseRunning = 4,
  kCaseRestartable = 5,
};

class COptCenterCase : public common::RecordOf<COptCenterCase, 3> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;

  std::vector<std::unique_ptr<COptCenterCasePart>> params;
  std::vector<std::unique_ptr<COptCenterFuncPart>> objectives;
  std::vector<std::unique_ptr<COptCenterConstraintPart>> constraints;
  std::int32_t state = kCasePending;
  std::string name;
  double total = DBL_MAX;
  double penalty = 0.0;
  std::int32_t mapMember = 0;
  std::string serverName;  // where the case runs; not stored
};

// A counted list of owned objects of class T.
template <class T>
void WriteOwnedList(common::Archive& ar, const std::vector<std::unique_ptr<T>>& list) {
  ar.writeI32(static_cast<std::int32_t>(list.size()));
  for (const auto& item : list) ar.writeObject(item.get());
}

template <class T>
void ReadOwnedList(common::Archive& ar, std::vector<std::unique_ptr<T>>& list) {
  list.clear();
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 2);
  for (std::uint32_t i = 0; i < n; ++i) {
    bool is_new = false;
    T* item = ar.readObjectOf<T>(&is_new);
    if (item == nullptr || !is_new) ar.fail(common::ArchiveCause::Generic, "\"" + T::kClass.name + "\" missing or shared");
    list.emplace_back(item);
  }
}

}  // namespace modeller
