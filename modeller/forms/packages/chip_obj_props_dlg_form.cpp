#include "modeller/forms/packages/chip_obj_props_dlg_form.hpp"

#include <algorithm>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/forms/packages/chips_lib_dlg_form.hpp"
#include "modeller/forms/packages/chips_library_nodes.hpp"
#include "modeller/objects/packages/chip_obj.hpp"

namespace modeller {

namespace chip_obj_props_dlg_form {
const std::vector<std::string>& KindNames() {
  static const std::vector<std::string> kNames{"Resistor Model",
                                               "DELPHI Model",
                                               "BGA (Ball Grid Array)",
                                               "DIP (Dual In-line Package)",
                                               "QFP (Quad Flat Package)",
                                               "TO-220, -252, -263 (Transistor Outline)"};
  return kNames;
}
}  // namespace chip_obj_props_dlg_form

namespace c = chip_dlg_controls;

CChipObjPropsDlgForm::CChipObjPropsDlgForm(FormHost host, CChipObj& package, CChipsManager* libraries)
    : CPropDlgBaseForm(std::move(host)), working_(package), libraries_(libraries) {
  Controls().Add(c::kName, ControlKind::kEdit);
  Controls().Add(c::kKind, ControlKind::kChoice).items = chip_obj_props_dlg_form::KindNames();
  for (int id : {form_buttons::kOk, form_buttons::kCancel, c::kApply, c::kMaterial}) AddButton(id);
  if (libraries_ != nullptr) AddButton(c::kLibrary);
  ownControls_ = Controls().All().size();
  for (std::int32_t kind = 0; kind < 6; ++kind) {
    sheets_[static_cast<std::size_t>(kind)] = MakeChipSheet(kind);
    if (sheets_[static_cast<std::size_t>(kind)]) sheets_[static_cast<std::size_t>(kind)]->AddControls(Controls(), kind * kPanelsPerSheet);
  }
  SetCaption("IC Package");
}

std::uint64_t CChipObjPropsDlgForm::AcceptedHints() const { return doc_hints::kPropertiesDone; }

CChipPropsTabs* CChipObjPropsDlgForm::Sheet() const {
  return kind_ >= 0 && kind_ < 6 ? sheets_[static_cast<std::size_t>(kind_)].get() : nullptr;
}

PageContext CChipObjPropsDlgForm::ContextOf(std::int32_t kind) const {
  PageContext context;
  context.controls = const_cast<FormControls*>(&Controls());
  context.units = Host().units;
  context.physics = Physics();
  context.base = kind * kPanelsPerSheet;
  return context;
}

int CChipObjPropsDlgForm::PageIndexOf(int id) const {
  const FormControl* control = Controls().Find(id, ShownPanel());
  if (control == nullptr || control->panel < 0) return kDialogItself;
  return control->panel - kind_ * kPanelsPerSheet;
}

void CChipObjPropsDlgForm::OnOpen() {
  working_.Install();
  LoadControls();
}

void CChipObjPropsDlgForm::LoadControls() {
  Controls().FindIn(c::kName, kDialogItself)->text = working_.Package().GetName();
  ShowKind(working_.Layout().GetPackageKind());
  if (CChipPropsTabs* sheet = Sheet()) sheet->Load(working_.Layout());
}

void CChipObjPropsDlgForm::ShowKind(std::int32_t kind) {
  if (kind == kind_ || kind < 0 || kind >= 6 || !sheets_[static_cast<std::size_t>(kind)]) return;
  kind_ = kind;
  Controls().FindIn(c::kKind, kDialogItself)->value = kind;
  // The shown sheet's controls first: a control addressed by id alone is the shown sheet's.
  auto& all = Controls().All();
  std::stable_partition(all.begin() + static_cast<std::ptrdiff_t>(ownControls_), all.end(),
                        [kind](const FormControl& control) { return control.panel / kPanelsPerSheet == kind; });
}

void CChipObjPropsDlgForm::AfterLoad() {
  // Every sheet shows its values in the current units; the shown one follows its page.
  for (std::int32_t kind = 0; kind < 6; ++kind)
    if (const auto& sheet = sheets_[static_cast<std::size_t>(kind)]; sheet && kind != kind_) sheet->Show(ContextOf(kind));
  ShowSheet();
}

void CChipObjPropsDlgForm::ShowSheet() {
  if (CChipPropsTabs* sheet = Sheet()) sheet->Show(Context());
  FollowPage();
}

void CChipObjPropsDlgForm::FollowPage() {
  CChipPropsTabs* sheet = Sheet();
  if (sheet == nullptr) return;
  ShowPanel(kind_ * kPanelsPerSheet + sheet->CurrentPage());
  Controls().FindIn(c::kMaterial, kDialogItself)->enabled = sheet->HasMaterialCommand();
  for (int p = 0; p < sheet->PageCount(); ++p)
    if (FormControl* tabs = Controls().FindIn(kSheetTabs, kind_ * kPanelsPerSheet + p)) tabs->value = sheet->CurrentPage();
}

PageContext CChipObjPropsDlgForm::PageOf(int id) {
  PageContext page = Context();
  page.panel = PageIndexOf(id);
  CChipPropsTabs* sheet = Sheet();
  if (sheet == nullptr || page.panel < 0) return page;
  // What the page's rules look at; a text that does not read is refused at OK.
  const int shown = sheet->CurrentPage();
  (void)sheet->Read(page);
  sheet->SelectPage(page.panel >= 0 ? page.panel : shown);
  return page;
}

PressOutcome CChipObjPropsDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    if (CChipPropsTabs* sheet = Sheet()) {
      sheet->OnTableChanged(PageIndexOf(id), id);
      ShowSheet();
    }
    return std::nullopt;
  }
  if (event.Checked() || event.Chosen()) {
    if (id == c::kKind) {
      const int wanted = Controls().FindIn(c::kKind, kDialogItself)->value;
      if (!sheets_[static_cast<std::size_t>(wanted)]) {
        Controls().FindIn(c::kKind, kDialogItself)->value = kind_;
        return std::nullopt;
      }
      // The sheet shown keeps what its controls hold; the package changes at the next store.
      ShowKind(wanted);
    } else if (id == kSheetTabs) {
      if (CChipPropsTabs* sheet = Sheet()) sheet->SelectPage(Control(kSheetTabs)->value);
    } else if (CChipPropsTabs* sheet = Sheet()) {
      sheet->OnControl(PageOf(id), id);
    } else {
      return std::nullopt;
    }
    FollowPage();
    return std::nullopt;
  }
  if (!event.Pressed()) return PressOutcome::Unknown();
  if (id == c::kApply) return Apply();
  if (id == c::kLibrary && libraries_ != nullptr) {
    // The library in selection mode: Select shows the chosen package here; the package itself
    // changes at the next store.
    auto library = std::make_shared<CChipsLibDlgForm>(Host(), *libraries_, true, ChipsNameResolver());
    library->OnSelected([this](const CChipObjLayout& chosen) { LoadFromLibrary(chosen); });
    return PressOutcome::Opens(std::move(library));
  }
  CChipPropsTabs* sheet = Sheet();
  if (sheet == nullptr) return PressOutcome::Unknown();
  PageActions actions{Host(), [this](int table) { return OpenTable(table); }, [this] { ShowSheet(); }};
  if (id == c::kMaterial) {
    // The page in front takes its values from the chosen material (a refusal keeps it in front).
    PressOutcome out = sheet->RunMaterialCommand(Context(), actions);
    ShowSheet();
    return out;
  }
  PressOutcome out = sheet->OnButton(PageOf(id), id, actions);
  if (out.known) ShowSheet();
  return out;
}

