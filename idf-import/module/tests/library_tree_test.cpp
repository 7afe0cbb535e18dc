// Library files loaded through the module by the separately built client.
#include <gtest/gtest.h>

#include "test_client.hpp"

namespace {

using namespace client;

constexpr double kLibraryTol = 1e-12;

struct LoadedLibrary {
  Session session;
  Ref<ModelLoader> loader = session.NewLoader();
  Ref<Library> library;
  HRESULT Load(const std::string& path) {
    com::Bstr name = PathText(path);
    return loader->LoadLibraryFile(loader.Get(), name.Get(), nullptr, library.Put());
  }
};

std::optional<double> Number(HRESULT (*get)(Power*, double*), Power* p) {
  double v = 0;
  if (get(p, &v) != S_OK) return std::nullopt;
  return v;
}

TEST(LibraryTree, Idf30ComponentsWithPowerAndMaterial) {
  LoadedLibrary l;
  ASSERT_EQ(l.Load(Fixture("lib30_mm.emp")), S_OK);
  auto components = Elements<Component>(l.library.Get(), l.library->GetComponents);
  // The component with unknown units is left out; mechanical parts come after electrical ones.
  ASSERT_EQ(components.size(), 4u);
  const struct {
    const char *package, *part;
    double height;
    std::optional<double> nominal, maximum;
    std::optional<double> conductivity, thetaJB;
  } table[] = {
      {"QFP44", "PN-100", 0.0025, 500.0, 800.0, 20.0, 12.0},
      {"SOT23", "PN-200", 0.0011, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"RES0805", "PN-300", 0.00254, std::nullopt, 250.0, std::nullopt, std::nullopt},
      {"HEATSINK", "HS-1", 0.01, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    Component* c = components[i].Get();
    EXPECT_EQ(Text(c, c->lpVtbl->GetPackageName), table[i].package);
    EXPECT_EQ(Text(c, c->lpVtbl->GetPartNumber), table[i].part);
    Ref<Power> power;
    const HRESULT hasPower = c->lpVtbl->GetPower(c, power.Put());
    EXPECT_EQ(hasPower == S_OK, table[i].nominal.has_value() || table[i].maximum.has_value()) << i;
    if (hasPower == S_OK) {
      EXPECT_EQ(Number(power->GetNominal, power.Get()), table[i].nominal) << i;
      EXPECT_EQ(Number(power->GetMaximum, power.Get()), table[i].maximum) << i;
      EXPECT_EQ(Number(power->GetMinimum, power.Get()), std::nullopt);  // never given
    }
    double maximal = -1;
    EXPECT_EQ(c->lpVtbl->GetMaximalPower(c, &maximal) == S_OK, table[i].maximum.has_value());
    auto extrusions = Elements<Extrusion>(c, c->lpVtbl->GetExtrusions);
    ASSERT_EQ(extrusions.size(), 1u);
    Extrusion* e = extrusions[0].Get();
    double top = 0, bottom = -1, k = 0, jb = 0;
    ASSERT_EQ(e->lpVtbl->GetTopHeight(e, &top), S_OK);
    ASSERT_EQ(e->lpVtbl->GetBottomHeight(e, &bottom), S_OK);
    EXPECT_NEAR(top, table[i].height, kLibraryTol) << i;
    EXPECT_EQ(bottom, 0.0);
    BSTR id = nullptr;
    EXPECT_EQ(e->lpVtbl->GetId(e, &id), E_NOTIMPL);
    EXPECT_EQ(e->lpVtbl->GetThermCond(e, &k) == S_OK ? std::optional(k) : std::nullopt, table[i].conductivity);
    EXPECT_EQ(e->lpVtbl->GetThetaJB(e, &jb) == S_OK ? std::optional(jb) : std::nullopt, table[i].thetaJB);
  }
}

TEST(LibraryTree, ClockwiseOutlineIsStoredCounterclockwise) {
  LoadedLibrary l;
  ASSERT_EQ(l.Load(Fixture("lib30_mm.emp")), S_OK);
  auto components = Elements<Component>(l.library.Get(), l.library->GetComponents);
  ASSERT_GE(components.size(), 2u);
  auto extrusions = Elements<Extrusion>(components[1].Get(), components[1]->GetExtrusions);
  Ref<Outline> outline;
  ASSERT_EQ(extrusions[0]->GetOutline(extrusions[0].Get(), outline.Put()), S_OK);
  auto segments = Elements<Unknown>(outline.Get(), outline->GetSegments);
  ASSERT_EQ(segments.size(), 4u);
  // Walked backwards: bottom edge, right edge, the top arc with its angle negated, left edge.
  Ref<ArcSegment> arc;
  ASSERT_EQ(Query(segments[2].Get(), kIIdfArcSegment, arc), S_OK);
  Point2 start{}, end{};
  double angle = 0;
  arc->GetStart(arc.Get(), &start);
  arc->GetEnd(arc.Get(), &end);
  arc->GetIncludeAngle(arc.Get(), &angle);
  EXPECT_NEAR(start.X, 0.0015, kLibraryTol);
  EXPECT_NEAR(end.X, -0.0015, kLibraryTol);
  EXPECT_EQ(angle, -45.0);
  Ref<LineSegment> first;
  ASSERT_EQ(Query(segments[0].Get(), kIIdfLineSegment, first), S_OK);
  first->GetStart(first.Get(), &start);
  first->GetEnd(first.Get(), &end);
  EXPECT_NEAR(start.X, -0.0015, kLibraryTol);
  EXPECT_NEAR(end.X, 0.0015, kLibraryTol);
  EXPECT_NEAR(end.Y, -0.001, kLibraryTol);
}

TEST(LibraryTree, MechanicalCircleAndIdf20PropertiesAddNothing) {
  LoadedLibrary l;
  ASSERT_EQ(l.Load(Fixture("lib30_mm.emp")), S_OK);
  auto components = Elements<Component>(l.library.Get(), l.library->GetComponents);
  ASSERT_EQ(components.size(), 4u);
  auto extrusions = Elements<Extrusion>(components[3].Get(), components[3]->GetExtrusions);
  Ref<Outline> outline;
  ASSERT_EQ(extrusions[0]->GetOutline(extrusions[0].Get(), outline.Put()), S_OK);
  auto segments = Elements<Unknown>(outline.Get(), outline->GetSegments);
  ASSERT_EQ(segments.size(), 1u);  // the PROP line is a point without X: no segment
  Ref<CircleSegment> circle;
  ASSERT_EQ(Query(segments[0].Get(), kIIdfCircleSegment, circle), S_OK);
  double radius = 0;
  circle->GetRadius(circle.Get(), &radius);
  EXPECT_NEAR(radius, 0.01, kLibraryTol);

  Ref<Library> old;  // the same loader serves any number of loads
  com::Bstr oldName = PathText(Fixture("lib20_mm.emp"));
  ASSERT_EQ(l.loader->LoadLibraryFile(l.loader.Get(), oldName.Get(), nullptr, old.Put()), S_OK);
  auto oldComponents = Elements<Component>(old.Get(), old->GetComponents);
  ASSERT_EQ(oldComponents.size(), 1u);
  Ref<Power> power;
  EXPECT_EQ(oldComponents[0]->GetPower(oldComponents[0].Get(), power.Put()), E_NOTIMPL);
  auto oldExtrusions = Elements<Extrusion>(oldComponents[0].Get(), oldComponents[0]->GetExtrusions);
  Ref<Outline> oldOutline;
  ASSERT_EQ(oldExtrusions[0]->GetOutline(oldExtrusions[0].Get(), oldOutline.Put()), S_OK);
  EXPECT_EQ(Elements<Unknown>(oldOutline.Get(), oldOutline->GetSegments).size(), 4u);
}

}  // namespace
