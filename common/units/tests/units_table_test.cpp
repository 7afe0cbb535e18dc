#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "common/archive/archive.hpp"
#include "common/testing/bytes.hpp"
#include "common/units/unit_listeners.hpp"
#include "common/units/units_table.hpp"

using namespace common;
using namespace common::testing;

namespace {
constexpr int kLength = 9, kPressure = 15, kTemperature = 19;

int UnitIndex(const CUnitsTable& t, int category, const std::string& name) {
  const auto& units = t.Category(category).units;
  for (std::size_t i = 0; i < units.size(); ++i)
    if (units[i].name == name) return static_cast<int>(i);
  return -1;
}

double Factor(const CUnitsTable& t, int category, const std::string& name) {
  const int i = UnitIndex(t, category, name);
  return i < 0 ? std::nan("") : t.Category(category).units[static_cast<std::size_t>(i)].factor;
}

Bytes Store(CUnitsTable& t) {
  MemorySink sink;
  Archive ar(sink);
  ar.writeObject(&t);
  return sink.take();
}

std::unique_ptr<CUnitsTable> Load(const Bytes& bytes) {
  MemorySource source(bytes);
  Archive ar(source);
  return std::unique_ptr<CUnitsTable>(ar.readObjectOf<CUnitsTable>());
}

// The archive bytes of a table with the given categories (name, current, units).
Bytes TableBytes(const std::vector<CUnitsCategory>& cats, std::int32_t format = 5) {
  MemorySink sink;
  Archive ar(sink);
  ar.writeClass(CUnitsTable::kClass);
  ar.writeI32(format);
  ar.writeI32(CUnitsTable::kStamp);
  ar.writeI32(static_cast<std::int32_t>(cats.size()));
  for (const auto& c : cats) {
    ar.writeString(c.name);
    ar.writeI32(c.current);
    ar.writeI32(static_cast<std::int32_t>(c.units.size()));
    for (const auto& u : c.units) {
      ar.writeString(u.name);
      ar.writeString(u.second_text);
      ar.writeF64(u.factor);
      ar.writeF64(u.offset);
    }
  }
  return sink.take();
}
}  // namespace

TEST(UnitsTable, BuiltInUnitsMatchTheirDefinitions) {
  CUnitsTable t;
  t.SetDefaults();
  ASSERT_EQ(t.CategoryCount(), 35);
  EXPECT_TRUE(t.IsCurrentVersion());
  const double inch = 0.0254, foot = 12 * inch, pound = 0.45359237, btu = 1055.05585262, hour = 3600.0;
  const double rankine = 5.0 / 9.0;
  struct Def {
    int category;
    const char* unit;
    double exact;
  };
  const Def defs[] = {
      {kLength, "in", inch},
      {kLength, "ft", foot},
      {kLength, "yd", 3 * foot},
      {kLength, "mi", 5280 * foot},
      {kLength, "mil", inch / 1000},
      {kLength, "U", 1.75 * inch},
      {3, "ft^2", foot * foot},
      {10, "lb", pound},
      {4, "lb/ft^3", pound / (foot * foot * foot)},
      {5, "BTU/lb*F", btu / pound / rankine},
      {6, "BTU/sec*in^2", btu / (inch * inch)},
      {7, "BTU/ft^2*hr*F", btu / (foot * foot * hour * rankine)},
      {14, "Ton", 12000 * btu / hour},
      {14, "BTU/min", btu / 60},
      {kPressure, "atm", 101325.0},
      {kPressure, "mm H2O", 9.80665},
      {kTemperature, "F", rankine},
      {20, "BTU/hr*ft*F", btu / (hour * foot * rankine)},
      {21, "1/F", 1 / rankine},
      {28, "ft^3/min", foot * foot * foot / 60},
      {33, "in^3", inch * inch * inch},
      {34, "BTU/lb", btu / pound},
      {1, "deg", std::acos(-1.0) / 180},
  };
  for (const Def& d : defs) {
    const double f = Factor(t, d.category, d.unit);
    EXPECT_NEAR(f / d.exact, 1.0, 1e-12) << d.unit;
  }
  // Fahrenheit: 32 F is the ice point, 212 F the steam point.
  EXPECT_NEAR(t.ToSI(kTemperature, 2, 32.0, false), 273.15, 1e-12);
  EXPECT_NEAR(t.ToSI(kTemperature, 2, 212.0, false), 373.15, 1e-12);
  // Stored factors are the exact doubles of earlier tables, not the rounded definitions.
  const double stored_foot = 0.30479999999999996;
  EXPECT_EQ(std::memcmp(&stored_foot, &t.Category(kLength).units[5].factor, sizeof(double)), 0);
  EXPECT_NE(t.Category(kLength).units[5].factor, 0.3048);
  EXPECT_EQ(t.Category(34).name, "Latent Heat");
}

