#include "modeller/forms/imports/dxf_outline_dialogs.hpp"

#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/props_hooks.hpp"

namespace modeller {

namespace dc = dxf_outline_controls;

std::vector<std::int32_t> DxfKindsForMode(std::int32_t mode) {
  std::vector<std::int32_t> kinds;
  for (std::int32_t k = 0; k < kPropsKindCount; ++k) {
    const bool listed = mode == 1   ? IsPlanarPropsKind(k) || IsEnclosureSidePropsKind(k)
                        : mode == 2 ? IsVolumePropsKind(k) || IsEnclosureSidePropsKind(k)
                        : mode == 3 ? IsPlanarPropsKind(k) && IsInteriorPropsKind(k)
                        : mode == 4 ? IsVolumePropsKind(k) && IsInteriorPropsKind(k)
                                    : true;
    if (listed) kinds.push_back(k);
  }
  return kinds;
}

CDxfOptionsDlgForm::CDxfOptionsDlgForm(FormHost host) : CPropDlgBaseForm(std::move(host)) {
  SetCaption("DXF Import Options");
  AddChoice(dc::kMethod, &method_, {"&Layers", "&Colors", "&Entities"});
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
}

CDxfUnitDlgForm::CDxfUnitDlgForm(FormHost host) : CPropDlgBaseForm(std::move(host)) {
  SetCaption("DXF Drawing Unit");
  std::vector<std::string> names;
  if (Host().units != nullptr) {
    const common::CUnitsCategory& length = Host().units->Category(unit_categories::kLength);
    for (const common::CUnitDef& u : length.units) names.push_back(u.name);
    unit_ = static_cast<std::int32_t>(length.current);
  }
  AddChoice(dc::kUnit, &unit_, std::move(names));
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
}

double CDxfUnitDlgForm::MetresPerUnit() const {
  if (Host().units == nullptr || unit_ < 0) return 0;
  const common::CUnitsCategory& length = Host().units->Category(unit_categories::kLength);
  if (static_cast<std::size_t>(unit_) >= length.units.size()) return 0;
  return Host().units->ToSI(unit_categories::kLength, static_cast<std::size_t>(unit_), 1.0, true);
}

CDxfCompTypeDlgForm::CDxfCompTypeDlgForm(FormHost host, const DxfRememberedKinds& remembered, std::int32_t mode,
                                         CCompObj& component, CDxfKindPrototypes* kinds, DxfEditKindSet edit)
    : CPropDlgBaseForm(std::move(host)),
      remembered_(remembered),
      mode_(mode >= 0 && mode < 5 ? mode : 0),
      component_(component),
      kinds_(kinds),
      edit_(std::move(edit)) {
  SetCaption("Component Type");
  listed_ = DxfKindsForMode(mode_);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < listed_.size(); ++i) {
    names.push_back(GetPropsKindName(listed_[i]));
    if (listed_[i] == remembered_[static_cast<std::size_t>(mode_)]) row_ = static_cast<std::int32_t>(i);
  }
  Controls().Add(dc::kName, ControlKind::kEdit).enabled = false;
  AddChoice(dc::kKinds, &row_, std::move(names));
  AddCheck(dc::kAssumeForAll, &assume_);
  AddButton(dc::kProperties);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
}

void CDxfCompTypeDlgForm::AfterLoad() {
  Control(dc::kName)->text = component_.GetName();
  Enable(dc::kProperties, EditableSet() != nullptr);
}

CModelProps* CDxfCompTypeDlgForm::EditableSet() {
  const FormControl* kinds = Control(dc::kKinds);
  const int row = kinds ? kinds->value : -1;
  if (!kinds_ || !edit_ || row < 0 || row >= static_cast<int>(listed_.size())) return nullptr;
  const std::int32_t kind = listed_[static_cast<std::size_t>(row)];
  if (!GetPropsKindHooks(kind).edit_properties) return nullptr;
  CModelProps* set = kinds_->Prototype(kind);
  return set && set->HasPropertyDialog() ? set : nullptr;
}

PressOutcome CDxfCompTypeDlgForm::OnControl(const ControlEvent& event) {
  if (event.id == dc::kKinds) {
    Enable(dc::kProperties, EditableSet() != nullptr);
    return std::nullopt;
  }
  if (event.id != dc::kProperties) return PressOutcome::Unknown();
  // What the kind's dialog keeps stays in the import's set of that kind.
  if (CModelProps* set = EditableSet()) edit_(*set, component_);
  return PressOutcome::Done(false);
}

void CDxfCompTypeDlgForm::StoreProperties() {
  if (row_ >= 0 && row_ < static_cast<std::int32_t>(listed_.size()))
    remembered_[static_cast<std::size_t>(mode_)] = listed_[static_cast<std::size_t>(row_)];
}

CDxfOutlineDialogs::CDxfOutlineDialogs(FormHost host, RunModal run, DxfEditKindSet edit)
    : host_(std::move(host)), run_(std::move(run)), edit_(std::move(edit)) {}

bool CDxfOutlineDialogs::ChooseMethod(std::int32_t& method) {
  auto options = std::make_shared<CDxfOptionsDlgForm>(host_);
  options->Open();
  if (!run_ || !run_(options) || !options->Accepted()) return false;
  method = options->Method();
  return true;
}

bool CDxfOutlineDialogs::ChooseUnit(double& metres_per_unit) {
  auto form = std::make_shared<CDxfUnitDlgForm>(host_);
  form->Open();
  if (!run_ || !run_(form) || !form->Accepted()) return false;
  metres_per_unit = form->MetresPerUnit();
  return metres_per_unit > 0;
}

void CDxfOutlineDialogs::ChooseKind(CCompObj& component, bool flat, std::int32_t& kind, bool& assume_for_all,
                                    CDxfKindPrototypes& kinds) {
  const std::int32_t mode = flat ? 3 : 4;
  auto form = std::make_shared<CDxfCompTypeDlgForm>(host_, remembered_, mode, component, &kinds, edit_);
  form->Open();
  if (run_ && run_(form) && form->Accepted()) {
    remembered_ = form->Remembered();
    assume_for_all = form->AssumeForAll();
  }
  // Stopped or not, the component takes the kind this import remembers for its class.
  kind = remembered_[static_cast<std::size_t>(mode)];
}

}  // namespace modeller
