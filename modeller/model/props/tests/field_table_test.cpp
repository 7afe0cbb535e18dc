// Every field of every kind declared by rows, one at a time at a value other than its default:
// it survives a store and a load, a copy and a clone, comes back through its parameter, counts in
// equality, and goes back to its default with the set's defaults. A row whose member a kind's own
// code forgets (or a row the code reads in another order) fails here by name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/testing/old_record_writer.hpp"

namespace modeller {
namespace {

// A value in the field's range that is not its default.
double OtherValue(const PropField& f, double current) {
  if (f.type == FieldType::kI32 || f.type == FieldType::kFlagByte) {
    const double up = current + 1;
    return f.InRange(up) ? up : current - 1;
  }
  double v = current * 1.5 + 0.125;
  if (!f.InRange(v)) v = std::isfinite(f.max) ? (current + f.max) / 2 : current + 0.125;
  return v;
}

// Changes the field; false when it has no single number (an inner set, changed through it; a
// text).
bool Change(const PropField& f, CModelProps& set, double& value) {
  if (f.IsInnerSet()) {
    InnerHeatSource(f, set)->current += 0.125;
    return false;
  }
  if (f.type == FieldType::kText) {
    static_cast<std::string*>(f.at(set))->append("x");
    return false;
  }
  double current = 0;
  EXPECT_TRUE(GetFieldValue(f, set, current));
  value = OtherValue(f, current);
  // Through the kind's parameter where it offers one: a plate's x conductivity moves y with it.
  if (f.param >= 0 && set.IsParamSupported(f.param))
    EXPECT_EQ(set.SetParam(f.param, value), 1) << value;
  else
    EXPECT_TRUE(SetFieldValue(f, set, value)) << value;
  return true;
}

double ValueOf(const PropField& f, CModelProps& set) {
  double v = std::nan("");
  GetFieldValue(f, set, v);
  return v;
}

TEST(PropFieldRows, EveryFieldRoundTripsThroughArchiveCopyAndParameter) {
  int walked = 0;
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    for (const PropField& f : GetKindFields(kind)) {
      SCOPED_TRACE(std::string(GetPropsKindInfo(kind).code) + "." + f.member);
      ++walked;
      Ref<CModelProps> set(CreateModelProps(kind)), fresh(CreateModelProps(kind));
      const std::vector<std::uint8_t> before = testing::Store(set.get());
      double value = 0;
      const bool numeric = Change(f, *set, value);
      const bool kept_by_load = f.StoredNow() && !f.Has(field_flags::kNotLoaded);

      const std::vector<std::uint8_t> after = testing::Store(set.get());
      EXPECT_EQ(after != before, f.StoredNow()) << "stored or not as its row says";
      const Ref<CModelProps> back = testing::Load<CModelProps>(after);
      ASSERT_TRUE(back);
      // A value a load puts right together with others (a fan's direction, made a unit vector)
      // is the kind's to test.
      if (!f.Has(field_flags::kLoadAdjusted)) {
        // A field a load resets (a resistor's monitor switch) is stored, read and dropped.
        EXPECT_EQ(testing::Store(back.get()) == after, kept_by_load || !f.StoredNow());
        if (kept_by_load || !f.StoredNow()) EXPECT_TRUE(back->IsEqual(*set)) << "the loaded set equals the stored";
        // A field that counts only for some of the set's choices (a gas's values in a liquid
        // region) is the kind's to compare.
        if (kept_by_load && !f.Has(field_flags::kComparedByKind)) EXPECT_FALSE(set->IsEqual(*fresh)) << "equality sees the field";
        if (!f.StoredNow()) EXPECT_TRUE(set->IsEqual(*fresh)) << "equality leaves out what is not stored";
        if (numeric && kept_by_load) EXPECT_EQ(ValueOf(f, *back), value);
      }

      Ref<CModelProps> copy(CreateModelProps(kind));
      copy->CopyFrom(*set);
      const Ref<CModelProps> clone(set->Clone());
      if (numeric) {
        const double fresh_value = ValueOf(f, *fresh);
        EXPECT_EQ(ValueOf(f, *copy), f.Has(field_flags::kNotCopied) ? fresh_value : value) << "copy";
        EXPECT_EQ(ValueOf(f, *clone), f.Has(field_flags::kNotCopied) ? fresh_value : value) << "clone";
      } else {
        EXPECT_EQ(testing::Store(copy.get()), after) << "copy";
        EXPECT_EQ(testing::Store(clone.get()), after) << "clone";
      }

      if (f.param >= 0 && numeric) {
        double got = 0;
        // A parameter of a name of its own is the kind's, worked out from this field and others
        // (a side's ambient pressure: the document's plus the gauge).
        if (f.param_name == nullptr) {
          EXPECT_EQ(set->GetParam(f.param, got), 1);
          EXPECT_EQ(got, value);
        }
        ASSERT_NE(FindKindParam(kind, f.param), nullptr) << "listed among the kind's parameters";
        EXPECT_EQ(FindKindParam(kind, f.param)->unit, f.unit);
        // Offered as the set's present choices allow (an isotropic plate offers x alone).
        if (f.Has(field_flags::kParamReadOnly)) {
          EXPECT_FALSE(fresh->IsParamSupported(f.param));
          EXPECT_EQ(fresh->SetParam(f.param, value), 0);
        } else if (fresh->IsParamSupported(f.param)) {
          EXPECT_EQ(fresh->SetParam(f.param, value), 1);
          EXPECT_EQ(fresh->GetParam(f.param, got), 1);
          EXPECT_EQ(got, value);
          if (std::isfinite(f.min)) EXPECT_EQ(fresh->SetParam(f.param, f.min - 1), 0) << "below its range";
        }
      }

      set->SetDefaults();
      EXPECT_EQ(testing::Store(set.get()), before) << "the defaults put it back";
    }
  }
  EXPECT_GT(walked, 0);
}

TEST(PropFieldRows, DocumentDefaultsWaitForTheDocument) {
  testing::FakeDocument doc;
  doc.ambient_temperature = 301.5;
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind)
    for (const PropField& f : GetKindFields(kind)) {
      if (!f.Has(field_flags::kDocumentDefault)) continue;
      SCOPED_TRACE(std::string(GetPropsKindInfo(kind).code) + "." + f.member);
      Ref<CModelProps> set(CreateModelProps(kind));
      set->InitForDocument(doc);
      EXPECT_EQ(ValueOf(f, *set), f.rule(&doc));
      if (f.unit == unit_categories::kTemperature) {
        EXPECT_EQ(f.rule(&doc), 301.5);
        // Before it knows its document a set has a temperature of this world, never 0 K (new
        // vents and openings had an ambient of 0 K).
        const Ref<CModelProps> unplaced(CreateModelProps(kind));
        EXPECT_GT(ValueOf(f, *unplaced), 200.0);
      }
    }
}

