#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/archive/archive.hpp"
#include "modeller/model/materials/materials_container.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Store;

std::unique_ptr<common::Persistent> LoadAny(std::span<const std::uint8_t> bytes, const ClassInfo& expected) {
  common::MemorySource source(bytes);
  common::Archive ar(source, "test.mtq");
  bool is_new = false;
  common::Persistent* p = ar.readObject(&expected, &is_new);
  return std::unique_ptr<common::Persistent>(is_new ? p : nullptr);
}

std::vector<std::uint8_t> Restore(common::Persistent* object) {
  auto bytes = Store(object);
  auto back = LoadAny(bytes, object->runtimeClass());
  EXPECT_NE(back, nullptr);
  return back ? Store(back.get()) : std::vector<std::uint8_t>{};
}

TEST(MaterialTest, NewMaterialsHaveNothingDefined) {
  CMaterialSolid solid;
  CMaterialGas gas;
  CMaterialLiquid liquid;
  MaterialValue v = 3.0;
  EXPECT_FALSE(solid.GetParam(kMatConductivityX, v));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(v));
  EXPECT_FALSE(gas.GetParam(kMatMonatomic, v));
  EXPECT_FALSE(liquid.GetParam(kMatConductivity, v));
  double d = 7.0;
  EXPECT_FALSE(solid.GetParamDouble(kMatDensity, d, nullptr));
  EXPECT_EQ(d, 7.0);
}

TEST(MaterialTest, ParamsByKind) {
  CMaterialLiquid liquid;
  liquid.Init("L", 0.5, 1000, 4000, 0.001, 0.0002);
  MaterialValue v;
  for (std::int32_t id : {1, 2, 3, 4}) {
    ASSERT_TRUE(liquid.GetParam(id, v)) << id;
    EXPECT_EQ(std::get<double>(v), 0.5);
  }
  CMaterialSolid solid;
  solid.Init("S", 1, 2, 3, 4, 5, kSolidMetals);
  EXPECT_FALSE(solid.GetParam(kMatConductivity, v));
  EXPECT_FALSE(solid.SetParam(kMatEmissivity, 0.5));
  ASSERT_TRUE(solid.GetParam(kMatConductivityZ, v));
  EXPECT_EQ(std::get<double>(v), 3.0);
  // A non-double variant makes a value not defined.
  EXPECT_TRUE(solid.SetParam(kMatDensity, MaterialBool{1}));
  EXPECT_FALSE(solid.GetParam(kMatDensity, v));

  CMaterialGas gas;
  EXPECT_TRUE(gas.SetParam(kMatMonatomic, MaterialBool{-1}));
  EXPECT_EQ(gas.monatomic, -1);  // sign-extended
  ASSERT_TRUE(gas.GetParam(kMatMonatomic, v));
  EXPECT_EQ(std::get<MaterialBool>(v).value, -1);
  std::int32_t flag = 5;
  EXPECT_TRUE(gas.GetParamBool(kMatMonatomic, flag));
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(gas.SetParam(kMatMonatomic, 2.0));
  EXPECT_EQ(gas.monatomic, kMaterialFlagUndefined);
  EXPECT_FALSE(gas.SetParam(kMatDensity, 1.0));

  CMaterialObj base;
  EXPECT_FALSE(base.SetParam(kMatDensity, 1.0));
  EXPECT_EQ(base.Distance(&solid, 0), 0.0);
}

TEST(MaterialTest, UnitTypesAndCategories) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 20}, {4, 20}, {5, 5},   {6, 4},   {7, -1},
                                                         {9, -1}, {10, 12}, {11, 26}, {12, -1}, {15, 34},
                                                         {16, 19}, {17, 19}, {0, -1},  {18, -1}};
  for (auto [id, unit] : cases) EXPECT_EQ(GetParamUnitType(id), unit) << id;
  EXPECT_EQ(GetSolidCategoryName(0), "Alloys");
  EXPECT_EQ(GetSolidCategoryName(8), "Others");
  EXPECT_EQ(GetSolidCategoryName(9), "Invalid");
  EXPECT_EQ(GetSolidCategoryName(-1), "Invalid");
  CMaterialSolid s;
  s.Init("S", 1, 1, 1, 1, 1, kSolidMetals);
  std::unique_ptr<CMaterialObj> copy(s.Clone());
  EXPECT_EQ(static_cast<CMaterialSolid*>(copy.get())->category, kSolidOthers);
  EXPECT_EQ(copy->Distance(&s, 0), 0.0);
}

