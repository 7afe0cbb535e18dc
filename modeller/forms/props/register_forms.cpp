#include "modeller/forms/props/register_forms.hpp"

#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/props/prop_dlg_clp_form.hpp"
#include "modeller/forms/props/prop_dlg_cpl_form.hpp"
#include "modeller/forms/props/prop_dlg_ctr_form.hpp"
#include "modeller/forms/props/prop_dlg_eop_form.hpp"
#include "modeller/forms/props/prop_dlg_evt_form.hpp"
#include "modeller/forms/props/prop_dlg_ewp_form.hpp"
#include "modeller/forms/props/prop_dlg_fanx_form.hpp"
#include "modeller/forms/props/prop_dlg_fsr_form.hpp"
#include "modeller/forms/props/prop_dlg_hsx_form.hpp"
#include "modeller/forms/props/prop_dlg_pcm_form.hpp"
#include "modeller/forms/props/prop_dlg_plt_form.hpp"
#include "modeller/forms/props/prop_dlg_ppr_form.hpp"
#include "modeller/forms/props/prop_dlg_res_form.hpp"
#include "modeller/forms/props/prop_dlg_rgn_form.hpp"
#include "modeller/forms/props/prop_dlg_pvr2_form.hpp"
#include "modeller/forms/props/prop_dlg_sbl_form.hpp"
#include "modeller/forms/props/prop_dlg_sbl_simple_form.hpp"
#include "modeller/forms/props/prop_dlg_small_forms.hpp"
#include "modeller/forms/props/prop_dlg_tec_form.hpp"
#include "modeller/forms/props/prop_dlg_thv_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/cooler.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/submodel.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/model/props/wall_patch.hpp"