// A side set or flow source made before it knows its document has an outside temperature of this
// world: the vents, openings and enclosure fans had 0 K, which the solver refuses.
TEST(PropFieldRows, ANewSetsAmbientTemperatureIsNeverZero) {
  for (std::int32_t kind : {kPropsEWP, kPropsEVT, kPropsEFN, kPropsEOP, kPropsFSR}) {
    const Ref<CModelProps> set(CreateModelProps(kind));
    CDependentPropImpl* ambient = nullptr;
    ASSERT_TRUE(set->GetAmbientTemperature(ambient)) << kind;
    EXPECT_EQ(ambient->GetIndependentValue(), 293.15) << GetPropsKindInfo(kind).code;
  }
}

// A record of a schema newer than its kind reads is refused, not read as the old layout: the
// probe and the submodel read their records without asking their schema before.
TEST(PropFieldRows, ANewerSchemaIsRefused) {
  for (const char* name : {"CProps_MPO", "CProps_SMO", "CProps_HPP", "CProps_CTR"}) {
    auto bytes = testing::OldRecordWriter(name, 7, true).I32(1).I32(2).I32(3).F64(4).F64(5).Bytes();
    EXPECT_THROW(testing::Load<CModelProps>(bytes), common::ArchiveError) << name;
  }
}

}  // namespace
}  // namespace modeller
