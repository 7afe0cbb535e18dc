#include "session/export_session.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/shape_measure.hpp"
#include "testing/step_readback.hpp"
#include "testing/temp_folder.hpp"

namespace meshford {
namespace {

using testing::bounds_of;
using testing::count_of;
using testing::read_step_assembly;
using testing::TempFolder;
using testing::volume_of;

ObjectDescription box(gp_Pnt low, gp_Pnt high, std::uint32_t kind = 0) {
  ObjectDescription d;
  d.kind = kind;
  d.points[0] = low;
  d.points[1] = high;
  return d;
}

void expect_volume(const TopoDS_Shape& shape, double volume) {
  EXPECT_NEAR(volume_of(shape), volume, 1e-9 * volume);
}

TEST(ExportSession, OneBoxBecomesOneNamedColouredSolidUnderTheModelsRoot) {
  TempFolder folder;
  const auto path = folder.file("model.step");
  ExportSession session;
  EXPECT_EQ(session.Begin("Model"), 0);
  EXPECT_EQ(session.ProcessObject(0, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 2, 3)), "Box", 0x0000FF), 0);
  ASSERT_EQ(session.End(path, {"A", "O", "Board"}), 0);

  const auto model = read_step_assembly(path);
  EXPECT_EQ(model.root_count, 1);
  EXPECT_EQ(model.root_name, "Model");
  ASSERT_EQ(model.bodies.size(), 1u);
  const auto& body = model.bodies[0];
  EXPECT_EQ(body.name, "Box");
  EXPECT_EQ(count_of(body.shape, TopAbs_SOLID), 1);
  expect_volume(body.shape, 6.0);
  const auto bounds = bounds_of(body.shape);
  const double expected[6] = {0, 0, 0, 1, 2, 3};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(bounds[i], expected[i], 1e-6);
  ASSERT_TRUE(body.surface_colour.has_value());
  // The library keeps colours as single-precision floats: 1e-6 is their resolution here.
  EXPECT_NEAR((*body.surface_colour)[0], 0.999, 1e-6);
  EXPECT_NEAR((*body.surface_colour)[1], 0.001, 1e-6);
  EXPECT_NEAR((*body.surface_colour)[2], 0.001, 1e-6);
  EXPECT_EQ(model.header_name, "Kelvia Exported Shape Model");
  EXPECT_EQ(model.author, "A");
  EXPECT_EQ(model.organization, "O");
  EXPECT_EQ(model.description, "Kelvia Exported Shape Model (Board)");
  EXPECT_EQ(folder.listing(), "model.step");
  EXPECT_TRUE(session.result_shapes().empty());
}

TEST(ExportSession, NamesStayWithTheirBodiesWhenShapesFailOrBuildNothing) {
  TempFolder folder;
  const auto path = folder.file("model.step");
  ExportSession session;
  session.Begin("Model");
  EXPECT_EQ(session.ProcessObject(0, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)), "First", 1), 0);
  EXPECT_EQ(session.ProcessObject(0, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1), 9), "Point", 2), 0);
  EXPECT_NE(session.ProcessObject(0, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 1)), "Flat", 3), 0);
  EXPECT_EQ(session.ProcessObject(0, 2, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)), "Bad flags", 4), 0);
  // A part whose only shape failed adds nothing, name and colour included.
  EXPECT_NE(session.ProcessObject(1, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(0, 0, 0)), "", 0), 0);
  EXPECT_EQ(session.PartEnd(0, "Empty part", 5), 0);
  EXPECT_EQ(session.ProcessObject(0, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(2, 2, 2), 8), "Second", 6), 0);
  ASSERT_EQ(session.result_shapes().size(), 2u);
  ASSERT_EQ(session.End(path, {"", "", ""}), 0);

  const auto model = read_step_assembly(path);
  ASSERT_EQ(model.bodies.size(), 2u);
  EXPECT_EQ(model.bodies[0].name, "First");
  expect_volume(model.bodies[0].shape, 1.0);
  EXPECT_EQ(model.bodies[1].name, "Second");
  expect_volume(model.bodies[1].shape, 8.0);
}

// Three boxes [0,2]^3, [1,3]x[0,2]^2 and [0,2]x[1,3]x[0,2]: 3 x 8 - (4 + 4 + 2) + 2 = 16.
TEST(ExportSession, APartOfOverlappingBoxesIsOneSolidOfTheUnionVolume) {
  TempFolder folder;
  const auto path = folder.file("part.step");
  ExportSession session;
  session.Begin("Model");
  EXPECT_EQ(session.ProcessObject(1, 1, box(gp_Pnt(0, 0, 0), gp_Pnt(2, 2, 2)), "ignored", 0), 0);
  EXPECT_EQ(session.ProcessObject(1, 0, box(gp_Pnt(1, 0, 0), gp_Pnt(3, 2, 2)), "ignored", 0), 0);
  EXPECT_EQ(session.ProcessObject(1, 0, box(gp_Pnt(0, 1, 0), gp_Pnt(2, 3, 2)), "ignored", 0), 0);
  EXPECT_EQ(session.part_shape_count(), 3u);
  EXPECT_TRUE(session.result_shapes().empty());
  EXPECT_EQ(session.PartEnd(0, "Part", 0x00FF00), 0);
  EXPECT_EQ(session.part_shape_count(), 0u);
  ASSERT_EQ(session.End(path, {"", "", ""}), 0);

  const auto model = read_step_assembly(path);
  ASSERT_EQ(model.bodies.size(), 1u);
  EXPECT_EQ(model.bodies[0].name, "Part");
  EXPECT_EQ(count_of(model.bodies[0].shape, TopAbs_SOLID), 1);
  expect_volume(model.bodies[0].shape, 16.0);
}

