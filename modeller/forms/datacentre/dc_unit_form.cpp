#include "modeller/forms/datacentre/dc_unit_form.hpp"

#include <algorithm>

#include "modeller/document/app/model_services.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/datacentre/cool_mdl.hpp"

namespace modeller {

CDCUnitForm::CDCUnitForm(FormHost host, CCoolMdl& unit, Kind kind, bool view_only)
    : CPropDlgBaseForm(std::move(host)), unit_(unit), kind_(std::move(kind)), viewOnly_(view_only) {
  if (kind_.tabs != 0) {
    std::vector<std::string> titles(kind_.pages.begin(), kind_.pages.end());
    AddChoice(kind_.tabs, &page_, std::move(titles));
  }
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply, dc_unit_controls::kLibrary})
    AddButton(id);
  Controls().FindIn(dc_unit_controls::kLibrary, kDialogItself)->text = "Library";
  SetCaption(kind_.caption);
}

CDCUnitForm::~CDCUnitForm() {
  if (working_ != nullptr) working_->Release();
  if (opening_ != nullptr) opening_->Release();
}

const char* CDCUnitForm::PageTitle(int page) const {
  return page >= 0 && page < PageCount() ? kind_.pages[static_cast<std::size_t>(page)] : "";
}

std::string& CDCUnitForm::NameText() { return Controls().FindIn(nameControl_, 0 < PageCount() ? 0 : kDialogItself)->text; }

std::uint64_t CDCUnitForm::AcceptedHints() const { return doc_hints::kPropertiesDone; }

void CDCUnitForm::SelectPage(int page) {
  if (PageCount() == 0 || page < 0 || page >= PageCount()) return;
  page_ = page;
  Controls().FindIn(kind_.tabs, kDialogItself)->value = page;
  ShowPanel(page);
}

void CDCUnitForm::InstallWorking(CObjLayout* copy) {
  if (working_ != nullptr) working_->Release();
  working_ = copy;
  unit_.SetLayout(working_);
}

void CDCUnitForm::LoadWorking() {
  if (const auto* w = dynamic_cast<const CCoolMdlLayout*>(working_)) colour_ = w->colour;
  LoadPages();
}

void CDCUnitForm::OnOpen() {
  modified_ = false;
  openingName_ = unit_.GetName();
  opening_ = unit_.GetLayout();
  opening_->AddRef();
  editedName_ = openingName_;
  NameText() = openingName_;
  InstallWorking(CloneLayout(opening_));
  LoadWorking();
  if (PageCount() > 0) SelectPage(RememberedPage(kind_.caption, PageCount()));
  if (viewOnly_) Controls().FindIn(form_buttons::kOk, kDialogItself)->text = "Close";
}

void CDCUnitForm::AfterLoad() {
  ApplyPageRules();
  if (viewOnly_) {
    Enable(form_buttons::kApply, false);
    Enable(dc_unit_controls::kLibrary, false);
  }
}

void CDCUnitForm::ReloadPages() {
  LoadWorking();
  Load();
}

PressOutcome CDCUnitForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (kind_.tabs != 0 && id == kind_.tabs) {
    SelectPage(Controls().FindIn(id, kDialogItself)->value);
    return std::nullopt;
  }
  if (id != dc_unit_controls::kLibrary) return PressOutcome::Unknown();
  CKelviaDoc* doc = Host().doc;
  const DCLibraryPicker* picker = doc != nullptr ? &doc->App().Services().dcLibraryPicker : nullptr;
  if (picker != nullptr && *picker) {
    if (const CCoolMdl* chosen = (*picker)(kind_.dcKind)) PickFromLibrary(*chosen);
  }
  return PressOutcome::Done(false);
}

bool CDCUnitForm::PickFromLibrary(const CCoolMdl& chosen) {
  if (viewOnly_ || chosen.GetLayout() == nullptr) return false;
  CObjLayout* copy = CloneLayout(chosen.GetLayout());
  if (copy == nullptr || !IsOwnLayout(*copy)) {
    if (copy != nullptr) copy->Release();
    return false;
  }
  (void)Save();  // what was typed on other pages stays typed
  unit_.SetName(chosen.GetName());
  NameText() = chosen.GetName();
  InstallWorking(copy);
  AfterPick();
  LoadWorking();
  Load();
  return true;
}

std::vector<int> CDCUnitForm::ValidationOrder() const {
  std::vector<int> order;
  for (int p = 0; p < std::max(PageCount(), 1); ++p) order.push_back(p);
  return order;
}

Check CDCUnitForm::Validate() {
  const int shown = page_;
  for (int p : ValidationOrder()) {
    SelectPage(p);
    if (Check refused = ValidatePage(p)) return refused;
    if (StoresEachCheckedPage()) StorePage(p);
  }
  SelectPage(shown);
  if (!StoresEachCheckedPage())
    for (int p : ValidationOrder()) StorePage(p);
  return std::nullopt;
}

void CDCUnitForm::StoreProperties() {
  if (viewOnly_) {
    modified_ = true;
    RevertChanges();
    return;
  }
  if (auto* w = dynamic_cast<CCoolMdlLayout*>(working_)) w->colour = colour_;
  for (int p = 0; p < std::max(PageCount(), 1); ++p) StorePage(p);
  editedName_ = NameText();
  ApplyToObject();
  modified_ = true;
  if (PageCount() > 0) RememberPage(kind_.caption, std::clamp(page_, 0, PageCount() - 1));
}

void CDCUnitForm::ApplyToObject() {
  unit_.SetName(editedName_);
  unit_.Rebuild();
  if (Host().doc != nullptr && (unit_.GetFlags() & node_flags::kCurrent) != 0)
    SetNodeFlagsRecursive(&unit_, node_flags::kCurrent, 0);
}

bool CDCUnitForm::RevertChanges() {
  if (opening_ == nullptr) return false;
  // A pick renames the unit at once: an equal layout under another name is still a change.
  if (!modified_ && unit_.GetName() == openingName_ && SameAsOpening()) {
    unit_.SetLayout(opening_);
    return false;
  }
  editedName_ = openingName_;
  NameText() = openingName_;
  unit_.SetLayout(opening_);
  ApplyToObject();
  modified_ = false;
  if (Host().doc != nullptr) Host().doc->Tell(Change::kValuesSet);
  return true;
}

}  // namespace modeller
