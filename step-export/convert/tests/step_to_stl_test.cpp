#include "convert/step_to_stl.hpp"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "shapes/object_shape.hpp"
#include "testing/stl_file.hpp"
#include "testing/step_readback.hpp"
#include "testing/temp_folder.hpp"

namespace meshford {
namespace {

using namespace testing;

// What the caller sees: each part's STL file as it is when the part is announced.
struct Caller {
  std::string stl;
  std::int32_t count = -1;
  std::vector<std::int32_t> count_at_call;
  std::vector<std::vector<StlTriangle>> parts;
  int cancel_asks = 0;
  int cancel_on_ask = 0;  // 0: never
};

void on_part(void* context) {
  auto& caller = *static_cast<Caller*>(context);
  caller.count_at_call.push_back(caller.count);
  caller.parts.push_back(read_binary_stl(caller.stl));
}

bool on_cancel(void* context) {
  auto& caller = *static_cast<Caller*>(context);
  return ++caller.cancel_asks == caller.cancel_on_ask;
}

class StepToStlTest : public ::testing::Test {
 protected:
  int run(const std::string& step, Caller& caller) {
    if (caller.stl.empty()) caller.stl = folder.file("part.stl");
    return ConvertStepToStl(step, caller.stl, on_part, on_cancel, &caller, &caller.count);
  }
  std::string two_roots() {
    const auto path = folder.file("two.step");
    write_step_roots(path, {BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)).Shape(),
                            BRepPrimAPI_MakeBox(gp_Pnt(5, 0, 0), gp_Pnt(7, 1, 1)).Shape()});
    return path;
  }
  TempFolder folder;
};

TEST_F(StepToStlTest, EachShellIsWrittenAndAnnouncedOnce) {
  const auto void_path = folder.file("void.step");
  write_step_roots(void_path, {BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(2, 2, 2)).Shape(),
                                               BRepPrimAPI_MakeBox(gp_Pnt(0.5, 0.5, 0.5), gp_Pnt(1.5, 1.5, 1.5)).Shape())
                                   .Shape()});
  const struct {
    const char* label;
    std::string path;
    double volumes[2];       // enclosed by each part's mesh, in magnitude
    double low_x[2];
  } cases[] = {
      {"two solids as two roots", two_roots(), {1.0, 2.0}, {0.0, 5.0}},
      {"a solid with a void", void_path, {8.0, 1.0}, {0.0, 0.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Caller caller;
    ASSERT_EQ(run(c.path, caller), kStepPartsWritten);
    EXPECT_EQ(caller.count, 2);
    EXPECT_EQ(caller.count_at_call, (std::vector<std::int32_t>{2, 2}));  // complete before the first part
    ASSERT_EQ(caller.parts.size(), 2u);
    for (int p = 0; p < 2; ++p) {
      EXPECT_EQ(edges_not_in_two_triangles(caller.parts[p]), 0u);
      EXPECT_NEAR(std::abs(enclosed_volume(caller.parts[p])), c.volumes[p], 1e-6 * c.volumes[p]);
      EXPECT_NEAR(extent_of(caller.parts[p]).low[0], c.low_x[p], 1e-6);
    }
    EXPECT_EQ(caller.cancel_asks, 4);  // every shell in both passes
  }
}

// A round board 0.1 m across in a STEP file in metres comes out of the STL road round: its top
// within 1 % of the disc's area, as a circular cylinder and as the export session's cylinder
// inscribed in a box (an ellipse of equal axes).
TEST_F(StepToStlTest, ARoundBoardInMetresStaysRound) {
  ObjectDescription inscribed;
  inscribed.kind = 3;
  inscribed.points[0] = gp_Pnt(-0.05, -0.05, 0.0);
  inscribed.points[1] = gp_Pnt(0.05, 0.05, 0.0016);
  const TopoDS_Shape shapes[] = {BRepPrimAPI_MakeCylinder(0.05, 0.0016).Shape(), *BuildObjectShape(inscribed)};
  for (const TopoDS_Shape& shape : shapes) {
    const auto path = folder.file("disc.step");
    write_step_roots(path, {shape});
    Caller caller;
    ASSERT_EQ(run(path, caller), kStepPartsWritten);
    ASSERT_EQ(caller.parts.size(), 1u);
    const double disc = std::numbers::pi * 0.05 * 0.05;
    EXPECT_GT(area_facing_up(caller.parts[0]), 0.99 * disc) << caller.parts[0].size() << " triangles";
    EXPECT_LT(area_facing_up(caller.parts[0]), disc * (1 + 1e-5));
  }
}

TEST_F(StepToStlTest, ACancelStopsAtOnceWithFour) {
  const auto path = two_roots();
  const struct {
    int cancel_on_ask;
    std::int32_t count;
    std::size_t parts;
  } cases[] = {{1, 0, 0}, {3, 2, 0}, {4, 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cancel_on_ask);
    Caller caller;
    caller.cancel_on_ask = c.cancel_on_ask;
    EXPECT_EQ(run(path, caller), kStepCancelled);
    EXPECT_EQ(caller.count, c.count);
    EXPECT_EQ(caller.parts.size(), c.parts);
  }
}

TEST_F(StepToStlTest, AnUnreadableFileCallsNothingBack) {
  write_text(folder.file("garbage.step"), "this is no STEP file\n");
  for (const auto& path : {folder.file("missing.step"), folder.file("garbage.step")}) {
    SCOPED_TRACE(path);
    Caller caller;
    const int result = run(path, caller);
    EXPECT_NE(result, kStepPartsWritten);
    EXPECT_NE(result, kStepCancelled);
    EXPECT_EQ(caller.count, 0);
    EXPECT_TRUE(caller.parts.empty());
  }
}

TEST_F(StepToStlTest, APartWhoseFileCannotBeWrittenIsNotAnnounced) {
  Caller caller;
  caller.stl = folder.file("missing/part.stl");
  EXPECT_EQ(run(two_roots(), caller), kStepPartFailed);
  EXPECT_EQ(caller.count, 2);
  EXPECT_TRUE(caller.parts.empty());
  EXPECT_EQ(folder.listing(), "two.step");
}

}  // namespace
}  // namespace meshford