std::optional<ValueTable> CChipObjPropsDlgForm::TableOf(int id) {
  CChipPropsTabs* sheet = Sheet();
  if (sheet == nullptr) return std::nullopt;
  return sheet->TableOf(PageIndexOf(id), id);
}

Check CChipObjPropsDlgForm::Validate() {
  CChipPropsTabs* sheet = Sheet();
  if (sheet == nullptr) return std::nullopt;
  Check refused = sheet->Read(Context());
  if (!refused) refused = sheet->Validate(Host().units);
  FollowPage();
  return refused;
}

void CChipObjPropsDlgForm::StoreProperties() {
  CChipPropsTabs* sheet = Sheet();
  const std::string name = Controls().FindIn(c::kName, kDialogItself)->text;
  CChipObjLayout& layout = working_.OfKind(kind_, Host().doc);
  if (sheet != nullptr) {
    sheet->RememberPage();
    if (!sheet->Store(layout)) return;
  }
  if (working_.Store(name, Host().doc) && sheet != nullptr) {
    // The rebuilt layout is shown again: a compact model's run gives its resistances.
    sheet->Load(working_.Layout());
    Load();
  }
}

bool CChipObjPropsDlgForm::RevertChanges() {
  if (!working_.Revert(Host().doc)) return false;
  Controls().FindIn(c::kName, kDialogItself)->text = working_.OpeningName();
  return true;
}

void CChipObjPropsDlgForm::LoadFromLibrary(const CChipObjLayout& layout) {
  ShowKind(layout.GetPackageKind());
  // A copy: the pages share their parts' sets with what they load, and the library's package
  // keeps its own.
  Ref<CChipObjLayout> copy(static_cast<CChipObjLayout*>(layout.Clone()));
  if (CChipPropsTabs* sheet = Sheet(); sheet != nullptr && sheet->Kind() == copy->GetPackageKind()) sheet->Load(*copy);
  ShowSheet();
}

void CChipObjPropsDlgForm::OnUnitsChanging() {
  // The typed values in the old units go into the sheets first; the base shows them again.
  for (std::int32_t kind = 0; kind < 6; ++kind)
    if (const auto& sheet = sheets_[static_cast<std::size_t>(kind)]) {
      const int page = sheet->CurrentPage();
      (void)sheet->Read(ContextOf(kind));
      sheet->SelectPage(page);
    }
  CPropDlgBaseForm::OnUnitsChanging();
}

}  // namespace modeller
