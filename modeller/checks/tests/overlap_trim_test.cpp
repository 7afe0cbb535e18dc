#include <gtest/gtest.h>

#include <string>

#include "modeller/checks/component_conflicts.hpp"
#include "modeller/checks/overlap_trim.hpp"
#include "modeller/checks/tests/check_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"

namespace modeller {
namespace {

using check_testing::Box;
using check_testing::CheckFixture;

// The cut that keeps most of the later box, on the axes allowed; none where no face answers.
TEST(OverlapTrim, TheCutKeepsMostOfTheLaterPart) {
  constexpr double kTol = 1e-9;
  const TBox3D earlier = Box(0.0, 0.0, 0.0, 0.010, 0.006, 0.003);
  struct Case {
    const char* what;
    TBox3D later;
    unsigned axes;
    bool cut;
    int axis;
    bool upper;
    TBox3D left;
  };
  const Case cases[] = {
      {"3 of 10 mm into it along x, 4 of 6 across", Box(0.007, 0.002, 0.0, 0.017, 0.008, 0.003), 7u, true, 0, false,
       Box(0.010, 0.002, 0.0, 0.017, 0.008, 0.003)},
      {"deeper along x than across y", Box(0.002, 0.005, 0.0, 0.012, 0.011, 0.003), 7u, true, 1, false,
       Box(0.002, 0.006, 0.0, 0.012, 0.011, 0.003)},
      {"from below along x: its upper face comes down", Box(-0.008, 0.001, 0.0, 0.002, 0.005, 0.003), 3u, true, 0,
       true, Box(-0.008, 0.001, 0.0, 0.0, 0.005, 0.003)},
      // Taller than the earlier: over it along z would keep most, but z is not allowed (a board).
      {"taller, z not allowed", Box(0.004, 0.001, 0.0, 0.014, 0.005, 0.030), 3u, true, 0, false,
       Box(0.010, 0.001, 0.0, 0.014, 0.005, 0.030)},
      {"taller, z allowed", Box(0.004, 0.001, 0.0, 0.014, 0.005, 0.030), 7u, true, 2, false,
       Box(0.004, 0.001, 0.003, 0.014, 0.005, 0.030)},
      {"reaching over both ends along x: the larger side stays", Box(-0.002, 0.001, 0.0, 0.020, 0.005, 0.003), 1u, true,
       0, false, Box(0.010, 0.001, 0.0, 0.020, 0.005, 0.003)},
      {"equal on x and y: x, its upper face first", Box(-0.005, -0.003, 0.0, 0.005, 0.003, 0.003), 3u, true, 0, true,
       Box(-0.005, -0.003, 0.0, 0.0, 0.003, 0.003)},
      {"within the earlier", Box(0.002, 0.001, 0.0, 0.008, 0.005, 0.003), 7u, false, 0, false, {}},
      {"within it in the plane, only z allowed off", Box(0.002, 0.001, 0.0, 0.008, 0.005, 0.006), 3u, false, 0, false, {}},
      {"touching its face", Box(0.010, 0.0, 0.0, 0.020, 0.006, 0.003), 7u, false, 0, false, {}},
      {"apart", Box(0.030, 0.0, 0.0, 0.040, 0.006, 0.003), 7u, false, 0, false, {}},
  };
  for (const Case& c : cases) {
    const auto cut = TrimToFace(c.later, earlier, c.axes, kTol);
    ASSERT_EQ(cut.has_value(), c.cut) << c.what;
    if (!cut) continue;
    EXPECT_EQ(cut->axis, c.axis) << c.what;
    EXPECT_EQ(cut->upper, c.upper) << c.what;
    for (int k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(cut->box.min(k), c.left.min(k)) << c.what << " axis " << k;
      EXPECT_DOUBLE_EQ(cut->box.max(k), c.left.max(k)) << c.what << " axis " << k;
    }
  }
}

// Through the document: the later resistor of each overlapping pair is cut back (one undo step),
// the check then finds nothing, and Undo puts it back as drawn. A second later part against the
// same earlier one is cut too; a part within another is said and left.
TEST(OverlapTrim, ConflictsAreAnsweredThroughTheDocumentAsOneStep) {
  CheckFixture f;
  f.Add(kPropsRES, Box(0.02, 0.02, 0.0, 0.04, 0.03, 0.01), "First");
  f.Add(kPropsRES, Box(0.035, 0.02, 0.0, 0.06, 0.03, 0.01), "Second");
  f.Add(kPropsRES, Box(0.10, 0.02, 0.0, 0.12, 0.04, 0.01), "Big");
  f.Add(kPropsRES, Box(0.105, 0.025, 0.002, 0.11, 0.03, 0.008), "Inside");
  ASSERT_EQ(CheckComponentConflicts(*f.grid.GetModelData(), f.Settings()), 2);
  const auto steps = f.doc.UndoPosition();
  const double tol = f.grid.GetModelData()->GetTolerance();
  const TrimReport report = TrimConflictingParts(f.doc, f.Conflicts(), tol);
  EXPECT_EQ(report.trimmed, 1);
  ASSERT_EQ(report.lines.size(), 2u);
  EXPECT_NE(report.lines[0].find("/Interior/Second trimmed along x to the upper face of /Interior/First (80 % of it kept)"),
            std::string::npos)
      << report.lines[0];
  EXPECT_NE(report.lines[1].find("/Interior/Inside cannot be trimmed clear of /Interior/Big"), std::string::npos)
      << report.lines[1];
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);

