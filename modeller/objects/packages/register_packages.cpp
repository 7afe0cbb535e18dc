#include "modeller/objects/packages/register_packages.hpp"

#include "common/archive/class_registry.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/chips_library.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/package_texts.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/objects/packages/to_layout.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace modeller {

void RegisterPackageKinds() {
  RegisterParametricKinds();
  for (const ClassInfo* info : {&CChipObjLayout::kClass, &CChipObj::kClass, &CChipObjLayout_RES::kClass,
                                &CChipObjLayout_DEL::kClass, &CChipObjLayout_Bga::kClass, &CChipObjLayout_Dip::kClass,
                                &CChipObjLayout_Qfp::kClass, &CChipObjLayout_TO2::kClass, &CChipsBrowserNode::kClass,
                                &CChipsBrowserNode_Dir::kClass, &CChipsBrowserNode_Chip::kClass})
    common::ClassRegistry::add(*info);
  RegisterPackageTexts();
}

}  // namespace modeller
