// The "Components Placement" page of the PCB layout sheet: the placed components, one at a time
// in the page's form, added, updated, removed and cloned on a grid.
#include <iterator>
#include <memory>
#include <unordered_set>

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/boards/board_colour_pick.hpp"
#include "modeller/forms/boards/board_material_pick.hpp"
#include "modeller/forms/boards/board_messages.hpp"
#include "modeller/forms/boards/pcb_comp_lib_dlg_form.hpp"
#include "modeller/forms/boards/pcb_comp_library_nodes.hpp"
#include "modeller/forms/boards/pcb_layout_form.hpp"
#include "modeller/forms/boards/pcb_sheet_dialogs.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/classic_board.hpp"

namespace modeller {

namespace c = pcb_layout_controls;
namespace bm = board_messages;
namespace u = unit_categories;

namespace pcb_components_page {
Ref<common::CVisualProps> CopyOf(const common::CVisualProps* look) {
  return Ref<common::CVisualProps>(look != nullptr ? look->Clone() : nullptr);
}
const std::vector<std::string>& GapTexts() {
  static const std::vector<std::string> kTexts{"None", "Air", "Solid Block", "Plate"};
  return kTexts;
}
bool Read(const std::string& text, double& out) { return common::ParseDouble(text.c_str(), out); }
}  // namespace pcb_components_page

void CPcbLayoutDlgForm::AddComponentsPage() {
  const int page = c::kComponentsPage;
  Controls().Add(c::kPlacements, ControlKind::kChoice, page).value = -1;
  Controls().Add(c::kRefDes, ControlKind::kEdit, page);
  Controls().Add(c::kComponent, ControlKind::kChoice, page).value = -1;
  Controls().Add(c::kLibrary, ControlKind::kButton, page);
  Controls().Add(c::kX, ControlKind::kEdit, page);
  Controls().Add(c::kY, ControlKind::kEdit, page);
  Controls().Add(c::kRotation, ControlKind::kChoice, page).items = {"0°", "90°", "180°", "270°"};
  Controls().Add(c::kSide, ControlKind::kChoice, page).items = {"Top", "Bottom"};
  Controls().Add(c::kPower, ControlKind::kEdit, page);
  Controls().Add(c::kOverride, ControlKind::kCheck, page);
  Controls().Add(c::kGapType, ControlKind::kChoice, page).items = pcb_components_page::GapTexts();
  Controls().Add(c::kGapHeight, ControlKind::kEdit, page);
  Controls().Add(c::kGapK, ControlKind::kEdit, page);
  Controls().Add(c::kGapMaterial, ControlKind::kButton, page);
  Controls().Add(c::kPlacementColour, ControlKind::kButton, page);
  for (int id : {c::kAddPlacement, c::kClone, c::kUpdate, c::kRemoveAllPlacements, c::kRemovePlacement})
    Controls().Add(id, ControlKind::kButton, page);
}

CPcbCompsContainer* CPcbLayoutDlgForm::Container() const {
  return Host().doc != nullptr ? dynamic_cast<CPcbCompsContainer*>(Host().doc->GetProjectComponentTypes()) : nullptr;
}

CPcbComp_Box* CPcbLayoutDlgForm::ChosenComponent() const {
  const CPcbCompsContainer* types = Container();
  const int index = const_cast<FormControls&>(Controls()).FindIn(c::kComponent, c::kComponentsPage)->value;
  return types != nullptr && index >= 0 && index < types->GetCount() ? types->GetAt(index) : nullptr;
}

void CPcbLayoutDlgForm::FillComponentChoice(const CPcbComp_Box* select) {
  FormControl& choice = At(c::kComponent, c::kComponentsPage);
  choice.items.clear();
  choice.value = -1;
  const CPcbCompsContainer* types = Container();
  if (types == nullptr) return;
  for (int i = 0; i < types->GetCount(); ++i) {
    choice.items.push_back(types->GetAt(i)->name);
    if (types->GetAt(i) == select) choice.value = i;
  }
}

void CPcbLayoutDlgForm::LoadComponentsPage() {
  FillComponentChoice(nullptr);
  const CPcbCompsContainer* types = Container();
  CPcbCompInstance fresh;
  fresh.Clear(types != nullptr && types->GetCount() > 0 ? types->GetAt(0) : nullptr);
  ShowPlacement(fresh);
}

void CPcbLayoutDlgForm::FillPlacementRows(int select) {
  const auto& placed = Working().components;
  FormControl& rows = At(c::kPlacements, c::kComponentsPage);
  rows.items.clear();
  for (const auto& p : placed) {
    const int gap = p->gap ? p->gap->gapType : 0;
    rows.items.push_back(p->name + " | " + common::FormatDouble(Host().units->FromSICurrent(u::kPower, p->GetPower(), false)) +
                         " | " + (p->component ? p->component->name : std::string()) + " | " +
                         (gap >= 0 && gap < 4 ? pcb_components_page::GapTexts()[static_cast<std::size_t>(gap)] : ""));
  }
  rows.value = select >= 0 && select < static_cast<int>(placed.size()) ? select : -1;
}

void CPcbLayoutDlgForm::ShowPlacement(const CPcbCompInstance& placed) {
  const int page = c::kComponentsPage;
  At(c::kRefDes, page).text = placed.name;
  // A type the project does not list leaves the choice as it was.
  if (const CPcbCompsContainer* types = Container())
    for (int i = 0; i < types->GetCount(); ++i)
      if (types->GetAt(i) == placed.component.get()) At(c::kComponent, page).value = i;
  formX_ = placed.x;
  formY_ = placed.y;
  At(c::kRotation, page).value = placed.rotation >= 0 && placed.rotation < 4 ? placed.rotation : 0;
  At(c::kSide, page).value = placed.side == 1 ? 1 : 0;
  formPower_ = placed.GetPower();
  At(c::kOverride, page).value = placed.powerOverride != 0 ? 1 : 0;
  const int gap = placed.gap ? placed.gap->gapType : 0;
  At(c::kGapType, page).value = gap >= 0 && gap < 4 ? gap : 0;
  if (placed.gap) {
    gapHeight_ = placed.gap->gapHeight;
    gapK_ = placed.gap->gapConductivity;
  }
  placementLook_ = pcb_components_page::CopyOf(placed.visual.get());
  ShowUnboundFields();
}

void CPcbLayoutDlgForm::KeepUnboundFields() {
  double v = 0;
  for (auto [id, member] : {std::pair{c::kThrough, &kThrough_}, std::pair{c::kInPlane, &kInPlane_}})
    if (pcb_components_page::Read(At(id, c::kPropsPage).text, v))
      *member = Host().units->ToSICurrent(u::kThermalConductivity, v, false);
  const int page = c::kComponentsPage;
  for (auto [id, category, member] : {std::tuple{c::kX, u::kLength, &formX_}, std::tuple{c::kY, u::kLength, &formY_},
                                      std::tuple{c::kPower, u::kPower, &formPower_}})
    if (pcb_components_page::Read(At(id, page).text, v)) *member = Host().units->ToSICurrent(category, v, false);
  KeepGapFields();
}

void CPcbLayoutDlgForm::ShowUnboundFields() {
  auto shown = [this](int category, double v) {
    return common::FormatDouble(Host().units->FromSICurrent(category, v, false));
  };
  At(c::kThrough, c::kPropsPage).text = shown(u::kThermalConductivity, kThrough_);
  At(c::kInPlane, c::kPropsPage).text = shown(u::kThermalConductivity, kInPlane_);
  const int page = c::kComponentsPage;
  At(c::kX, page).text = shown(u::kLength, formX_);
  At(c::kY, page).text = shown(u::kLength, formY_);
  At(c::kPower, page).text = shown(u::kPower, formPower_);
  ShowGapFields();
}

void CPcbLayoutDlgForm::KeepGapFields() {
  const int page = c::kComponentsPage;
  double v = 0;
  if (shownGapType_ >= 2 && pcb_components_page::Read(At(c::kGapK, page).text, v))
    gapK_ = Host().units->ToSICurrent(u::kThermalConductivity, v, false);
  if (shownGapType_ >= 1 && pcb_components_page::Read(At(c::kGapHeight, page).text, v))
    gapHeight_ = Host().units->ToSICurrent(u::kLength, v, false);
}

void CPcbLayoutDlgForm::ShowGapFields() {
  const int page = c::kComponentsPage;
  shownGapType_ = At(c::kGapType, page).value;
  const bool height = shownGapType_ >= 1, conductivity = shownGapType_ >= 2;
  Enable(c::kGapHeight, height, page);
  Enable(c::kGapK, conductivity, page);
  Enable(c::kGapMaterial, conductivity, page);
  // A disabled field stands empty; its value is kept for the type that shows it again.
  At(c::kGapHeight, page).text =
      height ? common::FormatDouble(Host().units->FromSICurrent(u::kLength, gapHeight_, false)) : "";
  At(c::kGapK, page).text =
      conductivity ? common::FormatDouble(Host().units->FromSICurrent(u::kThermalConductivity, gapK_, false)) : "";
}

void CPcbLayoutDlgForm::ShowTypePower() {
  const CPcbComp_Box* type = ChosenComponent();
  if (At(c::kOverride, c::kComponentsPage).value != 0 || type == nullptr) return;
  // Written by the page itself: not a power typed, so the override stays off.
  powerEditArmed_ = false;
  formPower_ = type->power;
  At(c::kPower, c::kComponentsPage).text = common::FormatDouble(Host().units->FromSICurrent(u::kPower, type->power, false));
  powerEditArmed_ = true;
}

void CPcbLayoutDlgForm::FollowPageControl(int id) {
  // Typing a power makes it the placement's own.
  if (page_ == c::kComponentsPage && id == c::kPower && powerEditArmed_) At(c::kOverride, c::kComponentsPage).value = 1;
  if (page_ == c::kComponentsPage && id == c::kOverride) ShowTypePower();
  if (page_ == c::kPropsPage && id == c::kEmissivityOn) EnablePropsPage();
}

Check CPcbLayoutDlgForm::OnPageChoice(int id) {
  if (page_ == c::kPropsPage && id == c::kMode) {
    EnablePropsPage();
    UpdateComputedValues();
  }
  if (page_ != c::kComponentsPage) return std::nullopt;
  if (id == c::kPlacements) {
    const int row = SelectedRow(c::kPlacements);
    if (row >= 0) ShowPlacement(*Working().components[static_cast<std::size_t>(row)]);
  } else if (id == c::kComponent) {
    if (const CPcbComp_Box* type = ChosenComponent()) placementLook_ = pcb_components_page::CopyOf(type->visual.get());
    ShowTypePower();
  } else if (id == c::kGapType) {
    const int chosen = At(c::kGapType, c::kComponentsPage).value;
    At(c::kGapType, c::kComponentsPage).value = shownGapType_;
    KeepGapFields();
    At(c::kGapType, c::kComponentsPage).value = chosen;
    ShowGapFields();
  }
  return std::nullopt;
}

PressOutcome CPcbLayoutDlgForm::ReadPlacement(CPcbCompInstance& target, const CPcbCompInstance* skip,
                                              std::function<void()> again) {
  namespace pcp = pcb_components_page;
  const int page = c::kComponentsPage;
  const std::string name = At(c::kRefDes, page).text;
  if (name.empty() || !IsValidNodeName(name)) return PressOutcome::Refused(BoardRefusal(bm::kRefDes, c::kRefDes));
  // Designators are compared exactly: R1 and r1 are two.
  const auto* placed = &Working().components;
  auto is_free = [placed, skip](const std::string& n) { return CPcbCompInstNameChecker(placed, skip).IsFree(n); };
  if (!is_free(name))
    return PressOutcome::Opens(std::make_shared<CRefDesConflictForm>(Host(), is_free, name, [this, again](const std::string& renamed) {
      At(c::kRefDes, c::kComponentsPage).text = renamed;
      if (again) again();
    }));
  CPcbComp_Box* type = ChosenComponent();
  if (type == nullptr) return PressOutcome::Refused(BoardRefusal(bm::kSelectComponent, c::kComponent));
  double x = 0, y = 0, power = 0, height = gapHeight_, k = gapK_;
  if (!pcp::Read(At(c::kX, page).text, x)) return PressOutcome::Refused(BoardRefusal(bm::kNumber, c::kX));
  if (!pcp::Read(At(c::kY, page).text, y)) return PressOutcome::Refused(BoardRefusal(bm::kNumber, c::kY));
  if (!pcp::Read(At(c::kPower, page).text, power)) return PressOutcome::Refused(BoardRefusal(bm::kNumber, c::kPower));
  const int gap = At(c::kGapType, page).value;
  if (At(c::kGapHeight, page).enabled) {
    if (!pcp::Read(At(c::kGapHeight, page).text, height) || !(height > 0))
      return PressOutcome::Refused(BoardRefusal(bm::kHeightAbove, c::kGapHeight));
    height = Host().units->ToSICurrent(u::kLength, height, false);
  }
  if (At(c::kGapK, page).enabled) {
    if (!pcp::Read(At(c::kGapK, page).text, k) || !(k > 0))
      return PressOutcome::Refused(BoardRefusal(bm::kConductivity, c::kGapK));
    k = Host().units->ToSICurrent(u::kThermalConductivity, k, false);
  }
  target.name = name;
  target.SetComponent(type);
  // The form's colours, not the type's alone: "Color" may have changed them.
  if (placementLook_) target.visual = pcb_components_page::CopyOf(placementLook_.get());
  target.x = Host().units->ToSICurrent(u::kLength, x, false);
  target.y = Host().units->ToSICurrent(u::kLength, y, false);
  target.rotation = At(c::kRotation, page).value >= 0 ? At(c::kRotation, page).value : 0;
  target.side = At(c::kSide, page).value == 1 ? 1 : 0;
  target.ownPower = Host().units->ToSICurrent(u::kPower, power, false);
  target.powerOverride = At(c::kOverride, page).value != 0 ? 1 : 0;
  if (!target.gap) target.gap = std::make_unique<CPcbCompInterface>();
  target.gap->gapType = gap >= 0 && gap < 4 ? gap : 0;
  target.gap->gapHeight = gapHeight_ = height;
  target.gap->gapConductivity = gapK_ = k;
  return PressOutcome::Done(false);
}

PressOutcome CPcbLayoutDlgForm::AddPlacement() {
  auto added = std::make_unique<CPcbCompInstance>();
  added->Clear(ChosenComponent());
  PressOutcome out = ReadPlacement(*added, nullptr, [this] { (void)AddPlacement(); });
  if (out.refusal || out.child) return out;
  auto& placed = Working().components;
  const int row = SelectedRow(c::kPlacements);
  const std::size_t at = row >= 0 ? static_cast<std::size_t>(row) + 1 : placed.size();
  placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
  FillPlacementRows(static_cast<int>(at));
  return out;
}

PressOutcome CPcbLayoutDlgForm::UpdatePlacement() {
  const int row = SelectedRow(c::kPlacements);
  if (row < 0) return PressOutcome::Refused(BoardRefusal(bm::kSelectToUpdate, c::kPlacements));
  CPcbCompInstance& target = *Working().components[static_cast<std::size_t>(row)];
  PressOutcome out = ReadPlacement(target, &target, [this] { (void)UpdatePlacement(); });
  if (!out.refusal && !out.child) FillPlacementRows(row);
  return out;
}

PressOutcome CPcbLayoutDlgForm::ClonePlacement() {
  auto model = std::make_shared<CPcbCompInstance>();
  model->Clear(ChosenComponent());
  // A taken designator: the conflict dialog renames the form's, and Clone is pressed again.
  PressOutcome out = ReadPlacement(*model, nullptr, {});
  if (out.refusal || out.child) return out;
  return PressOutcome::Opens(std::make_shared<CPcbCloneDlgForm>(Host(), [this, model](int nx, int ny, double px, double py) {
    PlaceClones(*model, nx, ny, px, py);
  }));
}

void CPcbLayoutDlgForm::PlaceClones(const CPcbCompInstance& model, int count_x, int count_y, double pitch_x,
                                    double pitch_y) {
  auto& placed = Working().components;
  const int selected = SelectedRow(c::kPlacements);
  std::size_t at = selected >= 0 ? static_cast<std::size_t>(selected) + 1 : placed.size();
  const int keep = selected >= 0 ? selected : static_cast<int>(placed.size()) - 1;
  // The designators in use, kept as the copies take theirs (a grid of thousands stays fast).
  std::unordered_set<std::string> taken;
  for (const auto& p : placed) taken.insert(p->name);
  std::vector<std::unique_ptr<CPcbCompInstance>> copies;
  for (int j = 0; j < count_x; ++j)
    for (int k = 0; k < count_y; ++k) {
      auto copy = std::make_unique<CPcbCompInstance>(model);
      copy->x = model.x + j * pitch_x;
      copy->y = model.y + k * pitch_y;
      // R5, R5-1, R5-2, ...; a designator ending in "-n" goes on from n.
      copy->name = common::MakeUniqueName(model.name, [&taken](const std::string& n) { return !taken.contains(n); },
                                          "-%d", 0).first;
      taken.insert(copy->name);
      copies.push_back(std::move(copy));
    }
  placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(copies.begin()),
                std::make_move_iterator(copies.end()));
  FillPlacementRows(keep);
}

