// A document with one data-centre unit of a kind, its dialog opened through the kinds' forms, the
// units switched to SI so that typed texts are the stored values.
#pragma once

#include <memory>

#include "common/units/units_table.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/forms/datacentre/register_datacentre_forms.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"

namespace modeller::dc_form_world {

inline void UseSIUnits(common::CUnitsTable& units) {
  for (int c = 0; c < common::CUnitsTable::kBuiltInCategories; ++c) {
    common::CUnitsCategory& category = units.Category(c);
    for (std::size_t i = 0; i < category.units.size(); ++i)
      if (category.units[i].factor == 1 && category.units[i].offset == 0) {
        category.current = static_cast<std::int32_t>(i);
        break;
      }
  }
}

inline void RegisterOnce() {
  static const bool done = (RegisterDataCentreKinds(), true);
  (void)done;
}

template <class Unit>
struct World {
  World() {
    RegisterOnce();
    RegisterDataCentreForms(f.app.Services());
    f.doc.InitNewDocument();
    UseSIUnits(f.app.Units());
    unit.reset(new Unit);
    unit->SetName("U1");
    f.doc.GetRoot()->GetInterior()->AddChild(unit.get());
    unit->Rebuild();
  }
  std::unique_ptr<CPropDlgBaseForm> Open() {
    auto form = GetParametricKindForm(f.app.Services(), Unit::kClass.name)(*unit, FormHost{.doc = &f.doc, .units = &f.app.Units()});
    form->Open();
    return form;
  }
  auto& Layout() const { return *unit->Layout(); }
  doc_testing::DocFixture f;
  Ref<Unit> unit;
};

}  // namespace modeller::dc_form_world
