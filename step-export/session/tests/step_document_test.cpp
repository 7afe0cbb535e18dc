#include "session/step_document.hpp"

#include <BRepPrimAPI_MakeBox.hxx>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "testing/step_readback.hpp"
#include "testing/temp_folder.hpp"

namespace meshford {
namespace {

struct ColourCase {
  std::uint32_t colour;
  std::array<double, 3> rgb;
};

// Exact 0 and 1 are moved off the ends; bits 24 to 31 mean nothing.
const ColourCase kColourTable[] = {
    {0x000000, {0.001, 0.001, 0.001}},
    {0xFFFFFF, {0.999, 0.999, 0.999}},
    {0x0000FF, {0.999, 0.001, 0.001}},
    {0xFF000000, {0.001, 0.001, 0.001}},
    {0x808080, {128.0 / 255, 128.0 / 255, 128.0 / 255}},
    {0x01FF40, {64.0 / 255, 0.999, 1.0 / 255}},
};

TEST(StepDocument, ColourTableGoesIntoTheFileAndComesBack) {
  testing::TempFolder folder;
  const auto path = folder.file("colours.step");
  std::vector<NamedBody> bodies;
  for (std::size_t i = 0; i < std::size(kColourTable); ++i) {
    const double x = 2.0 * static_cast<double>(i);
    bodies.push_back({BRepPrimAPI_MakeBox(gp_Pnt(x, 0, 0), gp_Pnt(x + 1, 1, 1)).Shape(),
                      "Body " + std::to_string(i), kColourTable[i].colour});
  }
  ASSERT_TRUE(WriteStepAssembly(bodies, "Colours", {}, path));
  const auto model = testing::read_step_assembly(path);
  ASSERT_EQ(model.bodies.size(), std::size(kColourTable));
  for (std::size_t i = 0; i < std::size(kColourTable); ++i) {
    SCOPED_TRACE(kColourTable[i].colour);
    EXPECT_EQ(ToStepColour(kColourTable[i].colour), kColourTable[i].rgb);
    EXPECT_EQ(model.bodies[i].name, "Body " + std::to_string(i));
    ASSERT_TRUE(model.bodies[i].surface_colour.has_value());
    // The library keeps colours as single-precision floats: 1e-6 is their resolution here.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR((*model.bodies[i].surface_colour)[c], kColourTable[i].rgb[c], 1e-6);
  }
}

TEST(StepDocument, NameBytesAboveAsciiAreOneCharacterEach) {
  testing::TempFolder folder;
  const auto path = folder.file("names.step");
  const std::string name = "Caf\xE9-\xC4";
  ASSERT_TRUE(WriteStepAssembly({{BRepPrimAPI_MakeBox(1, 1, 1).Shape(), name, 0}}, "M\xFC", {}, path));
  const auto model = testing::read_step_assembly(path);
  EXPECT_EQ(model.root_name, "M\xFC");
  ASSERT_EQ(model.bodies.size(), 1u);
  EXPECT_EQ(model.bodies[0].name, name);
}

}  // namespace
}  // namespace meshford
