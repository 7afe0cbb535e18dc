#include "modeller/studies/study_hooks.hpp"

#include <stdexcept>

namespace modeller {

namespace {

template <class T>
T& StudyOf(CKelviaDoc& doc, StudySlot slot) {
  common::Persistent* object = doc.GetStudyObject(slot);
  if (object == nullptr || !object->isKindOf(T::kClass)) throw std::logic_error(T::kClass.name + " is not registered");
  return static_cast<T&>(*object);
}

}  // namespace

void RegisterStudyKinds() {
  for (const common::ClassInfo* info :
       {&CCmdParameter::kClass, &CCmdParametersLib::kClass, &COptCaseInstance::kClass, &COptCenterCasePart::kClass,
        &COptCenterFuncPart::kClass, &COptCenterConstraintPart::kClass, &COptCenterCase::kClass,
        &CObjFuncInstance::kClass, &CConstraintInstance::kClass, &COptCenter::kClass, &CParametrizationCenter::kClass})
    common::ClassRegistry::add(*info);
  SetProjectStudyClass(StudySlot::kParameters, &CCmdParametersLib::kClass);
  SetProjectStudyClass(StudySlot::kOptimisation, &COptCenter::kClass);
  SetProjectStudyClass(StudySlot::kParametrization, &CParametrizationCenter::kClass);
}

CCmdParametersLib& GetCmdParametersLib(CKelviaDoc& doc) { return StudyOf<CCmdParametersLib>(doc, StudySlot::kParameters); }

COptCenter& GetOptCenter(CKelviaDoc& doc) { return StudyOf<COptCenter>(doc, StudySlot::kOptimisation); }

CParametrizationCenter& GetParametrizationCenter(CKelviaDoc& doc) {
  CParametrizationCenter& center = StudyOf<CParametrizationCenter>(doc, StudySlot::kParametrization);
  center.Attach(doc);
  return center;
}

}  // namespace modeller
