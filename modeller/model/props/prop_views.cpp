#include "modeller/model/props/prop_views.hpp"

namespace modeller {

void CScalarPropArrayImpl::Add(IScalarProp* view) {
  if (view == nullptr) return;
  views_.emplace_back(static_cast<common::ObjRefCounterImpl<IScalarProp>*>(view));
}

}  // namespace modeller
