#include "convert/stl_to_step.hpp"

#include <Interface_Static.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "testing/shape_measure.hpp"
#include "testing/stl_file.hpp"
#include "testing/step_readback.hpp"
#include "testing/temp_folder.hpp"
#include "convert/step_to_stl.hpp"

namespace stl_to_step_test {

using meshford::testing::Corners;
using meshford::testing::Point;

// The cube [0, edge]^3 with each side cut into n by n squares of two triangles, ordered
// outwards: 12 n^2 triangles whose corners on common edges are bit for bit the same.
std::vector<Corners> tessellated_cube(double edge, int n) {
  std::vector<Corners> triangles;
  // Each side's two triangles: the first's corners are the side's first three, the second's its
  // first, third and fourth.
  const auto sides = meshford::testing::cube_triangles(edge);
  for (std::size_t side = 0; side < sides.size(); side += 2) {
    const Point a = sides[side][0], b = sides[side][1], d = sides[side + 1][2];
    const auto at = [&](int i, int j) {
      Point p{};
      for (int k = 0; k < 3; ++k) p[k] = a[k] + ((b[k] - a[k]) * i) / n + ((d[k] - a[k]) * j) / n;
      return p;
    };
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
        triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
      }
    }
  }
  return triangles;
}

struct Parts {
  std::string stl;
  std::vector<std::vector<meshford::testing::StlTriangle>> meshes;
};

void on_part(void* context) {
  auto& parts = *static_cast<Parts*>(context);
  parts.meshes.push_back(meshford::testing::read_binary_stl(parts.stl));
}

}  // namespace stl_to_step_test