TEST(MaterialTest, DistanceCases) {
  CMaterialSolid a, b;
  a.Init("a", 1, 2, 3, 10, 100, kSolidOthers);
  b.Init("b", 2, 2, 5, 13, 100, kSolidOthers);
  EXPECT_DOUBLE_EQ(a.Distance(&b, 0), 1 + 0 + 4 + 9 + 0);
  EXPECT_DOUBLE_EQ(a.Distance(&b, 8), 5);
  EXPECT_EQ(a.Distance(&b, 31), 0.0);
  EXPECT_EQ(a.Distance(nullptr, 0), kMaterialNotComparable);
  CMaterialLiquid l;
  l.Init("l", 1, 10, 100, 1, 1);
  EXPECT_EQ(a.Distance(&l, 0), kMaterialNotComparable);
  b.SetParam(kMatDensity, MaterialValue{});
  EXPECT_EQ(a.Distance(&b, 0), kMaterialNotComparable);
  EXPECT_DOUBLE_EQ(a.Distance(&b, 8), 5);

  // Monatomic flags: -1 and 1 are both true; the condition is bit 4.
  CMaterialGas g1, g2, g3;
  g1.Init("g1", 4, 5000, 1, 2, 10);
  g2.Init("g2", 4, 5000, -1, 2, 10);
  g3.Init("g3", 4, 5000, 0, 2, 10);
  EXPECT_EQ(g1.Distance(&g2, 0), 0.0);
  EXPECT_EQ(g1.Distance(&g3, 0), kMaterialNotComparable);
  EXPECT_EQ(g1.Distance(&g3, 4), 0.0);
  g3.monatomic = kMaterialFlagUndefined;
  EXPECT_EQ(g1.Distance(&g3, 0), kMaterialNotComparable);
  EXPECT_EQ(g1.Distance(&g3, 31), 0.0);

  // PCM: bit 4 leaves out heat capacity and melting temperature together.
  CMaterialPCM p1, p2;
  p1.Init("p1", 1, 2, 3, 4, 5, 6);
  p2.Init("p2", 1, 2, 30, 4, 50, 6);
  EXPECT_EQ(p1.Distance(&p2, 4), 0.0);
  EXPECT_DOUBLE_EQ(p1.Distance(&p2, 0), 27.0 * 27 + 45.0 * 45);
  CMaterialSurface s1, s2;
  s1.Init("s1", 0.1, 0.2);
  s2.Init("s2", 0.4, 0.6);
  EXPECT_DOUBLE_EQ(s1.Distance(&s2, 31), 0.09 + 0.16);
  EXPECT_DOUBLE_EQ(s1.Distance(&s2, 64), 0.09);
  EXPECT_EQ(s1.Distance(&s2, 96), 0.0);
}

TEST(MaterialTest, FindClosestAndInsert) {
  CMaterialsContainer list;
  CMaterialSolid probe;
  probe.Init("p", 10, 10, 10, 100, 100, kSolidOthers);
  EXPECT_EQ(list.FindClosest(&probe, 0, nullptr), nullptr);
  auto* liquid = new CMaterialLiquid;
  liquid->Init("l", 10, 100, 100, 1, 1);
  auto* far = new CMaterialSolid;
  far->Init("far", 20, 20, 20, 100, 100, kSolidOthers);
  auto* near1 = new CMaterialSolid;
  near1->Init("near1", 11, 10, 10, 100, 100, kSolidOthers);
  auto* near2 = new CMaterialSolid;
  near2->Init("near2", 10, 11, 10, 100, 100, kSolidOthers);
  list.Add(liquid);
  list.Add(far);
  list.Add(near1);
  list.Add(near2);
  double d = -1;
  EXPECT_EQ(list.FindClosest(&probe, 0, &d), near1);  // ties: the earlier one
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(list.FindClosest(nullptr, 0, &d), nullptr);
  probe.SetParam(kMatDensity, MaterialValue{});
  d = -1;
  EXPECT_EQ(list.FindClosest(&probe, 0, &d), nullptr);
  EXPECT_EQ(d, -1);

  // InsertNear: after, before, neighbour absent, null neighbour.
  auto* a = new CMaterialSurface;
  auto* b = new CMaterialSurface;
  auto* c = new CMaterialSurface;
  auto* e = new CMaterialSurface;
  EXPECT_EQ(list.InsertNear(a, far, false), 2);
  EXPECT_EQ(list.InsertNear(b, far, true), 1);
  CMaterialSurface stranger;
  EXPECT_EQ(list.InsertNear(c, &stranger, false), 0);
  EXPECT_EQ(list.InsertNear(e, nullptr, false), 7);
  EXPECT_EQ(list.IndexOf(liquid), 1);
  EXPECT_TRUE(list.Remove(c));
  delete c;
  EXPECT_FALSE(list.Delete(c));
  EXPECT_TRUE(list.Delete(b));
  list.DeleteAt(0);
  EXPECT_EQ(list.GetAt(0), far);
  EXPECT_EQ(list.GetCount(), 5);
}

