#include <gtest/gtest.h>

#include "loader/object_factory.hpp"
#include "objects/geometry_objects.hpp"

namespace crestle {
namespace {

TEST(GeometryObjects, HoleTypeAndPlatingTexts) {
  const struct {
    const char *type, *plating;
    HRESULT typeResult;
    IDFHOLETYPE expectedType;
    HRESULT platingResult;
    IDFPLATINGSTYLE expectedPlating;
  } cases[] = {
      {"PIN", "PTH", S_OK, IDFHOLETYPE_PIN, S_OK, IDFPLATINGSTYLE_PTH},
      {"VIA", "NPTH", S_OK, IDFHOLETYPE_VIA, S_OK, IDFPLATINGSTYLE_NPTH},
      {"MTG", "pth", S_OK, IDFHOLETYPE_MTG, E_NOTIMPL, IDFPLATINGSTYLE_NPTH},
      {"TOOL", "", S_OK, IDFHOLETYPE_TOOL, E_NOTIMPL, IDFPLATINGSTYLE_NPTH},
      {"OTHER", "PTH", S_OK, IDFHOLETYPE_USER, S_OK, IDFPLATINGSTYLE_PTH},
      {"", "PTH", E_NOTIMPL, IDFHOLETYPE_USER, S_OK, IDFPLATINGSTYLE_PTH},
  };
  for (const auto& c : cases) {
    auto hole = MakeObject<CDrilledHole>();
    hole->Init(nullptr, 1, 2, 0.5, c.type, c.plating);
    IDFHOLETYPE type = IDFHOLETYPE_USER;
    IDFPLATINGSTYLE plating = IDFPLATINGSTYLE_NPTH;
    EXPECT_EQ(hole->GetHoleType(&type), c.typeResult) << c.type;
    EXPECT_EQ(hole->GetPlatingStyle(&plating), c.platingResult) << c.plating;
    if (c.typeResult == S_OK) {
      EXPECT_EQ(type, c.expectedType) << c.type;
    }
    if (c.platingResult == S_OK) {
      EXPECT_EQ(plating, c.expectedPlating) << c.plating;
    }
    BSTR name = nullptr;
    EXPECT_EQ(hole->GetAssocPartName(&name), E_NOTIMPL);
  }
}

TEST(GeometryObjects, ExtrusionMaterialOutlivesItsHandOut) {
  auto material = MakeObject<CMaterialProperties>();
  material->Init(20.0, MissingReal, 12.0, MissingReal);
  auto outline = MakeObject<COutline>();
  auto cutout = MakeObject<COutline>();
  auto extrusion = MakeObject<CExtrusion>();
  extrusion->Init(nullptr, 0.002, 0.0, material.Get(), {outline.Get(), cutout.Get()});
  material.Reset();  // the extrusion keeps its own reference

  IIdfMaterialProps* props = nullptr;
  ASSERT_EQ(extrusion->GetMaterialProps(&props), S_OK);
  double v = 0;
  EXPECT_EQ(props->GetSpecificHeat(&v), E_NOTIMPL);
  props->Release();
  EXPECT_EQ(extrusion->GetThermCond(&v), S_OK);
  EXPECT_EQ(v, 20.0);
  EXPECT_EQ(extrusion->GetThetaJB(&v), S_OK);
  EXPECT_EQ(v, 12.0);
  EXPECT_EQ(extrusion->GetThetaJC(&v), E_NOTIMPL);

  IEnumIdfOutline* cutouts = nullptr;
  ASSERT_EQ(extrusion->GetCutouts(&cutouts), S_OK);
  std::uint32_t count = 0;
  cutouts->GetCount(&count);
  EXPECT_EQ(count, 1u);
  IIdfOutline* first = nullptr;
  ASSERT_EQ(cutouts->Next(1, &first, nullptr), S_OK);
  EXPECT_EQ(static_cast<void*>(first), static_cast<void*>(static_cast<IIdfOutline*>(cutout.Get())));
  first->Release();
  cutouts->Release();
  IEnumIdfOutlineSegment* segments = nullptr;
  EXPECT_EQ(outline->GetSegments(&segments), E_NOTIMPL);  // no segments: no enumerator
  BSTR id = nullptr;
  EXPECT_EQ(extrusion->GetId(&id), E_NOTIMPL);
}

TEST(GeometryObjects, SegmentWithAbsentEndAndWrongInterface) {
  auto line = MakeObject<CLineSegment>();
  line->Init(0, 0, 1, MissingReal);
  IDFPOINT2 p{7, 7};
  EXPECT_EQ(line->GetStart(&p), S_OK);
  EXPECT_EQ(line->GetEnd(&p), E_NOTIMPL);
  EXPECT_EQ(p.X, 0.0);  // left as the start set it
  void* arc = &p;
  EXPECT_EQ(line->QueryInterface(IID_IIdfArcSegment, &arc), E_NOINTERFACE);
  EXPECT_EQ(arc, nullptr);
  EXPECT_EQ(line->GetStart(nullptr), E_POINTER);
}

}  // namespace
}  // namespace crestle
