#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/porous_planar.hpp"

namespace modeller {

CModelProps* CreateModelProps(std::int32_t kind) {
  switch (kind) {
    case kPropsHS3: return new CProps_HS3;
    case kPropsPPR: return new CProps_PPR;
    case kPropsHS2: return new CProps_HS2;
    default: return nullptr;  // kinds this library does not make yet
  }
}

}  // namespace modeller