PressOutcome CPcbLayoutDlgForm::OnComponentsButton(int id) {
  auto& placed = Working().components;
  const int row = SelectedRow(c::kPlacements);
  switch (id) {
    case c::kAddPlacement: return AddPlacement();
    case c::kUpdate: return UpdatePlacement();
    case c::kClone: return ClonePlacement();
    case c::kLibrary: {
      // The library dialog in select mode: the component chosen (a project's type by then) is
      // the placement's.
      auto library = std::make_shared<CPcbCompLibDlgForm>(Host(), Host().doc, ProgramPcbComponentsLibrary(Host().doc), true,
                                                          ChosenComponent(), PcbComponentNameResolver());
      library->OnSelected([this](CPcbComp_Box& chosen) {
        FillComponentChoice(&chosen);
        placementLook_ = pcb_components_page::CopyOf(chosen.visual.get());
        ShowTypePower();
      });
      return PressOutcome::Opens(library);
    }
    case c::kGapMaterial: return PickMaterialConductivity(Host(), At(c::kGapK, c::kComponentsPage), true);
    case c::kPlacementColour: return PickLookColour(Host(), placementLook_);
    case c::kRemovePlacement: {
      if (row < 0 || !Confirm(bm::kDeleteComponent)) return PressOutcome::Done(false);
      placed.erase(placed.begin() + row);
      FillPlacementRows(row < static_cast<int>(placed.size()) ? row : static_cast<int>(placed.size()) - 1);
      return PressOutcome::Done(false);
    }
    case c::kRemoveAllPlacements: {
      if (!Confirm(bm::kDeleteAllComponents)) return PressOutcome::Done(false);
      placed.clear();
      FillPlacementRows(-1);
      return PressOutcome::Done(false);
    }
    default: return PressOutcome::Unknown();
  }
}

}  // namespace modeller
