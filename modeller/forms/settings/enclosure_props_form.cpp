#include "modeller/forms/settings/enclosure_props_form.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {
namespace nc = enclosure_controls;
namespace u = unit_categories;
constexpr int kAccelerationUnits = 0;
constexpr std::int32_t kGas = 0, kWater = 2, kVacuum = 3;
constexpr int kWall = 0, kOpen = 1, kFan = 2, kCyclic = 5, kCustom = 3;
constexpr std::array<std::int32_t, 6> kChoiceKinds = {kPropsEWP, kPropsEOP, kPropsEFN, kPropsEVT, kPropsESW, kPropsECY};
constexpr std::array<std::array<std::int32_t, 6>, 3> kPresets = {{
    {kWall, kWall, kWall, kWall, kFan, kOpen},      // Wind Tunnel
    {kWall, kWall, kCyclic, kCyclic, kFan, kOpen},  // Card Slot
    {kOpen, kOpen, kOpen, kOpen, kOpen, kOpen},     // Free Convection
}};

CPackageObj& RootOf(CKelviaDoc& doc) {
  if (doc.GetRoot() == nullptr || doc.GetRoot()->GetEnclosure() == nullptr || doc.GetGlobalSettings() == nullptr)
    throw std::logic_error("Enclosure Properties opened on a project without its enclosure");
  return *doc.GetRoot();
}
}  // namespace

std::int32_t SideChoiceKind(int choice) {
  return choice >= 0 && choice < static_cast<int>(kChoiceKinds.size()) ? kChoiceKinds[static_cast<std::size_t>(choice)]
                                                                       : kPropsEWP;
}

int SideChoiceOf(std::int32_t kind) {
  for (std::size_t i = 0; i < kChoiceKinds.size(); ++i)
    if (kChoiceKinds[i] == kind) return static_cast<int>(i);
  return kWall;
}

int PresetOf(const std::array<std::int32_t, 6>& sides) {
  for (std::size_t p = 0; p < kPresets.size(); ++p)
    if (kPresets[p] == sides) return static_cast<int>(p);
  return kCustom;
}

CEnclosurePropertiesDlgPCBForm::CEnclosurePropertiesDlgPCBForm(CKelviaDoc& doc, FormHost host)
    : CPropDlgBaseForm(std::move(host)), doc_(doc), submodel_(RootOf(doc).GetBoundaryData() != nullptr) {
  SetCaption("Enclosure Properties");
  CPackageObj& root = RootOf(doc);
  root.GetEnclosure()->GetSize(size_);
  for (std::size_t s = 0; s < 6; ++s) sides_[s] = SideChoiceOf(root.GetEnclosure()->GetSide(static_cast<int>(s))->GetSideKind());
  preset_ = PresetOf(sides_);
  const CGlobalSettings& g = *doc.GetGlobalSettings();
  for (int a = 0; a < 3; ++a) gravity_[a] = g.fGVector[a];
  // A liquid has no choice here: none shown, the medium kept.
  fluid_ = g.nMediumType == kGas ? 0 : g.nMediumType == kVacuum ? 1 : g.nMediumType == kWater ? 2 : -1;
  flow_ = g.bEnableFlow == 0 ? 2 : g.nFlowMode == 1 ? 1 : 0;
  radiation_ = g.bEnableRadiation == 0 ? 0 : g.nRadiationModel == 1 ? 2 : 1;

  const int sizes[3] = {nc::kSizeX, nc::kSizeY, nc::kSizeZ}, shifts[3] = {nc::kShiftX, nc::kShiftY, nc::kShiftZ},
            gravity[3] = {nc::kGravityX, nc::kGravityY, nc::kGravityZ};
  for (int a = 0; a < 3; ++a) {
    AddField(sizes[a], u::kLength, &size_[a]);
    AddCheck(shifts[a], &shift_[a]);
  }
  const std::vector<std::string> kinds = {"Wall", "Open", "Fan", "Vent", "Symmetry", "Cyclic"};
  for (std::size_t s = 0; s < 6; ++s) AddChoice(nc::kSides[s], &sides_[s], kinds);
  for (int id : nc::kSideProperties) AddButton(id);
  AddChoice(nc::kPreset, &preset_, {"Wind Tunnel", "Card Slot", "Free Convection", "Custom"});
  for (int a = 0; a < 3; ++a) AddField(gravity[a], kAccelerationUnits, &gravity_[a]);
  AddChoice(nc::kFluid, &fluid_, {"Air", "Vacuum", "Water"});
  AddChoice(nc::kFlow, &flow_, {"Laminar", "Turbulent", "No Flow"});
  AddChoice(nc::kRadiation, &radiation_, {"None", "Fast", "Advanced"});
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
}

std::uint64_t CEnclosurePropertiesDlgPCBForm::AcceptedHints() const {
  return doc_hints::kSettings | doc_hints::kModel | doc_hints::kTree;
}

