#include "modeller/forms/props/prop_dlg_tec_form.hpp"

#include <algorithm>
#include <cmath>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/select_object_form.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/cooler.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/forms/props/temperature_curves.hpp"

namespace modeller {

namespace tec = tec_controls;
namespace u = unit_categories;

namespace prop_dlg_tec_form {

// The controls of each page (those not listed stand on every page: the tabs and the buttons).
int PageOfControl(int id) {
  switch (id) {
    case tec::kMode: case tec::kColdSide: case tec::kCurrent: case tec::kVoltage: return tec::kRequirementsPage;
    case tec::kConductivity: case tec::kConductivityCurve: case tec::kConductivity + kTableButtonOffset:
    case tec::kDensity: case tec::kHeatCapacity: return tec::kElementsPage;
    case tec::kPages: case form_buttons::kOk: case form_buttons::kCancel: return -1;
    default: return tec::kSettingsPage;
  }
}
}  // namespace prop_dlg_tec_form

namespace ptf = prop_dlg_tec_form;

int CPropDlgTECForm::LastPage() const { return RememberedPage(kMemoryName, tec::kPageCount); }
void CPropDlgTECForm::SetLastPage(int page) const { RememberPage(kMemoryName, std::clamp(page, 0, tec::kPageCount - 1)); }

const char* CPropDlgTECForm::PageTitle(int page) {
  static const char* const kTitles[tec::kPageCount] = {"Requirements", "TEC Settings", "TEC Elements"};
  return page >= 0 && page < tec::kPageCount ? kTitles[page] : "";
}

CPropDlgTECForm::CPropDlgTECForm(FormHost host, CProps_TEC& set, CCompObj* object)
    : CPropDlgBaseForm(std::move(host)), set_(set), object_(object) {
  if (object_ != nullptr) {
    object_->GetSize(sizeAtOpen_.data());
    nameAtOpen_ = object_->GetName();
  }
  LoadValues(set);
  page_ = LastPage();

  AddChoice(tec::kPages, &page_, {PageTitle(0), PageTitle(1), PageTitle(2)});
  AddChoice(tec::kMode, &mode_, {"&Cold Side Temperature", "&Current", "&Voltage"});
  AddField(tec::kColdSide, FieldRow(set, "coldSideTemperature"), &coldSide_);
  AddField(tec::kCurrent, FieldRow(set, "current"), &current_);
  AddField(tec::kVoltage, FieldRow(set, "voltage"), &voltage_);
  AddField(tec::kCouples, FieldRow(set, "coupleCount"), &couples_);
  AddField(tec::kGFactor, FieldRow(set, "geometryFactor"), &gFactor_);
  AddField(tec::kMaxCurrent, FieldRow(set, "maxCurrent"), &maxCurrent_);
  AddCheck(tec::kEnableEmissivity, &enableEmissivity_);
  AddField(tec::kEmissivity, FieldRow(set, "emissivity"), &emissivity_);
  AddField(tec::kSolar, FieldRow(set, "solarAbsorptivity"), &solar_, EnableRule::kSolar);
  AddField(tec::kDensity, FieldRow(set, "coupleDensity"), &density_, EnableRule::kTransientHeat);
  AddField(tec::kHeatCapacity, FieldRow(set, "coupleHeatCapacity"), &heatCapacity_, EnableRule::kTransientHeat);
  for (const CurveRow& row : CurveRows()) {
    AddField(row.editor, FieldRow(set, row.member), row.constant);
    AddButton(row.box).text = "T Curve";
    AddButton(row.editor + kTableButtonOffset).text = "Edit Table...";
  }
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(tec::kLibrary);
  // Offered only when the shipped file is there.
  libraryFound_ = Host().shippedLibrary && Host().shippedLibrary("TECs.hdb") != nullptr;
  SetCaption(GetPropsKindName(set.GetKind()));
}

void CPropDlgTECForm::LoadValues(const CProps_TEC& from) {
  mode_ = std::clamp(from.driveMode, 0, 2);
  coldSide_ = from.coldSideTemperature;
  current_ = from.current;
  voltage_ = from.voltage;
  couples_ = from.coupleCount;
  gFactor_ = from.geometryFactor;
  maxCurrent_ = from.maxCurrent;
  emissivity_ = from.emissivity;
  solar_ = from.solarAbsorptivity;
  // Only radiation model 1 lets a cooler leave its emissivity out.
  enableEmissivity_ = !Physics().emissivitySwitch || from.radiationEnabled != 0 ? 1 : 0;
  resistivity_.Assign(from.resistivity);
  seebeck_.Assign(from.seebeck);
  conductivity_.Assign(from.coupleConductivity);
  resistivityValue_ = resistivity_.GetIndependentValue();
  seebeckValue_ = seebeck_.GetIndependentValue();
  conductivityValue_ = conductivity_.GetIndependentValue();
  density_ = from.coupleDensity;
  heatCapacity_ = from.coupleHeatCapacity;
}

PressOutcome CPropDlgTECForm::OpenLibrary() {
  std::shared_ptr<CObjLib> library = Host().shippedLibrary ? Host().shippedLibrary("TECs.hdb") : nullptr;
  if (!library || library->GetRoot() == nullptr) return PressOutcome::Done(false);
  FormHost host = Host();
  host.doc = nullptr;  // choosing changes nothing of the document
  return PressOutcome::Opens(std::make_shared<CSelectObjectForm>(
      std::move(host), *library->GetRoot(), false, nullptr, [this, library](const std::vector<CNodeObj*>& chosen) {
        auto* cooler = chosen.empty() ? nullptr : dynamic_cast<CCompObj*>(chosen.front());
        // The library cooler's values.
        const auto* from = cooler != nullptr ? dynamic_cast<const CProps_TEC*>(cooler->GetProps()) : nullptr;
        if (from == nullptr) return;
        LoadValues(*from);
        double size[3] = {0, 0, 0};
        cooler->GetSize(size);
        SetObjectSizeAndName(size, cooler->GetName());
        Load();
      }));
}

void CPropDlgTECForm::SetObjectSizeAndName(const double size[3], const std::string& name) {
  if (object_ == nullptr) return;
  object_->SetSize(size);
  object_->SetName(name);
  objectChanged_ = true;
  if (Host().doc != nullptr)
    Host().doc->Tell(Change::kValuesSet);
}

bool CPropDlgTECForm::RevertChanges() {
  if (!objectChanged_) return false;
  SetObjectSizeAndName(sizeAtOpen_.data(), nameAtOpen_);
  objectChanged_ = false;
  return true;
}

std::vector<CPropDlgTECForm::CurveRow> CPropDlgTECForm::CurveRows() {
  namespace tc = temperature_curves;
  return {{tec::kResistivityCurve, tec::kResistivity, &resistivity_, &resistivityValue_, &tc::kResistivity, "resistivity"},
          {tec::kSeebeckCurve, tec::kSeebeck, &seebeck_, &seebeckValue_, &tc::kSeebeck, "seebeck"},
          {tec::kConductivityCurve, tec::kConductivity, &conductivity_, &conductivityValue_, &tc::kConductivity,
           "coupleConductivity"}};
}

bool CPropDlgTECForm::EmissivityApplies() const {
  return Physics().radiation && (enableEmissivity_ != 0 || !Physics().emissivitySwitch);
}

void CPropDlgTECForm::SelectPage(int page) {
  if (page < 0 || page >= tec::kPageCount) return;
  page_ = page;
  Controls().FindIn(tec::kPages, kDialogItself)->value = page;
  AfterLoad();
}

void CPropDlgTECForm::AfterLoad() {
  for (FormControl& c : Controls().All())
    if (const int page = ptf::PageOfControl(c.id); page >= 0) c.shown = page == page_;
  // Only the requirement chosen is edited; the cold side is still checked whatever it is.
  Enable(tec::kColdSide, mode_ == CProps_TEC::kColdSideTemperature);
  Enable(tec::kCurrent, mode_ == CProps_TEC::kCurrent);
  Enable(tec::kVoltage, mode_ == CProps_TEC::kVoltage);
  Enable(tec::kEnableEmissivity, Physics().radiation && Physics().emissivitySwitch);
  Enable(tec::kLibrary, libraryFound_);
  Enable(tec::kEmissivity, EmissivityApplies());
  for (const CurveRow& row : CurveRows()) {
    const bool table = row.value->IsDependent();
    // A table's constant is not what the solver uses: its edit stays shown, not editable.
    Enable(row.editor, !table);
    Controls().FindIn(row.box, kDialogItself)->value = table ? 1 : 0;
    FormControl& edit_table = *Controls().FindIn(row.editor + kTableButtonOffset, kDialogItself);
    edit_table.shown = edit_table.shown && table;
  }
}

PressOutcome CPropDlgTECForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    AfterLoad();
    return std::nullopt;
  }
  if (id == tec::kEnableEmissivity) return Switched(enableEmissivity_, id);
  if (id == tec::kPages) {
    SelectPage(Control(id)->value);
    return std::nullopt;
  }
  if (id == tec::kMode) return Switched(mode_, id);
  if (id == tec::kLibrary) return OpenLibrary();
  // "T Curve": a value without a table opens the table dialog; one with a table goes back to its
  // constant, the table kept for the way back.
  for (const CurveRow& row : CurveRows())
    if (row.box == id) return ToggleTable(*row.value, row.editor, *row.constant);
  return PressOutcome::Unknown();
}

