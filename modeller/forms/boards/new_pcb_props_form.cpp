#include "modeller/forms/boards/new_pcb_props_form.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {

namespace nc = new_pcb_controls;

namespace new_pcb_props_form {
// The board block's power; a board without its block edits a constant 0 that nothing stores.
const CProps_HSx& BoardPower(CNewPcbObj& board) {
  static const Ref<CProps_HSx> none(new CProps_HS3);
  const CProps_SBL* solid = board.GetBoardGroup() != nullptr ? board.GetBoardGroup()->GetBoardSolidProps() : nullptr;
  return solid != nullptr && solid->heatSource ? *solid->heatSource : *none;
}
}  // namespace new_pcb_props_form

int CNewPcbPropsDlgForm::LastPage() const { return RememberedPage(kMemoryName, 2); }
void CNewPcbPropsDlgForm::SetLastPage(int page) const { RememberPage(kMemoryName, page == 1 ? 1 : 0); }

const char* CNewPcbPropsDlgForm::PageTitle(int page) { return page == nc::kComponentsPage ? "Components" : "Properties"; }

CNewPcbPropsDlgForm::CNewPcbPropsDlgForm(FormHost host, CNewPcbObj& board)
    // The power's edit and its box stay open without heat transfer; only the kinds' button
    // follows the switch (EnablePropertiesPage).
    : CPowerKindsForm(std::move(host), new_pcb_props_form::BoardPower(board), nc::kPropertiesPage, EnableRule::kAlways,
                      {nc::kPower, nc::kPowerDependence}),
      board_(&board) {
  AddChoice(nc::kPages, &pageChoice_, {PageTitle(0), PageTitle(1)});
  AddPropertiesPage();
  AddComponentsPage();
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  SetCaption("Printed Circuit Board");
}

CNewPcbPropsDlgForm::~CNewPcbPropsDlgForm() = default;

CNewPcbBoardGrp& CNewPcbPropsDlgForm::Group() const { return *board_->GetBoardGroup(); }

FormControl& CNewPcbPropsDlgForm::At(int id, int page) { return *Controls().FindIn(id, page); }

void CNewPcbPropsDlgForm::OnOpen() {
  // The whole board as it opened: Cancel puts this copy in its place.
  backup_ = Ref<CNewPcbObj>(static_cast<CNewPcbObj*>(board_->Clone()));
  page_ = pageChoice_ = LastPage();
  ShowPanel(page_);
  LoadPropertiesPage();
}

void CNewPcbPropsDlgForm::AfterLoad() {
  CPowerKindsForm::AfterLoad();
  EnablePropertiesPage();
  FillLayerRows();
  FillResistorRows();
}

PressOutcome CNewPcbPropsDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Chosen()) {
    if (id == nc::kPages) {
      page_ = At(nc::kPages, kDialogItself).value;
      ShowPanel(page_);
      return std::nullopt;
    }
    if (id == nc::kLayers) ShowLayerCells();
    if (id == nc::kShape) EnablePropertiesPage();
    if (id == nc::kResistors) ShowResistorCells();
    if (id == nc::kMode) {
      // The mode is the board's at once; a computed one recomputes.
      mode_ = At(nc::kMode, nc::kPropertiesPage).value;
      Group().mode = mode_;
      EnablePropertiesPage();
      if (mode_ != 3) Recompute();
    }
    if (id == nc::kDielectric) {
      dielectric_ = At(nc::kDielectric, nc::kPropertiesPage).value;
      EnablePropertiesPage();
      Recompute();
    }
    return std::nullopt;
  }
  if (PressOutcome power = CPowerKindsForm::OnControl(event); power.known) {
    if (id == hsx_controls::kMenuButton) FillLayerRows();
    return power;
  }
  if (!event.Pressed()) return PressOutcome::Unknown();
  if (id == nc::kInPlaneMaterial) return PickInPlaneMaterial();
  if (id == nc::kVias) return OpenViasProperties();
  PressOutcome out = OnLayersButton(id);
  return out.known ? out : OnComponentsButton(id);
}

Check CNewPcbPropsDlgForm::Validate() {
  // "Properties" is the page that can refuse; it shows when it does.
  if (Check refused = CheckPropertiesPage()) {
    page_ = pageChoice_ = nc::kPropertiesPage;
    At(nc::kPages, kDialogItself).value = page_;
    ShowPanel(page_);
    return refused;
  }
  return std::nullopt;
}

void CNewPcbPropsDlgForm::StoreProperties() {
  SetLastPage(page_);
  StorePropertiesPage();
  board_->UpdateThermalVias(nullptr);
  if (Host().doc != nullptr) Host().doc->App().Broadcast(nullptr, kNewPcbStoreHints, nullptr);
}

bool CNewPcbPropsDlgForm::RevertChanges() {
  auto* parent = dynamic_cast<CGroupObj*>(board_->GetParent());
  if (parent == nullptr || !backup_) return false;
  const std::int32_t index = parent->FindChildContaining(board_);
  if (index < 0) return false;
  CKelviaDoc* doc = Host().doc;
  // Nothing of the document may point into the board about to go.
  std::uint64_t hint = doc != nullptr ? doc->ForgetPointersInto(board_) : 0;
  CNodeObj* old = parent->ReplaceChild(index, backup_.get());
  board_ = backup_.get();
  SetEditedObject(board_);
  if (doc != nullptr) {
    const bool locked = doc->IsObjectDialogOpen();
    doc->SetObjectDialogOpen(false);
    doc->SetCurrentObject(board_, false, false, true);
    doc->SetObjectDialogOpen(locked);
    doc->Tell(Change::kValuesSet, nullptr, hint);
  }
  if (old != nullptr) old->Release();
  // The clone is the board now: a later Cancel (there is none) would find no backup.
  backup_ = Ref<CNewPcbObj>();
  return true;
}

}  // namespace modeller
