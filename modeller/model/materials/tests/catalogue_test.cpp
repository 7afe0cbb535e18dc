#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "modeller/model/materials/materials_container.hpp"

namespace modeller {
namespace {

const CMaterialsContainer& Catalogue() {
  static const std::unique_ptr<CMaterialsContainer> list(CMaterialsContainer::CreateDefault());
  return *list;
}

const CMaterialObj* Find(const ClassInfo& cls, const std::string& name) {
  const auto& list = Catalogue();
  for (std::int32_t i = 0; i < list.GetCount(); ++i)
    if (&list.GetAt(i)->runtimeClass() == &cls && list.GetAt(i)->name == name) return list.GetAt(i);
  return nullptr;
}

TEST(CatalogueTest, CountsOrderAndCategoryBlocks) {
  const auto& list = Catalogue();
  ASSERT_EQ(list.GetCount(), 503);
  const std::pair<const ClassInfo*, int> kinds[] = {{&CMaterialSolid::kClass, 292},
                                                    {&CMaterialLiquid::kClass, 10},
                                                    {&CMaterialGas::kClass, 10},
                                                    {&CMaterialSurface::kClass, 48},
                                                    {&CMaterialPCM::kClass, 143}};
  int at = 0;
  for (auto [cls, n] : kinds)
    for (int i = 0; i < n; ++i, ++at) ASSERT_EQ(&list.GetAt(at)->runtimeClass(), cls) << at;
  // Category blocks in order with their sizes.
  const std::pair<SolidCategory, int> blocks[] = {{kSolidResins, 22},   {kSolidAlloys, 96},   {kSolidOthers, 77},
                                                  {kSolidLeadframes, 3}, {kSolidCeramics, 23}, {kSolidMetals, 24},
                                                  {kSolidSolders, 18},  {kSolidLaminates, 15}, {kSolidSemiconductors, 14}};
  at = 0;
  for (auto [cat, n] : blocks)
    for (int i = 0; i < n; ++i, ++at) ASSERT_EQ(static_cast<CMaterialSolid*>(list.GetAt(at))->category, cat) << at;
}

TEST(CatalogueTest, NamedRows) {
  auto solid = [](const std::string& name, std::array<double, 5> v) {
    const auto* m = dynamic_cast<const CMaterialSolid*>(Find(CMaterialSolid::kClass, name));
    ASSERT_NE(m, nullptr) << name;
    EXPECT_EQ(m->values, v) << name;
  };
  solid("Aluminum", {225.94, 225.94, 225.94, 2698, 920.5});
  solid("Quartz (Silicon dioxide)", {10.4, 10.4, 6.21, 2650, 745});
  solid("Au-Ge (88/12)", {44, 44, 4, 14600, 150});
  solid("Heat activated epoxy, SE 4450", {1.88, 1.88, 1.88, kMaterialUndefined, kMaterialUndefined});
  EXPECT_EQ(static_cast<const CMaterialSolid*>(Find(CMaterialSolid::kClass, "Aluminum"))->category, kSolidMetals);
  EXPECT_EQ(static_cast<const CMaterialSolid*>(Find(CMaterialSolid::kClass, "Au-Ge (88/12)"))->category, kSolidSolders);

  const auto* galden = dynamic_cast<const CMaterialLiquid*>(Find(CMaterialLiquid::kClass, "Galden(tm), HT 90"));
  ASSERT_NE(galden, nullptr);
  EXPECT_EQ(galden->values, (std::array<double, 5>{0.07, 1690, 962.964, 0.001268, 0.0011}));
  const auto* air = dynamic_cast<const CMaterialGas*>(Find(CMaterialGas::kClass, "Air"));
  ASSERT_NE(air, nullptr);
  EXPECT_EQ(air->molecularMass, 28.96);
  EXPECT_EQ(air->heatCapacity, 1007);
  EXPECT_EQ(air->monatomic, 0);
  EXPECT_EQ(air->collisionDiameter, 3.711);
  EXPECT_EQ(air->characteristicEnergy, 78.6);
  const auto* he = dynamic_cast<const CMaterialGas*>(Find(CMaterialGas::kClass, "He"));
  ASSERT_NE(he, nullptr);
  EXPECT_EQ(he->molecularMass, 4.0);
  EXPECT_EQ(he->heatCapacity, 5194);
  EXPECT_EQ(he->collisionDiameter, 2.551);
  EXPECT_EQ(he->characteristicEnergy, 10.22);
  const auto* foil = dynamic_cast<const CMaterialSurface*>(Find(CMaterialSurface::kClass, "Aluminum foil"));
  const auto* chrome = dynamic_cast<const CMaterialSurface*>(Find(CMaterialSurface::kClass, "Black chrome"));
  ASSERT_TRUE(foil && chrome);
  EXPECT_EQ(foil->values, (std::array<double, 2>{0.05, 0.15}));
  EXPECT_EQ(chrome->values, (std::array<double, 2>{0.09, 0.87}));
  const auto* paraffin = dynamic_cast<const CMaterialPCM*>(Find(CMaterialPCM::kClass, "Paraffin"));
  const auto* s117 = dynamic_cast<const CMaterialPCM*>(Find(CMaterialPCM::kClass, "PlusICE S117"));
  ASSERT_TRUE(paraffin && s117);
  const std::array<double, 6> p{0.2, 790, 2890, 173400, 328.15, 0.1}, s{0.7, 1450, 2610, 160000, 390.15, 0.1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(paraffin->values[i], p[i], 1e-9 * p[i]) << i;
    EXPECT_NEAR(s117->values[i], s[i], 1e-9 * s[i]) << i;
  }
}

TEST(CatalogueTest, SentinelsDuplicatesGasesAndRanges) {
  const auto& list = Catalogue();
  int lacking = 0;
  std::map<std::string, int> names;
  const std::string gases[] = {"Air", "N2", "O2", "H2", "CO2", "He", "Ne", "Ar", "Kr", "Xe"};
  int gas = 0;
  auto in_range = [](double v, double hi) { return v == kMaterialUndefined || (v > 0 && v <= hi); };
  for (std::int32_t i = 0; i < list.GetCount(); ++i) {
    const CMaterialObj* m = list.GetAt(i);
    ++names[m->name];
    if (const auto* s = dynamic_cast<const CMaterialSolid*>(m)) {
      if (s->values[3] == kMaterialUndefined || s->values[4] == kMaterialUndefined) ++lacking;
      for (int k = 0; k < 3; ++k) EXPECT_GT(s->values[k], 0) << m->name;
      for (double v : s->values) EXPECT_TRUE(in_range(v, 1e6)) << m->name;
    } else if (const auto* g = dynamic_cast<const CMaterialGas*>(m)) {
      EXPECT_EQ(g->name, gases[gas]);
      EXPECT_EQ(g->monatomic, gas >= 5 ? 1 : 0) << g->name;
      EXPECT_GT(g->molecularMass, 0);
      ++gas;
    } else if (const auto* su = dynamic_cast<const CMaterialSurface*>(m)) {
      for (double v : su->values) EXPECT_TRUE(v > 0 && v <= 1) << m->name;
    } else if (const auto* pcm = dynamic_cast<const CMaterialPCM*>(m)) {
      EXPECT_EQ(pcm->values[5], 0.1) << m->name;
      for (double v : pcm->values) EXPECT_GT(v, 0) << m->name;
    } else if (const auto* l = dynamic_cast<const CMaterialLiquid*>(m)) {
      for (double v : l->values) EXPECT_GT(v, 0) << m->name;
    }
  }
  EXPECT_EQ(lacking, 19);
  EXPECT_EQ(gas, 10);
  EXPECT_EQ(names["Aluminum 6061-T4"], 2);
  EXPECT_EQ(names["Aluminum 6061-T6"], 2);
}

TEST(CatalogueTest, DescribeSolidMaterialFindsTheClosestName) {
  const auto& list = Catalogue();
  EXPECT_EQ(DescribeSolidMaterial(&list, nullptr, 225.94, 225.94, 225.94, 2698, 920.5), "Aluminum");
  // A plate: density 0 and no heat capacity leave both out.
  EXPECT_EQ(DescribeSolidMaterial(&list, nullptr, 225.94, 225.94, 225.94, 0, 0), "Aluminum");
  // Too far from every entry: no name.
  EXPECT_EQ(DescribeSolidMaterial(&list, nullptr, 225.94, 225.94, 225.94, 2698.5, 920.5), "");
  // The open library's entry counts when it is closer.
  CMaterialsContainer library;
  auto* own = new CMaterialSolid;
  own->Init("My block", 225.94, 225.94, 225.94, 2698.5, 920.5, kSolidOthers);
  library.Add(own);
  EXPECT_EQ(DescribeSolidMaterial(&list, &library, 225.94, 225.94, 225.94, 2698.5, 920.5), "My block");
  EXPECT_EQ(DescribeSolidMaterial(&list, &library, 225.94, 225.94, 225.94, 2698, 920.5), "Aluminum");
  // Solids lacking density are found once density is left out.
  EXPECT_EQ(DescribeSolidMaterial(&list, nullptr, 1.88, 1.88, 1.88, 0, 0), "Heat activated epoxy, SE 4450");
}

TEST(CatalogueTest, FillDefaultsReplacesEntries) {
  CMaterialsContainer list;
  list.Add(new CMaterialSurface);
  list.FillDefaults();
  EXPECT_EQ(list.GetCount(), 503);
  EXPECT_EQ(list.GetAt(0)->name, "Epoxy, unfilled");
}

}  // namespace
}  // namespace modeller