namespace modeller {

namespace register_forms {

// The face of a flat object: the first two of its sizes (1 without an object).
double FaceArea(const CCompObj* comp) {
  if (comp == nullptr) return 1.0;
  double size[3] = {0, 0, 0};
  comp->GetSize(size);
  return size[0] * size[1];
}

template <class Form, class Props>
PropsFormMaker FlatObjectMaker() {
  return [](CModelProps& set, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* props = dynamic_cast<Props*>(&set);
    if (props == nullptr) return nullptr;
    return std::make_unique<Form>(std::move(host), *props, FaceArea(comp));
  };
}

// The variant for several components of a kind whose form has one: its switch read back.
template <class Form>
SeveralObjectsForm SeveralObjects(std::unique_ptr<Form> form, bool distribute) {
  form->SetDistributePower(distribute);
  const Form* read = form.get();
  return {std::move(form), [read] { return read->GetDistributePower(); }};
}

}  // namespace register_forms

void RegisterPropertyForms() {
  RegisterPropsKindForm(kPropsEVT, register_forms::FlatObjectMaker<CPropDlgEVTForm, CProps_EVT>());
  RegisterPropsKindForm(kPropsEWP, register_forms::FlatObjectMaker<CPropDlgEWPForm, CProps_EWP>());
  RegisterPropsKindForm(kPropsPPR, register_forms::FlatObjectMaker<CPropDlgPPRForm, CProps_PPR>());
  RegisterPropsKindForm(kPropsEOP, [](CModelProps& set, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* opening = dynamic_cast<CProps_EOP*>(&set);
    if (opening == nullptr) return nullptr;
    return std::make_unique<CPropDlgEOPForm>(std::move(host), *opening);
  });
  for (const std::int32_t kind : {kPropsFAN, kPropsEFN})
    RegisterPropsKindForm(kind, [](CModelProps& set, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
      auto* fan = dynamic_cast<CProps_FANx*>(&set);
      if (fan == nullptr) return nullptr;
      return std::make_unique<CPropDlgFANxForm>(std::move(host), *fan, comp);
    });
  RegisterPropsKindForm(kPropsFSR, [](CModelProps& set, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* source = dynamic_cast<CProps_FSR*>(&set);
    if (source == nullptr) return nullptr;
    return std::make_unique<CPropDlgFSRForm>(std::move(host), *source);
  });
  RegisterPropsKindForm(kPropsRGN, [](CModelProps& set, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* region = dynamic_cast<CProps_RGN*>(&set);
    if (region == nullptr) return nullptr;
    return std::make_unique<CPropDlgRGNForm>(std::move(host), *region);
  });
  RegisterPropsKindForm(kPropsSBL, [](CModelProps& set, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* block = dynamic_cast<CProps_SBL*>(&set);
    if (block == nullptr) return nullptr;
    // A cylinder (a board's capacitor) has the compact dialog.
    const CCompGeom* geometry = comp != nullptr ? comp->GetGeometry() : nullptr;
    if (geometry != nullptr && geometry->GetGeomKind() == kGeomCylinder)
      return std::make_unique<CPropDlgSBLSimpleForm>(std::move(host), *block);
    return std::make_unique<CPropDlgSBLForm>(std::move(host), *block);
  });
  RegisterPropsKindForm(kPropsPVR, [](CModelProps& set, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* volume = dynamic_cast<CProps_PVR*>(&set);
    if (volume == nullptr) return nullptr;
    return std::make_unique<CPropDlgPVR2Form>(std::move(host), *volume, comp);
  });
  for (const std::int32_t kind : {kPropsHS3, kPropsHS2})
    RegisterPropsKindForm(kind, [](CModelProps& set, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
      auto* source = dynamic_cast<CProps_HSx*>(&set);
      if (source == nullptr) return nullptr;
      return std::make_unique<CPropDlgHSxForm>(std::move(host), *source);
    });
  RegisterPropsKindForm(kPropsPLT, [](CModelProps& set, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* plate = dynamic_cast<CProps_PLT*>(&set);
    if (plate == nullptr) return nullptr;
    return std::make_unique<CPropDlgPLTForm>(std::move(host), *plate, comp);
  });
  RegisterPropsKindSeveralForm(kPropsPLT, [](CModelProps& set, FormHost host, bool distribute) -> SeveralObjectsForm {
    auto* plate = dynamic_cast<CProps_PLT*>(&set);
    if (plate == nullptr) return {};
    return register_forms::SeveralObjects(std::make_unique<CPropDlgPLTForm>(std::move(host), *plate, nullptr, true), distribute);
  });
  RegisterPropsKindSeveralForm(kPropsSBL, [](CModelProps& set, FormHost host, bool distribute) -> SeveralObjectsForm {
    auto* block = dynamic_cast<CProps_SBL*>(&set);
    if (block == nullptr) return {};
    return register_forms::SeveralObjects(std::make_unique<CPropDlgSBLForm>(std::move(host), *block, true), distribute);
  });
  RegisterPropsKindForm(kPropsCTR, [](CModelProps& set, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* contact = dynamic_cast<CProps_CTR*>(&set);
    if (contact == nullptr) return nullptr;
    return std::make_unique<CPropDlgCTRForm>(std::move(host), *contact, comp);
  });
  RegisterPropsKindForm(kPropsTHV, [](CModelProps& set, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* via = dynamic_cast<CProps_THV*>(&set);
    if (via == nullptr) return nullptr;
    return std::make_unique<CPropDlgTHVForm>(std::move(host), *via, comp);
  });
  RegisterPropsKindForm(kPropsRES, [](CModelProps& set, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* resistor = dynamic_cast<CProps_RES*>(&set);
    if (resistor == nullptr || !resistor->heatSource) return nullptr;
    return std::make_unique<CPropDlgRESForm>(std::move(host), *resistor);
  });
  RegisterPropsKindForm(kPropsTEC, [](CModelProps& set, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* cooler = dynamic_cast<CProps_TEC*>(&set);
    if (cooler == nullptr) return nullptr;
    return std::make_unique<CPropDlgTECForm>(std::move(host), *cooler, comp);
  });
  RegisterPropsKindForm(kPropsCLP, [](CModelProps& set, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* pipe = dynamic_cast<CProps_CLP*>(&set);
    if (pipe == nullptr) return nullptr;
    return std::make_unique<CPropDlgCLPForm>(std::move(host), *pipe, comp);
  });
  RegisterPropsKindForm(kPropsCPL, [](CModelProps& set, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* cold = dynamic_cast<CProps_CPL*>(&set);
    if (cold == nullptr) return nullptr;
    return std::make_unique<CPropDlgCPLForm>(std::move(host), *cold);
  });
  RegisterPropsKindForm(kPropsPCM, [](CModelProps& set, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* pcm = dynamic_cast<CProps_PCM*>(&set);
    if (pcm == nullptr) return nullptr;
    return std::make_unique<CPropDlgPCMForm>(std::move(host), *pcm);
  });
  RegisterPropsKindForm(kPropsHPP, [](CModelProps& set, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* pipe = dynamic_cast<CProps_HPP*>(&set);
    if (pipe == nullptr) return nullptr;
    return std::make_unique<CPropDlgHPPForm>(std::move(host), *pipe);
  });
  RegisterPropsKindForm(kPropsSMO, [](CModelProps& set, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* submodel = dynamic_cast<CProps_SMO*>(&set);
    if (submodel == nullptr) return nullptr;
    return std::make_unique<CPropDlgSMOForm>(std::move(host), *submodel);
  });
  RegisterPropsKindForm(kPropsMPO, [](CModelProps& set, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* probe = dynamic_cast<CProps_MPO*>(&set);
    if (probe == nullptr) return nullptr;
    return std::make_unique<CPropDlgMPOForm>(std::move(host), *probe);
  });
}

}  // namespace modeller