TEST(MaterialTest, NameChecker) {
  CMaterialsContainer list;
  auto* air = new CMaterialGas;
  air->name = "Air";
  list.Add(air);
  CMaterialNameChecker other(&list, nullptr), own(&list, air), none(nullptr, nullptr);
  EXPECT_FALSE(other.IsUnique("Air"));
  EXPECT_TRUE(other.IsUnique("air"));
  EXPECT_TRUE(own.IsUnique("Air"));
  EXPECT_TRUE(none.IsUnique("Air"));
  EXPECT_FALSE(other.IsValidName(""));
  EXPECT_FALSE(other.IsValidName("[x"));
  EXPECT_FALSE(other.IsValidName("a/b"));
  EXPECT_TRUE(other.IsValidName("Air 2"));
}

TEST(MaterialTest, EveryClassRoundTripsByteIdentical) {
  CMaterialSolid solid;
  solid.Init("Solid", 1, 2, 3, 4, 5, kSolidMetals);
  CMaterialLiquid liquid;
  liquid.Init("Liquid", 1, 2, 3, 4, 5e-4);
  CMaterialGas gas;
  gas.Init("Gas", 1, 2, -1, 4, 5);
  CMaterialSurface surface;
  surface.Init("Surface", 0.3, 0.4);
  CMaterialPCM pcm;
  pcm.Init("PCM", 1, 2, 3, 4, 5, 0.1);
  CMaterialSolid empty;  // every value not defined travels as its sentinel
  for (common::Persistent* m : std::initializer_list<common::Persistent*>{&solid, &liquid, &gas, &surface, &pcm, &empty}) {
    EXPECT_EQ(Restore(m), Store(m)) << m->runtimeClass().name;
  }
  // The solid's body: class tag, name, five doubles, no category.
  const auto bytes = Store(&solid);
  EXPECT_EQ(bytes.size(), 2u + 2 + 2 + std::strlen("CMaterialSolid") + 1 + 5 + 5 * 8);
  auto back = LoadAny(bytes, CMaterialObj::kClass);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(static_cast<CMaterialObj*>(back.get())->Distance(&solid, 0), 0.0);
}

// Each stored property at the edge of its range reads; just past it the record is refused
// naming the material and the property. Not defined (the sentinel) is always taken.
TEST(MaterialTest, StoredPropertiesOutsideTheirRangeAreRefusedNamingTheMaterial) {
  struct Case {
    double k, density, capacity, viscosity, expansion;
    const char* refused;  // null: reads
  };
  const Case cases[] = {
      {0, 0, 0, 0, -1, nullptr},
      {1e7, 1e5, 1e6, 1e3, 1, nullptr},
      {kMaterialUndefined, kMaterialUndefined, kMaterialUndefined, kMaterialUndefined, kMaterialUndefined, nullptr},
      {-1e-9, 1000, 4000, 1e-3, 2e-4, "Conductivity -1e-09 is outside 0 .. 1e+07"},
      {1e300, 1000, 4000, 1e-3, 2e-4, "Conductivity 1e+300 is outside 0 .. 1e+07"},
      {0.6, -1, 4000, 1e-3, 2e-4, "Density -1 is outside 0 .. 100000"},
      {0.6, 1000, 1.1e6, 1e-3, 2e-4, "Heat capacity 1.1e+06 is outside 0 .. 1e+06"},
      {0.6, 1000, 4000, -1e-3, 2e-4, "Dynamic viscosity -0.001 is outside 0 .. 1000"},
      {0.6, 1000, 4000, 1e-3, 1.5, "Expansion coefficient 1.5 is outside -1 .. 1"},
  };
  for (const Case& c : cases) {
    CMaterialLiquid liquid;
    liquid.Init("Coolant", c.k, c.density, c.capacity, c.viscosity, c.expansion);
    const auto bytes = Store(&liquid);
    if (c.refused == nullptr) {
      EXPECT_NE(LoadAny(bytes, CMaterialObj::kClass), nullptr) << c.k;
      continue;
    }
    try {
      LoadAny(bytes, CMaterialObj::kClass);
      ADD_FAILURE() << c.refused << " was read";
    } catch (const common::ArchiveError& e) {
      EXPECT_EQ(common::RefusalText(e), std::string("Object \"Coolant\": ") + c.refused);
    }
  }
  CMaterialSurface surface;
  surface.Init("Paint", 1.01, 0.5);
  EXPECT_THROW(LoadAny(Store(&surface), CMaterialObj::kClass), common::ArchiveError);
}