TEST(UnitsTable, ConversionsWithAndWithoutOffset) {
  CUnitsTable t;
  t.SetDefaults();
  t.Category(kTemperature).current = 1;  // C
  EXPECT_NEAR(t.FromSICurrent(kTemperature, 300.0, false), 26.85, 1e-12);
  EXPECT_EQ(t.FromSICurrent(kTemperature, 300.0, true), 300.0);
  t.Category(kTemperature).current = 2;  // F
  EXPECT_NEAR(t.ToSICurrent(kTemperature, 32.0, false), 273.15, 1e-12);
  EXPECT_EQ(t.ToSICurrent(-1, 7.5, false), 7.5);
  EXPECT_EQ(t.FromSI(kLength, 99, 0.5, false), 500.0) << "a unit index past the end is the current unit (mm)";
}

TEST(UnitsTable, ArchiveRoundTripIsByteIdentical) {
  CUnitsTable t;
  t.SetDefaults();
  t.Category(kLength).current = 4;
  t.Category(kLength).AddUnit({"furlong", "user", 201.168, 0});
  const Bytes first = Store(t);
  EXPECT_EQ(ToHex(Bytes(first.begin(), first.begin() + 17)), ToHex(Hex("FF FF 00 00 0B 00") + Text("CUnitsTable")));
  auto back = Load(first);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Category(kLength).current, 4);
  EXPECT_EQ(ToHex(Store(*back)), ToHex(first));
}

TEST(UnitsTable, OlderTableGainsNewCategoriesAndUnitsButKeepsUserOnes) {
  auto builtin = BuiltInUnitCategories();
  std::vector<CUnitsCategory> stored(builtin.begin(), builtin.begin() + 30);
  stored[kLength].units.resize(3);                             // mm, cm, m only
  stored[kLength].units.push_back({"inch (mine)", "", 0.0254, 0});  // same factor as "in"
  stored[kLength].current = 3;
  auto t = Load(TableBytes(stored));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->CategoryCount(), 35);
  EXPECT_EQ(t->Category(30).name, "Seebeck Coefficient");
  const auto& length = t->Category(kLength).units;
  EXPECT_EQ(t->Category(kLength).current, 3);
  EXPECT_EQ(UnitIndex(*t, kLength, "in"), -1) << "the user's unit with the same factor stands for it";
  // km, ft, yd, mi, thou and U are added; "mil" has the factor of "thou", so it is not.
  EXPECT_EQ(length.size(), 4u + 6u);
  EXPECT_EQ(length.back().name, "U");
}

TEST(UnitsTable, DamagedTablesAreRefusedAndBadIndexesReset) {
  auto builtin = BuiltInUnitCategories();
  struct Case {
    const char* what;
    std::function<void(std::vector<CUnitsCategory>&)> damage;
  };
  const Case refused[] = {
      {"empty category", [](auto& c) { c[2].units.clear(); }},
      {"zero factor", [](auto& c) { c[kLength].units[1].factor = 0.0; }},
      {"infinite factor", [](auto& c) { c[kLength].units[1].factor = std::numeric_limits<double>::infinity(); }},
      {"NaN offset", [](auto& c) { c[kTemperature].units[1].offset = std::nan(""); }},
  };
  for (const Case& c : refused) {
    auto cats = builtin;
    c.damage(cats);
    EXPECT_THROW(Load(TableBytes(cats)), ArchiveError) << c.what;
  }
  auto cats = builtin;
  cats[kLength].current = 99;
  cats[kTemperature].current = -3;
  auto t = Load(TableBytes(cats));
  EXPECT_EQ(t->Category(kLength).current, 0);
  EXPECT_EQ(t->Category(kTemperature).current, 0);
  Bytes huge = Hex("FF FF 00 00 0B 00") + Text("CUnitsTable") + Hex("05 00 00 00 18 04 18 20 FF FF FF 7F") + Bytes(30, 0);
  EXPECT_THROW(Load(huge), ArchiveError) << "a count beyond the data";
}