// A tetrahedron on the box's face: sewn into a solid, it fuses into one solid of both volumes.
TEST(ExportSession, APartWithASewnPolyhedronStaysOneSolid) {
  TempFolder folder;
  const auto path = folder.file("part.step");
  ExportSession session;
  session.Begin("Model");
  ObjectDescription tetrahedron;
  tetrahedron.kind = 6;
  tetrahedron.points = {gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0), gp_Pnt(2, 0, 0), gp_Pnt(1, 0, 1), gp_Pnt(0, 0, 0)};
  EXPECT_EQ(session.ProcessObject(1, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)), "", 0), 0);
  EXPECT_EQ(session.ProcessObject(1, 0, tetrahedron, "", 0), 0);
  EXPECT_EQ(session.PartEnd(0, "Part", 0), 0);
  ASSERT_EQ(session.End(path, {"", "", ""}), 0);
  const auto model = read_step_assembly(path);
  ASSERT_EQ(model.bodies.size(), 1u);
  EXPECT_EQ(count_of(model.bodies[0].shape, TopAbs_SOLID), 1);
  expect_volume(model.bodies[0].shape, 1.0 + 1.0 / 6.0);
}

TEST(ExportSession, AGroupIsNamedOnlyByItsEndAndHoldsItsPartsAndMembers) {
  TempFolder folder;
  const auto path = folder.file("group.step");
  ExportSession session;
  session.Begin("Model");
  EXPECT_EQ(session.ProcessObject(0, 1, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)), "member", 1), 0);
  EXPECT_EQ(session.ProcessObject(1, 0, box(gp_Pnt(1, 0, 0), gp_Pnt(2, 1, 1)), "piece", 2), 0);
  EXPECT_EQ(session.ProcessObject(1, 0, box(gp_Pnt(2, 0, 0), gp_Pnt(3, 1, 1)), "piece", 2), 0);
  EXPECT_EQ(session.PartEnd(1, "Part in group", 3), 0);
  EXPECT_TRUE(session.result_shapes().empty());
  EXPECT_EQ(session.group_shape_count(), 2u);
  EXPECT_EQ(session.ParamEnd("Heat sink", 0x808080), 0);
  EXPECT_EQ(session.ProcessObject(0, 0, box(gp_Pnt(5, 5, 5), gp_Pnt(6, 6, 7)), "After", 4), 0);
  ASSERT_EQ(session.End(path, {"", "", ""}), 0);

  const auto model = read_step_assembly(path);
  ASSERT_EQ(model.bodies.size(), 2u);
  EXPECT_EQ(model.bodies[0].name, "Heat sink");
  expect_volume(model.bodies[0].shape, 3.0);
  EXPECT_EQ(model.bodies[1].name, "After");
  expect_volume(model.bodies[1].shape, 2.0);
}

TEST(ExportSession, EndWritesNothingWithoutABodyAndLeavesNoPartialFileOnFailure) {
  TempFolder folder;
  const auto path = folder.file("model.step");
  testing::write_text(path, "older");
  ExportSession session;
  session.Begin("Model");
  EXPECT_NE(session.End(path, {"", "", ""}), 0);
  EXPECT_EQ(testing::read_text(path), "older");

  // A folder in the way: the write cannot be committed; the folder and its content stay.
  std::filesystem::create_directory(folder.file("taken.step"));
  testing::write_text(folder.file("taken.step/inside"), "kept");
  session.ProcessObject(0, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)), "Box", 0);
  EXPECT_NE(session.End(folder.file("taken.step"), {"", "", ""}), 0);
  EXPECT_EQ(testing::read_text(folder.file("taken.step/inside")), "kept");
  EXPECT_TRUE(session.result_shapes().empty());

  session.ProcessObject(0, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)), "Box", 0);
  EXPECT_NE(session.End(folder.file("missing/model.step"), {"", "", ""}), 0);
  EXPECT_EQ(folder.listing(), "model.step taken.step");
}

TEST(ExportSession, BeginDropsWhatAnUnfinishedSessionLeft) {
  TempFolder folder;
  const auto path = folder.file("model.step");
  ExportSession session;
  session.Begin("First");
  session.ProcessObject(0, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)), "Left over", 0);
  session.ProcessObject(1, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)), "", 0);
  session.ProcessObject(0, 1, box(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)), "", 0);
  session.Begin("Second");
  EXPECT_EQ(session.part_shape_count() + session.group_shape_count() + session.result_shapes().size(), 0u);
  session.ProcessObject(0, 0, box(gp_Pnt(0, 0, 0), gp_Pnt(2, 1, 1)), "Only", 0);
  ASSERT_EQ(session.End(path, {"", "", ""}), 0);
  const auto model = read_step_assembly(path);
  EXPECT_EQ(model.root_name, "Second");
  ASSERT_EQ(model.bodies.size(), 1u);
  EXPECT_EQ(model.bodies[0].name, "Only");
}

}  // namespace
}  // namespace meshford