TEST(MaterialTest, LiquidOfSchemaZeroHasThreeValues) {
  // CMaterialLiquid, schema 0, "W", 0.5, 1000, 4000.
  const auto bytes = Hex(
      "FF FF 00 00 0F 00 43 4D 61 74 65 72 69 61 6C 4C 69 71 75 69 64"
      "01 57 00 00 00 00 00 00 E0 3F 00 00 00 00 00 40 8F 40 00 00 00 00 00 40 AF 40");
  auto back = LoadAny(bytes, CMaterialObj::kClass);
  ASSERT_NE(back, nullptr);
  auto* liquid = dynamic_cast<CMaterialLiquid*>(back.get());
  ASSERT_NE(liquid, nullptr);
  EXPECT_EQ(liquid->name, "W");
  EXPECT_EQ(liquid->values[0], 0.5);
  EXPECT_EQ(liquid->values[2], 4000.0);
  MaterialValue v;
  EXPECT_FALSE(liquid->GetParam(kMatDynamicViscosity, v));
  EXPECT_FALSE(liquid->GetParam(kMatExpansion, v));
}

TEST(MaterialTest, ListRoundTripAndDamagedLists) {
  CMaterialsContainer list;
  list.FillDefaults();
  const auto bytes = Store(&list);
  auto back = LoadAny(bytes, CMaterialsContainer::kClass);
  ASSERT_NE(back, nullptr);
  auto* loaded = static_cast<CMaterialsContainer*>(back.get());
  ASSERT_EQ(loaded->GetCount(), list.GetCount());
  EXPECT_EQ(loaded->GetAt(100)->name, list.GetAt(100)->name);
  EXPECT_EQ(Store(loaded), bytes);

  // A count of 0x7FFFFFFF or below zero, and every cut of a short list, fail cleanly.
  CMaterialsContainer small;
  for (int i = 0; i < 3; ++i) small.Add(list.GetAt(i * 200)->Clone());
  auto good = Store(&small);
  const std::size_t count_at = 2 + 2 + 2 + std::strlen("CMaterialsContainer");
  for (std::uint32_t bad : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
    auto damaged = good;
    std::memcpy(&damaged[count_at], &bad, 4);
    EXPECT_THROW(LoadAny(damaged, CMaterialsContainer::kClass), common::ArchiveError);
  }
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::span<const std::uint8_t> cut(good.data(), n);
    EXPECT_THROW(LoadAny(cut, CMaterialsContainer::kClass), common::ArchiveError) << n;
  }
  // A list whose entry is another list, not a material: bad class.
  std::vector<std::uint8_t> nested{0xFF, 0xFF, 0x00, 0x00, 0x13, 0x00};
  for (char ch : std::string("CMaterialsContainer")) nested.push_back(static_cast<std::uint8_t>(ch));
  for (std::uint8_t b : {1, 0, 0, 0, 0x01, 0x80, 0, 0, 0, 0}) nested.push_back(b);
  try {
    LoadAny(nested, CMaterialsContainer::kClass);
    ADD_FAILURE() << "nested list accepted";
  } catch (const common::ArchiveError& e) {
    EXPECT_EQ(e.cause(), common::ArchiveCause::BadClass);
  }
}

}  // namespace
}  // namespace modeller
