// Every kind's dialog takes its fields' units and ranges from the property set's rows: a value
// just outside a field's range is refused where it is typed (the scripted field line) and at
// OK (the window's road), with the row's limit; a value at the range's ends that the dialog's
// own checks let through is stored, and the set opens again with it, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/units/units_table.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/props/register_forms.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/field_limits.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"

namespace modeller {
namespace {

using doc_testing::DocFixture;

std::string Text(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

std::string LimitShown(double limit) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%g.", limit);
  return buffer;
}

// Every category in its SI unit, every physics on: each field is typed and checked.
struct AllSwitchedOn {
  AllSwitchedOn() {
    common::CUnitsTable& units = f.app.Units();
    for (int c = 0; c < units.CategoryCount(); ++c) {
      common::CUnitsCategory& category = units.Category(c);
      for (std::size_t i = 0; i < category.units.size(); ++i)
        if (category.units[i].factor == 1.0 && category.units[i].offset == 0.0)
          category.current = static_cast<std::int32_t>(i);
    }
    f.app.Preferences().temporalBehaviour = 1;
    f.doc.InitNewDocument();
    CGlobalSettings& g = *f.doc.GetGlobalSettings();
    g.bEnableHeatTransfer = g.bEnableRadiation = g.bSolarEnabled = 1;
  }
  FormHost Host() { return FormHost{.doc = &f.doc, .units = &f.app.Units()}; }
  DocFixture f;
};

struct Field {
  int id, panel;
  const PropField* row;
};

std::vector<Field> RowFields(CPropDlgBaseForm& form) {
  std::vector<Field> fields;
  for (const FormControl& c : form.Controls().All())
    if (const PropField* row = form.FieldRowOf(c); row != nullptr && c.enabled && c.panel == form.ShownPanel())
      fields.push_back({c.id, c.panel, row});
  for (const FormControl& c : form.Controls().All())
    if (const PropField* row = form.FieldRowOf(c); row != nullptr && c.enabled && c.panel == kDialogItself)
      fields.push_back({c.id, c.panel, row});
  return fields;
}

// Fields a dialog stores worked out rather than as typed: a flow source's direction is made unit
// length; a vent's or a planar resistance's conductivity is its library filter's while one is
// chosen (the dialogs open on a filter).
bool Derived(std::int32_t kind, const std::string& member) {
  if (kind == kPropsFSR) return member.rfind("direction[", 0) == 0;
  return (kind == kPropsEVT || kind == kPropsPPR) && member == "conductivity";
}

TEST(FieldRowsForm, EveryDialogRefusesBeyondItsRowsAndWhatItStoresOpensAgain) {
  RegisterPropertyForms();
  AllSwitchedOn on;
  int checked = 0, stored = 0;
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    const PropsFormMaker& maker = GetPropsKindForm(kind);
    if (!maker) continue;
    Ref<CModelProps> probe(CreateModelProps(kind));
    std::unique_ptr<CPropDlgBaseForm> opened = maker(*probe, nullptr, on.Host());
    if (!opened) continue;
    opened->Open();
    for (const Field& field : RowFields(*opened)) {
      const TypedRange range = FieldTypedRange(*field.row);
      const std::string where = std::string(GetPropsKindInfo(kind).code) + "." + field.row->member;
      for (const bool high : {false, true}) {
        const double limit = high ? range.max : range.min;
        const bool open = high ? range.belowMax : range.aboveMin;
        const double outside = open ? limit : std::nextafter(limit, high ? HUGE_VAL : -HUGE_VAL);
        SCOPED_TRACE(where + " = " + Text(outside));
        Ref<CModelProps> set(CreateModelProps(kind));
        std::unique_ptr<CPropDlgBaseForm> form = maker(*set, nullptr, on.Host());
        form->Open();
        const std::string before = form->Control(field.id)->text;
        // Typed: refused at once with the row's limit, the text kept.
        bool known = false;
        const Check typed = form->TypeText(field.id, Text(outside), &known);
        EXPECT_TRUE(known);
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->control, field.id);
        EXPECT_NE(typed->text.find(LimitShown(limit)), std::string::npos) << typed->text;
        EXPECT_EQ(form->Control(field.id)->text, before);
        // Through the window: OK refuses it and stores nothing.
        const std::vector<std::uint8_t> untouched = testing::Store(set.get());
        ASSERT_TRUE(form->SetText(field.id, Text(outside)));
        const PressOutcome ok = form->Press(form_buttons::kOk);
        EXPECT_TRUE(ok.refusal);
        EXPECT_EQ(testing::Store(set.get()), untouched);
        ++checked;
      }
      // At the range's end: refused only by the dialog's own stricter checks, else stored and
      // read back.
      for (const double end : {range.aboveMin ? std::nextafter(range.min, HUGE_VAL) : range.min,
                               range.belowMax ? std::nextafter(range.max, -HUGE_VAL) : range.max}) {
        SCOPED_TRACE(where + " = " + Text(end));
        Ref<CModelProps> set(CreateModelProps(kind));
        std::unique_ptr<CPropDlgBaseForm> form = maker(*set, nullptr, on.Host());
        form->Open();
        EXPECT_FALSE(form->TypeText(field.id, Text(end)));
        if (form->Press(form_buttons::kOk).refusal) continue;
        const Ref<CModelProps> back = testing::Load<CModelProps>(testing::Store(set.get()));
        ASSERT_TRUE(back);
        // Read back as typed, bit for bit in SI (the field's own set: a heat source's power is
        // its inner set's).
        const CModelProps* kept = back.get();
        if (FindField(back->GetFields(), field.row->member) != field.row)
          for (const PropField& f : back->GetFields())
            if (const CProps_HSx* inner = InnerHeatSource(f, *back)) kept = inner;
        double read = 0;
        ASSERT_TRUE(GetFieldValue(*field.row, *kept, read));
        if (!Derived(kind, field.row->member))
          EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(end)) << read;
        ++stored;
      }
    }
  }
  EXPECT_GT(checked, 300);  // every kind's fields, not a few
  EXPECT_GT(stored, 150);
}

}  // namespace
}  // namespace modeller
