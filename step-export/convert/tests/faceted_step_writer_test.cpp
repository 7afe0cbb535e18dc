#include "convert/faceted_step_writer.hpp"

#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "testing/shape_measure.hpp"
#include "testing/step_readback.hpp"
#include "testing/stl_file.hpp"
#include "testing/temp_folder.hpp"

namespace faceted_step_writer_test {

using meshford::StlFacet;
using Corner = std::array<double, 3>;

// The outward triangles of the box from `low` with sides `size`, as the module's STL reader gives
// them.
std::vector<StlFacet> box(Corner low, double size) {
  std::vector<StlFacet> facets;
  for (const auto& t : meshford::testing::cube_triangles(1.0)) {
    StlFacet f{};
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) f[i][k] = t[i][k] == 0.0 ? low[k] : low[k] + size;
    facets.push_back(f);
  }
  return facets;
}

TopoDS_Shape written_and_read_back(const std::vector<StlFacet>& facets, const std::string& name,
                                   meshford::FacetedStep* step) {
  *step = meshford::FacetedStepText(facets, name);
  const meshford::testing::TempFolder folder;
  std::ofstream(folder.file("out.step"), std::ios::binary) << step->text;
  return meshford::testing::read_step_shape(folder.file("out.step"));
}

std::vector<Corner> corners_of(const TopoDS_Shape& shape) {
  TopTools_IndexedMapOfShape vertices;
  TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
  std::vector<Corner> corners;
  for (int i = 1; i <= vertices.Extent(); ++i) {
    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(vertices(i)));
    corners.push_back({p.X(), p.Y(), p.Z()});
  }
  std::sort(corners.begin(), corners.end());
  return corners;
}

std::vector<Corner> corners_of(const std::vector<StlFacet>& facets) {
  std::vector<Corner> corners;
  for (const auto& f : facets) corners.insert(corners.end(), f.begin(), f.end());
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  return corners;
}

double area_of(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::SurfaceProperties(shape, properties);
  return properties.Mass();
}

}  // namespace faceted_step_writer_test

namespace meshford {
namespace {

using namespace faceted_step_writer_test;

TEST(FacetedStepWriter, AClosedMeshReadsBackThroughTheLibraryAsOneSolidOfTheSameCornersVolumeAndArea) {
  const struct {
    const char* label;
    std::vector<StlFacet> facets;
    std::string name;
    double volume, area;
  } cases[] = {
      {"cube of 2", box({0, 0, 0}, 2.0), "cube", 8.0, 24.0},
      // Coordinates with no short decimal form must come back bit for bit.
      {"cube at a third", box({1.0 / 3, -2.0 / 7, 1e-5}, 0.1), "third", 1e-3, 0.06},
      {"a name with quotes and bytes", box({0, 0, 0}, 1.0), "it's a \\ \x01\xC3\xA9 name", 1.0, 6.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    FacetedStep step;
    const TopoDS_Shape shape = written_and_read_back(c.facets, c.name, &step);
    EXPECT_TRUE(step.closed);
    EXPECT_EQ(step.face_count, 12);
    EXPECT_EQ(testing::count_of(shape, TopAbs_SOLID), 1);
    EXPECT_EQ(testing::count_of(shape, TopAbs_FACE), 12);
    EXPECT_EQ(testing::count_of(shape, TopAbs_EDGE), 18);
    EXPECT_EQ(corners_of(shape), corners_of(c.facets));
    EXPECT_NEAR(testing::volume_of(shape), c.volume, 1e-12 * c.volume);
    EXPECT_NEAR(area_of(shape), c.area, 1e-12 * c.area);
  }
}

TEST(FacetedStepWriter, ASurfaceThatIsNotClosedIsWrittenAsAShellWithoutASolid) {
  auto open = box({0, 0, 0}, 2.0);
  open.resize(10);  // one side left out
  auto flipped = box({0, 0, 0}, 2.0);
  std::swap(flipped[0][1], flipped[0][2]);  // one triangle turned inside out
  const struct {
    const char* label;
    std::vector<StlFacet> facets;
    int faces;
    double area;  // 0: not compared (the library's area of a face turned against its neighbours is its own)
  } cases[] = {{"a side missing", open, 10, 20.0}, {"a triangle turned", flipped, 12, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    FacetedStep step;
    const TopoDS_Shape shape = written_and_read_back(c.facets, "open", &step);
    EXPECT_FALSE(step.closed);
    EXPECT_EQ(testing::count_of(shape, TopAbs_SOLID), 0);
    EXPECT_EQ(testing::count_of(shape, TopAbs_SHELL), 1);
    EXPECT_EQ(testing::count_of(shape, TopAbs_FACE), c.faces);
    if (c.area > 0) EXPECT_NEAR(area_of(shape), c.area, 1e-12);
  }
}

TEST(FacetedStepWriter, TrianglesWithoutAreaAreLeftOut) {
  auto facets = box({0, 0, 0}, 2.0);
  facets.push_back({Corner{0, 0, 0}, Corner{0, 0, 0}, Corner{2, 2, 2}});  // a corner twice
  facets.push_back({Corner{0, 0, 0}, Corner{1, 1, 1}, Corner{2, 2, 2}});  // on one line
  FacetedStep step;
  const TopoDS_Shape shape = written_and_read_back(facets, "cube", &step);
  EXPECT_EQ(step.face_count, 12);
  EXPECT_TRUE(step.closed);
  EXPECT_NEAR(testing::volume_of(shape), 8.0, 1e-12);

  const FacetedStep none = FacetedStepText({{Corner{0, 0, 0}, Corner{1, 0, 0}, Corner{2, 0, 0}}}, "none");
  EXPECT_EQ(none.face_count, 0);
  EXPECT_TRUE(none.text.empty());
}

}  // namespace
}  // namespace meshford
