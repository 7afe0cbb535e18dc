#include "modeller/forms/imports/dxf_outline_dialogs.hpp"

#include "modeller/model/props/model_props.hpp"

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

CDxfCompTypeDlgForm::CDxfCompTypeDlgForm(FormHost host, const DxfRememberedKinds& remembered, std::int32_t mode,
                                         const std::string& name)
    : CPropDlgBaseForm(std::move(host)), remembered_(remembered), mode_(mode >= 0 && mode < 5 ? mode : 0), name_(name) {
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
  Control(dc::kName)->text = name_;
  // The kinds' own dialogs are not offered from here.
  Enable(dc::kProperties, false);
}

void CDxfCompTypeDlgForm::StoreProperties() {
  if (row_ >= 0 && row_ < static_cast<std::int32_t>(listed_.size()))
    remembered_[static_cast<std::size_t>(mode_)] = listed_[static_cast<std::size_t>(row_)];
}

CDxfOutlineDialogs::CDxfOutlineDialogs(FormHost host, RunModal run)
    : host_(std::move(host)), run_(std::move(run)) {}

bool CDxfOutlineDialogs::ChooseMethod(std::int32_t& method) {
  auto options = std::make_shared<CDxfOptionsDlgForm>(host_);
  options->Open();
  if (!run_ || !run_(options) || !options->Accepted()) return false;
  method = options->Method();
  return true;
}

void CDxfOutlineDialogs::ChooseKind(const CCompObj& component, bool flat, std::int32_t& kind, bool& assume_for_all) {
  const std::int32_t mode = flat ? 3 : 4;
  auto form = std::make_shared<CDxfCompTypeDlgForm>(host_, remembered_, mode, component.GetName());
  form->Open();
  if (run_ && run_(form) && form->Accepted()) {
    remembered_ = form->Remembered();
    assume_for_all = form->AssumeForAll();
  }
  // Stopped or not, the component takes the kind this import remembers for its class.
  kind = remembered_[static_cast<std::size_t>(mode)];
}

}  // namespace modeller
