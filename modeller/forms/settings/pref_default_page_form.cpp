#include "modeller/forms/settings/pref_default_page_form.hpp"

#include <cstdio>

#include "common/units/units_table.hpp"

#include "modeller/profile/app_profile.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace pref_default_page {
namespace dc = pref_default_controls;
namespace u = unit_categories;

// The profile value of each row, in the rows' order.
double* ValueOf(CDefaultDocSettings& d, int row, std::int32_t*& option) {
  option = nullptr;
  switch (row) {
    case 0: return &d.absorptivity;
    case 1: return &d.ambientTemperature;
    case 2: return &d.density;
    case 3: return &d.emissivity;
    case 4: option = &d.flow; return nullptr;
    case 5: return &d.gaugePressure;
    case 6: return &d.heatCapacity;
    case 7: option = &d.radiationModel; return nullptr;
    case 8: return &d.referencePressure;
    case 9: return &d.referenceTemperature;
    case 10: option = &d.temporalBehaviour; return nullptr;
    case 11: return &d.conductivity;
    default: return &d.minimumTemperature;
  }
}

int ValueControl(int row) { return dc::kFirstValue + row; }
}  // namespace pref_default_page
using namespace pref_default_page;

const std::vector<DefaultRow>& DefaultSettingsRows() {
  static const std::vector<DefaultRow> rows = {
      {"Absorptivity", -1, {}},
      {"Ambient Temperature", u::kTemperature, {}},
      {"Density", u::kDensity, {}},
      {"Emissivity", -1, {}},
      {"Flow", -1, {"No Flow", "Laminar", "Turbulent"}},
      {"Gauge Pressure", u::kPressure, {}},
      {"Heat Capacity", u::kHeatCapacity, {}},
      {"Radiation Model", -1, {"None", "Fast", "Advanced"}},
      {"Reference Pressure", u::kPressure, {}},
      {"Reference Temperature", u::kTemperature, {}},
      {"Temporal Behavior", -1, {"Steady", "Transient"}},
      {"Thermal Conductivity", u::kThermalConductivity, {}},
      {"Minimum Allowed Temperature", u::kTemperature, {}},
  };
  return rows;
}

CPrefDefaultPageForm::CPrefDefaultPageForm(CAppProfile& profile) : CSettingsPageForm("Default Settings"), profile_(profile) { LoadFromProfile(); }

void CPrefDefaultPageForm::LoadFromProfile() {
  for (int r = 0; r < dc::kRowCount; ++r) {
    std::int32_t* option = nullptr;
    const double* v = ValueOf(profile_.InitDefaults(), r, option);
    values_[static_cast<std::size_t>(r)] = v != nullptr ? *v : static_cast<double>(*option);
  }
}

void CPrefDefaultPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  const auto& rows = DefaultSettingsRows();
  for (int r = 0; r < dc::kRowCount; ++r) {
    const DefaultRow& row = rows[static_cast<std::size_t>(r)];
    if (row.options.empty())
      sheet.AddEdit(ValueControl(r), page);
    else
      sheet.AddChoiceBox(ValueControl(r), page, row.options);
  }
}

void CPrefDefaultPageForm::Load(CSettingsSheetForm& sheet) {
  const auto& rows = DefaultSettingsRows();
  for (int r = 0; r < dc::kRowCount; ++r) {
    const DefaultRow& row = rows[static_cast<std::size_t>(r)];
    const double v = values_[static_cast<std::size_t>(r)];
    if (!row.options.empty()) {
      const int index = static_cast<int>(v);
      sheet.At(ValueControl(r)).value = index >= 0 && index < static_cast<int>(row.options.size()) ? index : -1;
      continue;
    }
    const double inUnit = row.category >= 0 ? sheet.Sheet().units->FromSICurrent(row.category, v, false) : v;
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", inUnit);
    sheet.At(ValueControl(r)).text = shown_[static_cast<std::size_t>(r)] = text;
  }
}

Check CPrefDefaultPageForm::Exchange(CSettingsSheetForm& sheet) {
  const auto& rows = DefaultSettingsRows();
  auto read = values_;
  for (int r = 0; r < dc::kRowCount; ++r) {
    const DefaultRow& row = rows[static_cast<std::size_t>(r)];
    double& v = read[static_cast<std::size_t>(r)];
    if (!row.options.empty()) {
      const int index = sheet.At(ValueControl(r)).value;
      if (index >= 0) v = index;
      continue;
    }
    // A row not typed into keeps its value: its text holds four decimals only.
    if (sheet.At(ValueControl(r)).text == shown_[static_cast<std::size_t>(r)]) continue;
    if (Check refused = sheet.ReadValue(ValueControl(r), row.category, v)) return refused;
    // The pressures of the medium are absolute (the gauge pressure alone may be negative);
    // temperatures and the conductivity are not below zero. "Emissivity" and "Density" take any number.
    if (row.category == u::kPressure && r != dc::kGaugePressure && v <= 0)
      return WarnAndFocus(form_messages::kGreaterThanZero, ValueControl(r));
    if ((row.category == u::kTemperature || row.category == u::kThermalConductivity) && v < 0)
      return WarnAndFocus(form_messages::kNotNegative, ValueControl(r));
  }
  values_ = read;
  return std::nullopt;
}

void CPrefDefaultPageForm::Store(CSettingsSheetForm&) {
  CDefaultDocSettings& d = profile_.InitDefaults();
  for (int r = 0; r < dc::kRowCount; ++r) {
    std::int32_t* option = nullptr;
    double* v = ValueOf(d, r, option);
    if (v != nullptr)
      *v = values_[static_cast<std::size_t>(r)];
    else
      *option = static_cast<std::int32_t>(values_[static_cast<std::size_t>(r)]);
  }
  d.referenceTemperature = d.ambientTemperature;
}

}  // namespace modeller