std::optional<ValueTable> CPropDlgTECForm::TableOf(int id) {
  for (const CurveRow& row : CurveRows())
    if (row.editor == id) return TemperatureTable(row.value, *row.kind);
  return std::nullopt;
}

Check CPropDlgTECForm::ValidatePage(int page) {
  namespace m = form_messages;
  const auto positive_or_table = [](const CDependentPropImpl& value, double constant) {
    return value.IsDependent() || constant > 0;
  };
  switch (page) {
    case tec::kRequirementsPage:
      return ValidateAbove(coldSide_, 0, Limit(u::kTemperature, tec::kColdSide));
    case tec::kSettingsPage:
      if (std::floor(couples_) != couples_) return Refusal{0, "Please enter an integer.", tec::kCouples};
      if (!(couples_ > 0)) return WarnAndFocus(m::kGreaterThanZero, tec::kCouples);
      // The count is stored as an integer: one that does not fit would turn into another.
      if (Check r = ValidateNotAbove(couples_, 1e9, Limit(-1, tec::kCouples))) return r;
      if (!(gFactor_ > 0)) return WarnAndFocus(m::kGreaterThanZero, tec::kGFactor);
      if (!positive_or_table(seebeck_, seebeckValue_)) return WarnAndFocus(m::kGreaterThanZero, tec::kSeebeck);
      if (!positive_or_table(resistivity_, resistivityValue_)) return WarnAndFocus(m::kGreaterThanZero, tec::kResistivity);
      if (!(maxCurrent_ > 0)) return WarnAndFocus(m::kGreaterThanZero, tec::kMaxCurrent);
      if (EmissivityApplies()) {
        if (Check r = ValidateAbove(emissivity_, 0, Limit(-1, tec::kEmissivity))) return r;
        if (Check r = ValidateBelow(emissivity_, 1, Limit(-1, tec::kEmissivity))) return r;
      }
      if (Physics().solar) return ValidateInRange(solar_, 0, 1, Limit(-1, tec::kSolar));
      return std::nullopt;
    case tec::kElementsPage:
      // Checked in steady runs too, where they are not edited: they are stored either way.
      if (!(density_ >= 0)) return WarnAndFocus(m::kGreaterThanZero, tec::kDensity);
      if (!(heatCapacity_ >= 0)) return WarnAndFocus(m::kGreaterThanZero, tec::kHeatCapacity);
      if (!positive_or_table(conductivity_, conductivityValue_))
        return Refusal{tec::kConductivityMessage, "Please specify thermal conductivity > 0", tec::kConductivity};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

Check CPropDlgTECForm::Validate() {
  pageConfirmed_ = page_;
  for (int page = 0; page < tec::kPageCount; ++page) {
    if (Check r = ValidatePage(page)) {
      SelectPage(page);
      return r;
    }
  }
  SelectPage(pageConfirmed_);
  return std::nullopt;
}

void CPropDlgTECForm::StoreProperties() {
  SetLastPage(pageConfirmed_);
  set_.driveMode = mode_;
  set_.coldSideTemperature = coldSide_;
  set_.current = current_;
  set_.voltage = voltage_;
  set_.coupleCount = static_cast<std::int32_t>(couples_);
  set_.geometryFactor = gFactor_;
  set_.maxCurrent = maxCurrent_;
  for (const CurveRow& row : CurveRows()) row.value->SetIndependentValue(*row.constant);
  set_.resistivity.Assign(resistivity_);
  set_.seebeck.Assign(seebeck_);
  set_.coupleConductivity.Assign(conductivity_);
  if (Physics().emissivitySwitch) set_.radiationEnabled = enableEmissivity_;
  set_.emissivity = emissivity_;
  set_.solarAbsorptivity = solar_;
  set_.coupleDensity = density_;
  set_.coupleHeatCapacity = heatCapacity_;
}

}  // namespace modeller
