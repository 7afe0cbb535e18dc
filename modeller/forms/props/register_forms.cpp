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

// A kind's row of the forms table: the table hands its maker sets of that kind only, so `make`
// takes the kind's own class and asks no question of its own.
template <class Props, class Make>
PropsFormMaker KindForm(Make make) {
  return [make](CModelProps& set, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* props = dynamic_cast<Props*>(&set);
    return props != nullptr ? make(*props, comp, std::move(host)) : nullptr;
  };
}

template <class Props, class Make>
PropsSeveralFormMaker KindSeveralForm(Make make) {
  return [make](CModelProps& set, FormHost host, bool distribute) -> SeveralObjectsForm {
    auto* props = dynamic_cast<Props*>(&set);
    return props != nullptr ? make(*props, std::move(host), distribute) : SeveralObjectsForm{};
  };
}

template <class Form, class Props>
PropsFormMaker FlatObjectMaker() {
  return KindForm<Props>([](Props& props, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<Form>(std::move(host), props, FaceArea(comp));
  });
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
  RegisterPropsKindForm(kPropsEOP, register_forms::KindForm<CProps_EOP>([](CProps_EOP& opening, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgEOPForm>(std::move(host), opening);
  }));
  for (const std::int32_t kind : {kPropsFAN, kPropsEFN})
    RegisterPropsKindForm(kind, register_forms::KindForm<CProps_FANx>([](CProps_FANx& fan, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
      return std::make_unique<CPropDlgFANxForm>(std::move(host), fan, comp);
    }));
  RegisterPropsKindForm(kPropsFSR, register_forms::KindForm<CProps_FSR>([](CProps_FSR& source, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgFSRForm>(std::move(host), source);
  }));
  RegisterPropsKindForm(kPropsRGN, register_forms::KindForm<CProps_RGN>([](CProps_RGN& region, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgRGNForm>(std::move(host), region);
  }));
  RegisterPropsKindForm(kPropsSBL, register_forms::KindForm<CProps_SBL>([](CProps_SBL& block, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    // A cylinder (a board's capacitor) has the compact dialog.
    const CCompGeom* geometry = comp != nullptr ? comp->GetGeometry() : nullptr;
    if (geometry != nullptr && geometry->GetGeomKind() == kGeomCylinder)
      return std::make_unique<CPropDlgSBLSimpleForm>(std::move(host), block);
    return std::make_unique<CPropDlgSBLForm>(std::move(host), block);
  }));
  RegisterPropsKindForm(kPropsPVR, register_forms::KindForm<CProps_PVR>([](CProps_PVR& volume, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgPVR2Form>(std::move(host), volume, comp);
  }));
  for (const std::int32_t kind : {kPropsHS3, kPropsHS2})
    RegisterPropsKindForm(kind, register_forms::KindForm<CProps_HSx>([](CProps_HSx& source, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
      return std::make_unique<CPropDlgHSxForm>(std::move(host), source);
    }));
  RegisterPropsKindForm(kPropsPLT, register_forms::KindForm<CProps_PLT>([](CProps_PLT& plate, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgPLTForm>(std::move(host), plate, comp);
  }));
  RegisterPropsKindSeveralForm(kPropsPLT, register_forms::KindSeveralForm<CProps_PLT>([](CProps_PLT& plate, FormHost host, bool distribute) -> SeveralObjectsForm {
    return register_forms::SeveralObjects(std::make_unique<CPropDlgPLTForm>(std::move(host), plate, nullptr, true), distribute);
  }));
  RegisterPropsKindSeveralForm(kPropsSBL, register_forms::KindSeveralForm<CProps_SBL>([](CProps_SBL& block, FormHost host, bool distribute) -> SeveralObjectsForm {
    return register_forms::SeveralObjects(std::make_unique<CPropDlgSBLForm>(std::move(host), block, true), distribute);
  }));
  RegisterPropsKindForm(kPropsCTR, register_forms::KindForm<CProps_CTR>([](CProps_CTR& contact, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgCTRForm>(std::move(host), contact, comp);
  }));
  RegisterPropsKindForm(kPropsTHV, register_forms::KindForm<CProps_THV>([](CProps_THV& via, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgTHVForm>(std::move(host), via, comp);
  }));
  RegisterPropsKindForm(kPropsRES, register_forms::KindForm<CProps_RES>([](CProps_RES& resistor, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    if (!resistor.heatSource) return nullptr;
    return std::make_unique<CPropDlgRESForm>(std::move(host), resistor);
  }));
  RegisterPropsKindForm(kPropsTEC, register_forms::KindForm<CProps_TEC>([](CProps_TEC& cooler, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgTECForm>(std::move(host), cooler, comp);
  }));
  RegisterPropsKindForm(kPropsCLP, register_forms::KindForm<CProps_CLP>([](CProps_CLP& pipe, CCompObj* comp, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgCLPForm>(std::move(host), pipe, comp);
  }));
  RegisterPropsKindForm(kPropsCPL, register_forms::KindForm<CProps_CPL>([](CProps_CPL& cold, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgCPLForm>(std::move(host), cold);
  }));
  RegisterPropsKindForm(kPropsPCM, register_forms::KindForm<CProps_PCM>([](CProps_PCM& pcm, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgPCMForm>(std::move(host), pcm);
  }));
  RegisterPropsKindForm(kPropsHPP, register_forms::KindForm<CProps_HPP>([](CProps_HPP& pipe, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgHPPForm>(std::move(host), pipe);
  }));
  RegisterPropsKindForm(kPropsSMO, register_forms::KindForm<CProps_SMO>([](CProps_SMO& submodel, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgSMOForm>(std::move(host), submodel);
  }));
  RegisterPropsKindForm(kPropsMPO, register_forms::KindForm<CProps_MPO>([](CProps_MPO& probe, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    return std::make_unique<CPropDlgMPOForm>(std::move(host), probe);
  }));
}

}  // namespace modeller