void CEnclosurePropertiesDlgPCBForm::AfterLoad() {
  ShowPreset();
  RefreshSides();
}

std::pair<CModelProps*, CCompObj*> CEnclosurePropertiesDlgPCBForm::SideSetOf(std::size_t side) {
  CESideObj* s = RootOf(doc_).GetEnclosure()->GetSide(static_cast<int>(side));
  if (s == nullptr || s->GetSideComp() == nullptr) return {nullptr, nullptr};
  return {s->FindSideProps(SideChoiceKind(Control(nc::kSides[side])->value)), s->GetSideComp()};
}

void CEnclosurePropertiesDlgPCBForm::RefreshSides() {
  for (std::size_t s = 0; s < 6; ++s) {
    CModelProps* set = SideSetOf(s).first;
    Control(nc::kSideProperties[s])->enabled = set != nullptr && static_cast<bool>(GetPropsKindForm(set->GetKind()));
  }
}

PressOutcome CEnclosurePropertiesDlgPCBForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id == nc::kPreset) {
    const int preset = Control(id)->value;
    if (preset >= 0 && preset < static_cast<int>(kPresets.size()))
      for (std::size_t s = 0; s < 6; ++s) Control(nc::kSides[s])->value = kPresets[static_cast<std::size_t>(preset)][s];
    RefreshSides();
    return std::nullopt;
  }
  for (std::size_t s = 0; s < 6; ++s) {
    if (nc::kSides[s] == id) {
      // Cyclic sides come in pairs across an axis: choosing it sets the opposite side too, and a
      // side leaving it takes its partner along.
      FormControl* opposite = Control(nc::kSides[s ^ 1]);
      const int chosen = Control(id)->value;
      if (chosen == kCyclic || opposite->value == kCyclic) opposite->value = chosen;
      ShowPreset();
      RefreshSides();
      return std::nullopt;
    }
    if (nc::kSideProperties[s] != id) continue;
    auto [set, comp] = SideSetOf(s);
    if (set == nullptr) return PressOutcome::Unknown();
    const PropsFormMaker& maker = GetPropsKindForm(set->GetKind());
    if (!maker) return PressOutcome::Unknown();
    // It stores only: this dialog's commit holds its edit.
    FormHost host = Host();
    host.doc = nullptr;
    std::shared_ptr<CPropDlgBaseForm> side(maker(*set, comp, std::move(host)));
    if (!side) return PressOutcome::Unknown();
    side->SetEditedObject(comp);
    lastEditedSide_ = static_cast<int>(s);
    return PressOutcome::Opens(std::move(side));
  }
  return PressOutcome::Unknown();
}

void CEnclosurePropertiesDlgPCBForm::ShowPreset() {
  std::array<std::int32_t, 6> shown{};
  for (std::size_t s = 0; s < 6; ++s) shown[s] = Control(nc::kSides[s])->value;
  Control(nc::kPreset)->value = PresetOf(shown);
}

Check CEnclosurePropertiesDlgPCBForm::Validate() {
  // A zero or negative size would leave the model without a box to grid, a huge one without cells.
  const int sizes[3] = {nc::kSizeX, nc::kSizeY, nc::kSizeZ};
  for (int a = 0; a < 3; ++a) {
    const LimitField field = Limit(u::kLength, sizes[a]);
    if (Check r = ValidateAbove(size_[a], 0.0, field)) return r;
    // Within the size the project reader takes back.
    if (Check r = ValidateInRange(size_[a], kEnclosureSizes[a].min, kEnclosureSizes[a].max, field)) return r;
  }
  return std::nullopt;
}

void CEnclosurePropertiesDlgPCBForm::StoreProperties() {
  CPackageObj& root = RootOf(doc_);
  if (!submodel_) {
    doc_.ResizeModel(size_, shift_, false);
    for (std::size_t s = 0; s < 6; ++s) root.GetEnclosure()->GetSide(static_cast<int>(s))->SetSideKind(SideChoiceKind(sides_[s]));
  }
  CGlobalSettings& g = *doc_.GetGlobalSettings();
  for (int a = 0; a < 3; ++a) g.fGVector[a] = gravity_[a];
  g.bEnableFlow = flow_ == 2 ? 0 : 1;
  if (flow_ != 2) g.nFlowMode = flow_ == 1 ? 1 : 0;
  if (fluid_ == 0) g.nMediumType = kGas;
  if (fluid_ == 2) g.nMediumType = kWater;
  if (fluid_ == 1) {
    g.nMediumType = kVacuum;
    g.bEnableFlow = 0;
  }
  g.bEnableRadiation = radiation_ == 0 ? 0 : 1;
  if (radiation_ != 0) g.nRadiationModel = radiation_ == 2 ? 1 : 0;
}

}  // namespace modeller