TEST(UnitsTable, ProjectCurrentUnits) {
  CUnitsTable t;
  t.SetDefaults();
  CUnitsTable saved;
  saved.SetDefaults();
  saved.Category(kTemperature).current = 2;
  saved.Category(kLength).AddUnit({"furlong", "", 201.168, 0});
  saved.Category(kLength).current = 11;
  saved.Category(kPressure).units[3].factor = 0.0;  // a damaged entry
  saved.Category(kPressure).current = 3;
  MemorySink sink;
  {
    Archive ar(sink);
    saved.SerializeCurrentUnits(ar);
  }
  MemorySource source(sink.bytes());
  Archive in(source);
  t.Category(kPressure).current = 6;
  t.SerializeCurrentUnits(in);
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(t.Category(kTemperature).current, 2);
  EXPECT_EQ(t.Category(kLength).CurrentUnit().name, "furlong");
  EXPECT_EQ(t.Category(kLength).units.size(), 12u);
  EXPECT_EQ(t.Category(kPressure).current, 6) << "the damaged entry is skipped";
}

TEST(UnitsTable, FindByUnitNameAndRemoveUnit) {
  CUnitsTable t;
  t.SetDefaults();
  EXPECT_EQ(t.FindCategoryByUnitName("mm_Hg"), nullptr);
  t.Category(kPressure).current = 3;
  ASSERT_NE(t.FindCategoryByUnitName("mm_Hg"), nullptr);
  EXPECT_EQ(t.FindCategoryByUnitName("mm_Hg")->name, "Pressure");
  auto& c = t.Category(kPressure);
  c.current = static_cast<std::int32_t>(c.units.size()) - 1;
  c.RemoveUnit(c.units.size() - 1);
  EXPECT_EQ(c.current, static_cast<std::int32_t>(c.units.size()) - 1);
}

TEST(UnitListeners, CountedPerLabelAndToldAroundChanges) {
  struct Listener : IUnitLabelListener {
    int before = 0, after = 0;
    void OnUnitsChanging() override { ++before; }
    void OnUnitsChanged() override { ++after; }
  } l;
  RegisterUnitListener(&l);
  RegisterUnitListener(&l);
  NotifyUnitsChanging();
  NotifyUnitsChanged();
  EXPECT_EQ(l.before, 1);
  EXPECT_EQ(l.after, 1);
  UnregisterUnitListener(&l);
  EXPECT_TRUE(IsUnitListenerRegistered(&l));
  UnregisterUnitListener(&l);
  EXPECT_FALSE(IsUnitListenerRegistered(&l));
  NotifyUnitsChanged();
  EXPECT_EQ(l.after, 1);
}

namespace common {
namespace {

// A current index outside the list (a table built or edited in code) reads the first unit, never
// past the list.
TEST(UnitsCategory, ACurrentIndexOutsideTheListGivesTheFirstUnit) {
  CUnitsCategory c;
  c.AddUnit(CUnitDef{"K", "", 1.0, 0.0});
  c.AddUnit(CUnitDef{"C", "", 1.0, 273.15});
  for (std::int32_t current : {2, 7, -1}) {
    c.current = current;
    EXPECT_EQ(c.CurrentUnit().name, "K") << current;
  }
  c.current = 1;
  EXPECT_EQ(c.CurrentUnit().name, "C");
}

}  // namespace
}  // namespace common
