#include <gtest/gtest.h>

#include "common/testing/temp_folder.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/stl_object.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"
#include "modeller/model/testing/allocation_limit.hpp"

namespace modeller::stl_reader_tests {

using namespace stl_testing;

struct ReadCase {
  const char* name;
  std::string bytes;
  bool ok;
  std::size_t facets;
  const char* refusal = "";  // what the failed read says, with the file and where
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(StlReader, EdgeCasesOfBothForms) {
  const StlFacetArray cube = Box({0, 0, 0}, {1, 1, 1});
  const std::string ascii = AsciiStl(cube);
  const std::string binary = BinaryStl(cube);
  StlFacetArray degenerate = cube;
  degenerate.push_back({{}, {2, 2, 2}, {2, 2, 2}, {3, 3, 3}});
  const ReadCase cases[] = {
      {"binary cube", binary, true, 12},
      {"ascii cube", ascii, true, 12},
      {"binary count 0", BinaryStl({}), false, 0, "body.stl: no facet"},
      {"binary negative count", BinaryStl({}, 0x80000000ll), false, 0, "body.stl: no facet"},
      {"ascii endsolid alone", "solid x\nendsolid x\n", false, 0, "body.stl: no facet"},
      {"only facets of no area", AsciiStl({{{}, {2, 2, 2}, {2, 2, 2}, {3, 3, 3}}}), false, 0,
       "body.stl: no facet of any area (1 read, each of zero area)"},
      {"ascii first line only", "solid x\n", false, 0},
      {"empty file", "", false, 0},
      {"shorter than a count", std::string(40, 'a'), false, 0},
      {"binary cut in its last facet", binary.substr(0, binary.size() - 7), false, 0},
      {"binary count larger than the file", BinaryStl(cube, 2000000000), false, 0,
       "body.stl: 2000000000 facets counted, the file holds 12"},
      {"binary count of one more", BinaryStl(cube, 13), false, 0},
      {"degenerate facet dropped", AsciiStl(degenerate), true, 12},
      {"facet line may be indented", Replace(ascii, "  facet", "            facet"), true, 12},
      {"capital vertex", Replace(ascii, "vertex", "Vertex"), true, 12},
      {"capital loop words", Replace(ascii, "outer loop", "OUTER LOOP"), true, 12},
      {"all in capitals",
       [&] {
         std::string upper = ascii;
         for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
         return upper;
       }(),
       true, 12},
      {"two solids", ascii + AsciiStl(Box({2, 0, 0}, {3, 1, 1})), true, 24},
      {"two solids, blank lines between", ascii + "\n\n" + AsciiStl(Box({2, 0, 0}, {3, 1, 1})), true, 24},
      {"second solid cut short", ascii + "solid b\n  facet normal 0 0 1\n", false, 0, "the file ends within a facet"},
      {"missing endloop", Replace(ascii, "endloop", "endlop"), false, 0},
      {"missing endsolid", ascii.substr(0, ascii.find("endsolid")), false, 0, "the file ends without \"endsolid\""},
      {"not a facet line", Replace(ascii, "  facet normal", "  fct normal"), false, 0},
      {"too few numbers", Replace(ascii, "vertex 0 0 0", "vertex 0 0"), false, 0},
      {"nan coordinate", Replace(ascii, "vertex 0 0 0", "vertex nan 0 0"), false, 0},
      {"inf coordinate", Replace(ascii, "vertex 0 0 0", "vertex 0 inf 0"), false, 0},
      {"coordinate past a float", Replace(ascii, "vertex 0 0 0", "vertex 0 0 1e400"), false, 0,
       "body.stl, line 4: the coordinate 1e400 is not a finite number"},
      {"binary nan",
       [&] {
         StlFacetArray bad = cube;
         bad[3].b.y = std::nan("");
         return BinaryStl(bad);
       }(),
       false, 0, "body.stl, facet 4: a coordinate is not a finite number"},
      {"header with facet and endfacet is ascii", BinaryStl(cube, -1, "solid facet endfacet"), false, 0},
      {"a 10 MB line", "solid facet endfacet\n  facet normal 0 0 1 " + std::string(10 << 20, 'q') + "\nouter loop\n",
       false, 0},
  };
  common::testing::TempFolder folder("stl-reader-");
  for (const ReadCase& c : cases) {
    const std::string path = folder.path() + "/body.stl";
    WriteFile(path, c.bytes);
    CStlImportData data;
    EXPECT_EQ(data.ReadFile(path), c.ok) << c.name;
    if (c.ok) EXPECT_EQ(data.facets.size(), c.facets) << c.name;
    if (c.ok) EXPECT_EQ(data.refusal, "") << c.name;
    if (!c.ok) EXPECT_NE(data.refusal.find(c.refusal), std::string::npos) << c.name << ": " << data.refusal;
    if (!c.ok) EXPECT_EQ(data.refusal.rfind("body.stl", 0), 0u) << c.name << ": " << data.refusal;
    EXPECT_EQ(data.name, "body") << c.name;
  }
}

TEST(StlReader, DroppedFacetStillExtendsTheBoundsAndZeroFacetsAreRefusedWithThemEmpty) {
  common::testing::TempFolder folder("stl-reader-");
  const std::string path = folder.path() + "/b.stl";
  StlFacetArray facets = Box({0, 0, 0}, {1, 1, 1});
  facets.push_back({{}, {5, 6, 7}, {5, 6, 7}, {-1, 0, 0}});
  WriteFile(path, BinaryStl(facets));
  CStlImportData data;
  ASSERT_TRUE(data.ReadFile(path));
  EXPECT_EQ(data.facets.size(), 12u);
  EXPECT_EQ(data.bounds.min[0], -1);
  EXPECT_EQ(data.bounds.max[2], 7);

  WriteFile(path, BinaryStl({}));
  ASSERT_FALSE(data.ReadFile(path));
  EXPECT_TRUE(data.bounds.IsEmpty());
}

TEST(StlReader, CoordinatesKeepFiveSignificantDigitsAndNormalsComeFromTheCorners) {
  common::testing::TempFolder folder("stl-reader-");
  const std::string path = folder.path() + "/r.stl";
  // The stored normal is nonsense; the corners' order gives +z.
  WriteFile(path,
            "solid r\nfacet normal 9 9 9\nouter loop\nvertex 1.000001 0 0\nvertex 1.000002 1.23456e-9 0\n"
            "vertex 0 123.456 0.000123456\nendloop\nendfacet\nendsolid\n");
  CStlImportData data;
  ASSERT_TRUE(data.ReadFile(path));
  ASSERT_EQ(data.facets.size(), 1u);
  const StlFacet& f = data.facets[0];
  EXPECT_EQ(f.a.x, 1.0);
  EXPECT_EQ(f.b.x, 1.0);
  EXPECT_DOUBLE_EQ(f.b.y, static_cast<double>(1.2346e-9f));
  EXPECT_DOUBLE_EQ(f.c.y, static_cast<double>(123.46f));
  EXPECT_DOUBLE_EQ(f.c.z, static_cast<double>(0.00012346f));
  EXPECT_NEAR(f.normal.x * f.normal.x + f.normal.y * f.normal.y + f.normal.z * f.normal.z, 1.0, 1e-12);
  EXPECT_GT(f.normal.z, 0.99);
}

// A body wound inward (as some programs write them) is read turned outward: its enclosed volume
// is what the imported object keeps, and the project's reader takes no negative volume.
TEST(StlReader, CubeVolumeIsOneThroughTheObjectAlsoWhenWoundInward) {
  common::testing::TempFolder folder("stl-reader-");
  const std::string path = folder.path() + "/cube.stl";
  StlFacetArray cube = Box({0, 0, 0}, {1, 1, 1});
  for (bool reversed : {false, true}) {
    if (reversed)
      for (StlFacet& f : cube) std::swap(f.b, f.c);
    WriteFile(path, BinaryStl(cube));
    CStlImportData data;
    ASSERT_TRUE(data.ReadFile(path));
    CStlObject object;
    data.CopyToObject(object);
    EXPECT_EQ(object.name, "cube");
    EXPECT_EQ(object.facets.size(), 12u);
    EXPECT_EQ(EnclosedVolume(cube), reversed ? -1.0 : 1.0);
    for (std::size_t i = 0; i < cube.size(); ++i) {
      // Each facet's corners as written, or with the last two swapped; its normal points out.
      EXPECT_EQ(object.facets[i].b.x, reversed ? cube[i].c.x : cube[i].b.x);
      const StlPoint centre{0.5, 0.5, 0.5}, n = object.facets[i].normal, a = object.facets[i].a;
      EXPECT_GT(n.x * (a.x - centre.x) + n.y * (a.y - centre.y) + n.z * (a.z - centre.z), 0) << i;
    }
    CStlImportData copy;
    copy.CopyFromObject(object, 3);
    EXPECT_DOUBLE_EQ(copy.meshVolume, 1.0);
    EXPECT_EQ(copy.lengthUnit, 3);
    EXPECT_EQ(copy.name, "cube");
  }
}

// The corner farthest from the origin is kept with its place, for an import to name the line of
// a body beyond the largest model.
TEST(StlReader, KeepsTheFarthestCornerWithItsLineOrFacet) {
  StlFacetArray cube = Box({0, 0, 0}, {1, 1, 1});
  cube[1].c.z = -1e35;
  common::testing::TempFolder folder("stl-reader-");
  for (const bool binary : {false, true}) {
    const std::string path = folder.path() + "/far.stl";
    WriteFile(path, binary ? BinaryStl(cube) : AsciiStl(cube));
    CStlImportData data;
    ASSERT_TRUE(data.ReadFile(path));
    EXPECT_DOUBLE_EQ(data.farthest.coordinate, static_cast<double>(-1e35f));
    EXPECT_EQ(data.farthest.Where(), binary ? "far.stl, facet 2" : "far.stl, line 13");
    CStlObject object;
    data.CopyToObject(object);
    EXPECT_EQ(object.farthest.Where(), data.farthest.Where());
  }
}

TEST(StlReader, MissingFileFailsAndChangesNothing) {
  CStlImportData data;
  data.name = "kept";
  EXPECT_FALSE(data.ReadFile("/nonexistent/folder/x.stl"));
  EXPECT_EQ(data.name, "kept");
}

TEST(StlFacetGeometry, PointInFacet) {
  const StlFacet f = Facet({0, 0, 0}, {3, 0, 0}, {0, 3, 0});
  struct {
    double x, y;
    bool in;
  } cases[] = {{1, 1, true}, {1.5, 0, true}, {0, 0, false}, {3, 0, false}, {2, 2, false}, {-0.5, 1, false}};
  for (const auto& c : cases) EXPECT_EQ(PointInFacet(f, c.x, c.y, 0), c.in) << c.x << "," << c.y;
  EXPECT_DOUBLE_EQ(TriangleAreaWithPoint(f, 0, 0, 0, 0), 4.5);
  EXPECT_DOUBLE_EQ(TriangleAreaWithPoint(f, 1, 1, 1, 0), 1.5);
}

TEST(StlImportKinds, NamesAndKindProps) {
  EXPECT_EQ(GetImportKindName(0), "Detailed Geometry [Solid Blocks]");
  EXPECT_EQ(GetImportKindName(12), "LED");
  EXPECT_EQ(GetImportKindName(13), "");
  EXPECT_EQ(GetImportKindName(-1), "");
  CStlObject object;
  CModelProps* props = nullptr;
  std::int32_t propsKind = 77, geometryKind = 0;
  EXPECT_FALSE(object.GetKindProps(2, props, propsKind, geometryKind));
  EXPECT_FALSE(object.GetKindProps(12, props, propsKind, geometryKind));
  EXPECT_TRUE(object.GetKindProps(8, props, propsKind, geometryKind));
  EXPECT_EQ(propsKind, 3);
  EXPECT_EQ(geometryKind, 0);
  ASSERT_NE(props, nullptr);
  propsKind = 77;
  EXPECT_FALSE(object.GetKindProps(13, props, propsKind, geometryKind));
  EXPECT_EQ(propsKind, 77);
  EXPECT_EQ(geometryKind, -1);
}

}  // namespace modeller::stl_reader_tests
