#include "core/stl_output.hpp"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Pnt.hxx>
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "testing/stl_file.hpp"
#include "testing/temp_folder.hpp"

namespace meshford {
namespace {

using namespace testing;

TEST(MeshAndWriteStl, WritesAClosedOutwardBinaryMeshOfTheShape) {
  TempFolder folder;
  const auto path = folder.file("box.stl");
  ASSERT_TRUE(MeshAndWriteStl(BRepPrimAPI_MakeBox(gp_Pnt(1, 2, 3), gp_Pnt(11, 22, 33)).Shape(), path));
  const auto mesh = read_binary_stl(path);
  EXPECT_EQ(mesh.size(), 12u);  // a box needs no more than two triangles a face
  EXPECT_NEAR(enclosed_volume(mesh), 10.0 * 20.0 * 30.0, 6000 * 1e-7);
  const Extent e = extent_of(mesh);
  EXPECT_EQ(e.low, (Point{1, 2, 3}));
  EXPECT_EQ(e.high, (Point{11, 22, 33}));
  EXPECT_EQ(edges_not_in_two_triangles(mesh), 0u);
  EXPECT_EQ(normals_against_corner_order(mesh), 0u);
  EXPECT_EQ(folder.listing(), "box.stl");
}

// A round board stays round in every length unit: its top face and volume within 1 % of the
// disc's, whether it is 0.1 m across in metres or 100 mm in millimetres (a fixed chord height
// made the one in metres a hexagon of 83 %). The mesh stays within the exact disc.
TEST(MeshAndWriteStl, ARoundBoardStaysRoundInEveryLengthUnit) {
  const struct {
    const char* unit;
    double radius, thickness;
  } cases[] = {{"m", 0.05, 0.0016}, {"mm", 50.0, 1.6}, {"km", 5e-5, 1.6e-6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    TempFolder folder;
    const auto path = folder.file("disc.stl");
    ASSERT_TRUE(MeshAndWriteStl(BRepPrimAPI_MakeCylinder(c.radius, c.thickness).Shape(), path));
    const auto mesh = read_binary_stl(path);
    EXPECT_EQ(edges_not_in_two_triangles(mesh), 0u);
    const double disc = std::numbers::pi * c.radius * c.radius;
    EXPECT_GT(area_facing_up(mesh), 0.99 * disc);
    EXPECT_LT(area_facing_up(mesh), disc * (1 + 1e-5));
    EXPECT_NEAR(enclosed_volume(mesh), disc * c.thickness, 0.01 * disc * c.thickness);
  }
}

TEST(MeshAndWriteStl, FailsWithoutTrianglesOrWritableFolderAndKeepsTheOlderFile) {
  TempFolder folder;
  const auto path = folder.file("part.stl");
  write_text(path, "older");
  const TopoDS_Shape edge = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Shape();
  EXPECT_FALSE(MeshAndWriteStl(edge, path));
  EXPECT_FALSE(MeshAndWriteStl(TopoDS_Shape(), path));
  EXPECT_EQ(read_text(path), "older");
  EXPECT_EQ(folder.listing(), "part.stl");

  const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
  EXPECT_FALSE(MeshAndWriteStl(box, folder.file("missing/part.stl")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
}

}  // namespace
}  // namespace meshford