namespace meshford {
namespace {

using namespace testing;

TEST(StlToStep, EveryTriangleOfBinaryAndAsciiFilesBecomesAFace) {
  auto with_degenerate = cube_triangles(2.0);
  with_degenerate.push_back({Point{0, 0, 0}, Point{0, 0, 0}, Point{2, 2, 2}});  // first corner twice
  const struct {
    const char* label;
    std::function<void(const std::string&, const std::vector<Corners>&)> write;
    std::vector<Corners> triangles;
  } cases[] = {
      {"binary", write_binary_stl, cube_triangles(2.0)},
      {"ascii", write_ascii_stl, cube_triangles(2.0)},
      {"binary with a degenerate triangle", write_binary_stl, with_degenerate},
      {"ascii with a degenerate triangle", write_ascii_stl, with_degenerate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    c.write(folder.file("cube.stl"), c.triangles);
    ASSERT_EQ(ConvertStlToStep(folder.file("cube.stl"), folder.file("cube.step")), 0);
    const TopoDS_Shape shape = read_step_shape(folder.file("cube.step"));
    EXPECT_EQ(count_of(shape, TopAbs_FACE), 12);
    const auto box = bounds_of(shape);
    const double expected[6] = {0, 0, 0, 2, 2, 2};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(box[i], expected[i], 1e-6);
    EXPECT_EQ(folder.listing(), "cube.step cube.stl");
  }
}

TEST(StlToStep, UnreadableOrEmptyFilesWriteNoStep) {
  const auto text = [](std::string content) {
    return [content](const std::string& path) { write_text(path, content); };
  };
  const struct {
    const char* label;
    std::function<void(const std::string&)> write;
  } cases[] = {
      {"garbage", text("garbage that is neither kind of STL\n")},
      {"empty", text("")},
      {"binary without triangles", text(std::string(80, ' ') + std::string(4, '\0'))},
      {"binary cut short", text(std::string(80, ' ') + std::string("\x05\0\0\0", 4) + std::string(60, '\0'))},
      {"ascii without facets", text("solid none\nendsolid none\n")},
      {"only triangles without area",
       [](const std::string& path) {
         write_binary_stl(path, {{Point{0, 0, 0}, Point{0, 0, 0}, Point{1, 1, 1}},
                                 {Point{1, 0, 0}, Point{2, 0, 0}, Point{3, 0, 0}}});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    const auto stl = folder.file("in.stl");
    c.write(stl);
    write_text(folder.file("out.step"), "older");
    EXPECT_NE(ConvertStlToStep(stl, folder.file("out.step")), 0);
    EXPECT_EQ(read_text(folder.file("out.step")), "older");
    EXPECT_EQ(folder.listing(), "in.stl out.step");
  }
  TempFolder folder;
  EXPECT_NE(ConvertStlToStep(folder.file("missing.stl"), folder.file("out.step")), 0);
  EXPECT_EQ(folder.listing(), "");
}

TEST(StlToStep, TrianglesWithCommonCornersShareVerticesAndEdges) {
  // Euler: a closed surface of F triangles has 3F/2 edges and F/2 + 2 corners; faces that kept
  // their own edges would give 3F and 3F. A corner written as -0 is the corner at +0.
  auto signed_zero = cube_triangles(2.0);
  for (auto& corner : signed_zero[0])
    for (double& value : corner)
      if (value == 0.0) value = -0.0;
  const struct {
    const char* label;
    std::vector<Corners> triangles;
    int faces, edges, vertices;
  } cases[] = {
      {"cube", cube_triangles(2.0), 12, 18, 8},
      {"cube with -0 corners", signed_zero, 12, 18, 8},
      {"cube of 6 by 6 squares a side", stl_to_step_test::tessellated_cube(3.0, 6), 432, 648, 218},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    write_binary_stl(folder.file("in.stl"), c.triangles);
    ASSERT_EQ(ConvertStlToStep(folder.file("in.stl"), folder.file("out.step")), 0);
    const TopoDS_Shape shape = read_step_shape(folder.file("out.step"));
    EXPECT_EQ(count_of(shape, TopAbs_FACE), c.faces);
    EXPECT_EQ(count_of(shape, TopAbs_EDGE), c.edges);
    EXPECT_EQ(count_of(shape, TopAbs_VERTEX), c.vertices);
    EXPECT_EQ(count_of(shape, TopAbs_SHELL), 1);
  }
}

TEST(StlToStep, AClosedSurfaceComesBackAsOnePartOfTheSameTrianglesBoxAndVolume) {
  TempFolder folder;
  const auto triangles = stl_to_step_test::tessellated_cube(3.0, 6);
  write_ascii_stl(folder.file("cube.stl"), triangles);
  ASSERT_EQ(ConvertStlToStep(folder.file("cube.stl"), folder.file("cube.step")), 0);
  stl_to_step_test::Parts parts{folder.file("part.stl"), {}};
  std::int32_t count = 0;
  ASSERT_EQ(ConvertStepToStl(folder.file("cube.step"), parts.stl, stl_to_step_test::on_part, nullptr, &parts, &count),
            kStepPartsWritten);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(parts.meshes.size(), 1u);
  const auto& mesh = parts.meshes[0];
  EXPECT_EQ(mesh.size(), triangles.size());
  EXPECT_EQ(edges_not_in_two_triangles(mesh), 0u);
  EXPECT_EQ(normals_against_corner_order(mesh), 0u);
  EXPECT_NEAR(enclosed_volume(mesh), 27.0, 1e-9);
  const auto box = extent_of(mesh);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(box.low[axis], 0.0, 1e-9);
    EXPECT_NEAR(box.high[axis], 3.0, 1e-9);
  }
}

TEST(StlToStep, TheWritersSettingsOfTheProcessAreLeftAsTheyWere) {
  // The model export writes STEP files in the same process, with the library's own settings.
  const int before = Interface_Static::IVal("write.surfacecurve.mode");
  TempFolder folder;
  write_binary_stl(folder.file("cube.stl"), cube_triangles(1.0));
  ASSERT_EQ(ConvertStlToStep(folder.file("cube.stl"), folder.file("cube.step")), 0);
  EXPECT_EQ(Interface_Static::IVal("write.surfacecurve.mode"), before);
}

}  // namespace
}  // namespace meshford
