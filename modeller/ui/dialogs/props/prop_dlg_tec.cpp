#include "modeller/ui/dialogs/props/prop_dlg_tec.hpp"

#include <wx/sizer.h>

#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_tec_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/parametric/select_object_run.hpp"

namespace modeller {

namespace prop_dlg_tec {

namespace tec = tec_controls;
namespace u = unit_categories;

// A control's label, hidden with it on the pages not shown.
struct PageLabel {
  int control, label;
};
constexpr PageLabel kPageLabels[] = {
    {tec::kColdSide, 11049}, {tec::kCurrent, 11050},     {tec::kVoltage, 11064},      {tec::kCouples, 10975},
    {tec::kGFactor, 10977},  {tec::kResistivity, 10979}, {tec::kSeebeck, 10980},      {tec::kMaxCurrent, 11000},
    {tec::kEmissivity, 10378}, {tec::kSolar, 11240},     {tec::kConductivity, 10470}, {tec::kDensity, 10364},
    {tec::kHeatCapacity, 10399}, {tec::kMode, 11065}};

std::vector<FrameItem> CoolerLayout() {
  const int own = kDialogItself;
  return {
      {tec::kMode, own, "Requirement", 11065},
      {tec::kColdSide, own, "Cold Side Temperature (%s)", 11049, u::kTemperature},
      {tec::kCurrent, own, "Current (%s)", 11050, u::kCurrent},
      {tec::kVoltage, own, "Voltage (%s)", 11064, u::kVoltage},
      {tec::kCouples, own, "&Number of TEC Couples", 10975},
      {tec::kGFactor, own, "&G-Factor (%s)", 10977, u::kLength},
      {tec::kResistivity, own, "&Electrical Resistivity (%s)", 10979, u::kElectricalResistivity},
      {.id = tec::kResistivityCurve, .caption = "T Curve", .toggle = true, .beside = true},
      {.id = tec::kResistivity + kTableButtonOffset, .caption = "Edit Table...", .beside = true},
      {tec::kSeebeck, own, "&Seebeck Coefficient (%s)", 10980, u::kSeebeck},
      {.id = tec::kSeebeckCurve, .caption = "T Curve", .toggle = true, .beside = true},
      {.id = tec::kSeebeck + kTableButtonOffset, .caption = "Edit Table...", .beside = true},
      {tec::kMaxCurrent, own, "&Max. Current (%s)", 11000, u::kCurrent},
      {tec::kEnableEmissivity, own, "Enable Emissivity"},
      {tec::kEmissivity, own, "&Emissivity", 10378},
      {tec::kSolar, own, "Solar &Absorptivity", 11240},
      {tec::kConductivity, own, "Thermal Conductivity (%s)", 10470, u::kThermalConductivity},
      {.id = tec::kConductivityCurve, .caption = "T Curve", .toggle = true, .beside = true},
      {.id = tec::kConductivity + kTableButtonOffset, .caption = "Edit Table...", .beside = true},
      {tec::kDensity, own, "Density (%s)", 10364, u::kDensity},
      {tec::kHeatCapacity, own, "Heat Capacity (%s)", 10399, u::kHeatCapacity},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {.id = tec::kLibrary, .caption = "&Library"},
  };
}

}  // namespace prop_dlg_tec

CPropDlgTEC::CPropDlgTEC(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, std::move(form), prop_dlg_tec::CoolerLayout(), 0,
                           prompt, tec_controls::kPages, PageTitles(tec_controls::kPageCount)) {
  SetHelpContext(0x20000 + 340);
  ShowFirst();
}

void CPropDlgTEC::AfterShowForm() {
  auto* form = PagedForm();
  if (form == nullptr) return;
  for (const prop_dlg_tec::PageLabel& row : prop_dlg_tec::kPageLabels) {
    const FormControl* control = form->Controls().FindIn(row.control, kDialogItself);
    if (wxWindow* label = FindWindow(row.label); label != nullptr && control != nullptr) label->Show(control->shown);
  }
  CTabbedPropertyPanel::AfterShowForm();
}

void CPropDlgTEC::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (!RunSelectObject(this, form)) CPropertyPanel::RunAbove(std::move(form));
}

}  // namespace modeller
