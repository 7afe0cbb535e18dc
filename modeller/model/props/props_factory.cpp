#include "modeller/model/props/cooler.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/resistor_network.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/submodel.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/props/wall_patch.hpp"

namespace modeller {

CModelProps* CreateModelProps(std::int32_t kind) {
  switch (kind) {
    case kPropsHS3: return new CProps_HS3;
    case kPropsPPR: return new CProps_PPR;
    case kPropsHS2: return new CProps_HS2;
    case kPropsEWP: return new CProps_EWP;
    case kPropsEOP: return new CProps_EOP;
    case kPropsEVT: return new CProps_EVT;
    case kPropsFAN: return new CProps_FAN;
    case kPropsEFN: return new CProps_EFN;
    case kPropsESW: return new CProps_ESW;
    case kPropsCUT: return new CProps_CUT;
    case kPropsECY: return new CProps_ECY;
    case kPropsSBL: return new CProps_SBL;
    case kPropsTHV: return new CProps_THV;
    case kPropsPLT: return new CProps_PLT;
    case kPropsSMO: return new CProps_SMO;
    case kPropsRNT: return new CProps_RNT;
    case kPropsFSR: return new CProps_FSR;
    case kPropsPCM: return new CProps_PCM;
    case kPropsRGN: return new CProps_RGN;
    case kPropsRES: return new CProps_RES;
    case kPropsTEC: return new CProps_TEC;
    case kPropsCLP: return new CProps_CLP;
    case kPropsCPL: return new CProps_CPL;
    case kPropsCTR: return new CProps_CTR;
    case kPropsPVR: return new CProps_PVR;
    case kPropsMPO: return new CProps_MPO;
    case kPropsGAU: return new CProps_GAU;
    case kPropsNUL: return new CProps_NUL;
    case kPropsHPP: return new CProps_HPP;
    default: return nullptr;  // outside the kind table
  }
}

PropFields GetKindFields(std::int32_t kind) {
  // The rows are static: they outlive the set asked.
  const Ref<CModelProps> set(CreateModelProps(kind));
  return set ? set->GetFields() : PropFields{};
}

}  // namespace modeller