  CNodeObj* second = f.interior->FindChildByName("Second");
  ASSERT_NE(second, nullptr);
  const TBox3D cut = f.doc.BoxInActiveContainer(second);
  EXPECT_NEAR(cut.xmin, 0.04, 1e-12);
  EXPECT_NEAR(cut.xmax, 0.06, 1e-12);
  EXPECT_NEAR(cut.ymax - cut.ymin, 0.01, 1e-12);
  ClearErrors(f.Settings());
  f.kept.clear();
  EXPECT_EQ(CheckComponentConflicts(*f.grid.GetModelData(), f.Settings()), 1);  // Inside stays
  const auto left = f.Conflicts();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NE(left[0]->path1.find("Inside"), std::string::npos);

  ASSERT_TRUE(f.doc.Undo(false));
  second = f.doc.GetRoot()->GetInterior()->FindChildByName("Second");  // the tree restored anew
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(f.doc.BoxInActiveContainer(second).xmin, 0.035, 1e-12);
}

// A cylinder drawn into a block is cut along its own axis only, so that its section stays as
// wide as it is deep; where its axis offers no cut it is said and left, however much a cut
// across it would keep.
TEST(OverlapTrim, ACylinderIsCutAlongItsAxisOnly) {
  struct Case {
    const char* what;
    int turns_about_y;  // 1: its axis along x
    TBox3D drawn;       // the cylinder's box in the world
    bool cut;
    int axis;
    TBox3D left;
  };
  const Case cases[] = {
      // Across x it would keep 80 %; along its axis (z) 20 %.
      {"upright, 2 of 10 mm above the block", 0, Box(0.038, 0.025, 0.002, 0.048, 0.035, 0.012), true, 2,
       Box(0.038, 0.025, 0.010, 0.048, 0.035, 0.012)},
      // Across y it would keep 80 %; along its axis (x) 50 %.
      {"lying along x, half of it past the block", 1, Box(0.03, 0.038, 0.002, 0.05, 0.048, 0.012), true, 0,
       Box(0.04, 0.038, 0.002, 0.05, 0.048, 0.012)},
      {"upright, as high as the block", 0, Box(0.038, 0.025, 0.0, 0.048, 0.035, 0.010), false, 0, {}},
  };
  for (const Case& c : cases) {
    CheckFixture f;
    f.Add(kPropsSBL, Box(0.02, 0.02, 0.0, 0.04, 0.04, 0.01), "Block");
    CCompObj* pin = f.Add(kPropsSBL, c.drawn, "Pin", kGeomCylinder);
    if (c.turns_about_y != 0) {
      // Turned, then moved back onto the box it was drawn in.
      double size[3] = {c.drawn.zmax - c.drawn.zmin, c.drawn.ymax - c.drawn.ymin, c.drawn.xmax - c.drawn.xmin};
      pin->SetSize(size);
      pin->Transform().RotateQuarterTurns(1, c.turns_about_y);
      const TBox3D turned = f.doc.BoxInActiveContainer(pin);
      for (int k = 0; k < 3; ++k) pin->Transform().Trans[static_cast<std::size_t>(k)] += c.drawn.min(k) - turned.min(k);
    }
    const TBox3D before = f.doc.BoxInActiveContainer(pin);
    for (int k = 0; k < 3; ++k) ASSERT_NEAR(before.max(k) - before.min(k), c.drawn.max(k) - c.drawn.min(k), 1e-12) << c.what;
    ASSERT_EQ(CheckComponentConflicts(*f.grid.GetModelData(), f.Settings()), 1) << c.what;
    const TrimReport report = TrimConflictingParts(f.doc, f.Conflicts(), f.grid.GetModelData()->GetTolerance());
    ASSERT_EQ(report.lines.size(), 1u) << c.what;
    CNodeObj* left = f.doc.GetRoot()->GetInterior()->FindChildByName("Pin");
    ASSERT_NE(left, nullptr) << c.what;
    const TBox3D after = f.doc.BoxInActiveContainer(left);
    if (!c.cut) {
      EXPECT_EQ(report.trimmed, 0) << c.what;
      EXPECT_NE(report.lines[0].find("/Interior/Pin cannot be trimmed clear of /Interior/Block"), std::string::npos)
          << report.lines[0];
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(after.min(k), before.min(k), 1e-12) << c.what;
      continue;
    }
    EXPECT_EQ(report.trimmed, 1) << c.what;
    EXPECT_NE(report.lines[0].find(std::string("trimmed along ") + "xyz"[c.axis]), std::string::npos) << report.lines[0];
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(after.min(k), c.left.min(k), 1e-12) << c.what << " axis " << k;
      EXPECT_NEAR(after.max(k), c.left.max(k), 1e-12) << c.what << " axis " << k;
    }
  }
}

}  // namespace
}  // namespace modeller
