#include "convert/stl_to_step.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/shape_measure.hpp"
#include "testing/stl_file.hpp"
#include "testing/step_readback.hpp"
#include "testing/temp_folder.hpp"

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

}  // namespace
}  // namespace meshford
